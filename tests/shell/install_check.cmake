# Installs the build into a fresh prefix and checks that the program, its
# desktop entry, its icon and the help collection are where they belong.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

# BINDIR and DATADIR: the build's GNU install folders.
set(expected
    ${BINDIR}/curvessa
    ${DATADIR}/applications/curvessa.desktop
    ${DATADIR}/icons/hicolor/scalable/apps/curvessa.svg
    ${DATADIR}/mime/packages/curvessa.xml
    ${DATADIR}/curvessa/help/curvessa.qhc
    ${DATADIR}/curvessa/help/curvessa.qch)
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
message(STATUS "Installed:")
foreach(file IN LISTS installed)
    message(STATUS "  ${file}")
endforeach()
foreach(file IN LISTS expected)
    if(NOT file IN_LIST installed)
        message(FATAL_ERROR "missing from the installation: ${file}")
    endif()
endforeach()
execute_process(COMMAND ${PREFIX}/${BINDIR}/curvessa --eval 2pi
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "^6\\.28")
    message(FATAL_ERROR "the installed program does not run: ${result} ${output}")
endif()

# The desktop entry starts the program by the name installed and shows the icon installed.
file(STRINGS ${PREFIX}/${DATADIR}/applications/curvessa.desktop entry)
foreach(line "Exec=curvessa %F" "Icon=curvessa" "Type=Application" "MimeType=application/x-curvessa-list;")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
    endif()
endforeach()

# The type the desktop entry names is the one the installed MIME package defines, for *.eqn.
file(READ ${PREFIX}/${DATADIR}/mime/packages/curvessa.xml mime)
if(NOT mime MATCHES "<mime-type type=\"application/x-curvessa-list\">" OR NOT mime MATCHES "<glob pattern=\"\\*\\.eqn\"/>")
    message(FATAL_ERROR "the MIME package does not define application/x-curvessa-list for *.eqn:\n${mime}")
endif()
