# Installs the build into a fresh prefix and checks that the program, its
# desktop entry, its icon and the help collection are where they belong.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

include(GNUInstallDirs)
set(expected
    ${CMAKE_INSTALL_BINDIR}/curvessa
    ${CMAKE_INSTALL_DATADIR}/applications/curvessa.desktop
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/curvessa.svg
    ${CMAKE_INSTALL_DATADIR}/curvessa/help/curvessa.qhc
    ${CMAKE_INSTALL_DATADIR}/curvessa/help/curvessa.qch)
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
if(NOT IS_EXECUTABLE ${PREFIX}/${CMAKE_INSTALL_BINDIR}/curvessa)
    message(FATAL_ERROR "the installed program cannot be run")
endif()

# The desktop entry starts the program by the name installed and shows the icon installed.
file(STRINGS ${PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/curvessa.desktop entry)
foreach(line "Exec=curvessa %F" "Icon=curvessa" "Type=Application")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
    endif()
endforeach()
