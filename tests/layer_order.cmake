# Includes and links go down the layers only. Run as
#   cmake -DSOURCE_DIR=<project> -P layer_order.cmake
# Each folder of src/ is one layer, listed here from the bottom up; a file in
# a folder may include headers of its own folder and of folders below it, and
# a folder's libraries may link only libraries of folders below it (or its
# own). The core folders, up to and including the session, include no Qt.

cmake_minimum_required(VERSION 3.20)

set(LAYERS settings platform expr grid queue plot session surface shell app)
set(CORE_LAYERS settings platform expr grid queue plot session)

set(failures "")

# Which folder each library is made in.
foreach(layer IN LISTS LAYERS)
    file(READ "${SOURCE_DIR}/src/${layer}/CMakeLists.txt" cmake_text)
    string(REGEX MATCHALL "add_(library|executable)\\([a-z_]+" made "${cmake_text}")
    foreach(entry IN LISTS made)
        string(REGEX REPLACE "add_(library|executable)\\(" "" target "${entry}")
        set(home_of_${target} ${layer})
    endforeach()
endforeach()

list(LENGTH LAYERS layer_count)
math(EXPR last "${layer_count} - 1")
foreach(height RANGE ${last})
    list(GET LAYERS ${height} layer)
    file(GLOB files "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" includes REGEX "^#include [\"<]")
        foreach(line IN LISTS includes)
            if(line MATCHES "^#include \"([a-z_]+)/")
                list(FIND LAYERS "${CMAKE_MATCH_1}" included)
                if(included EQUAL -1 OR included GREATER height)
                    list(APPEND failures "${file}: ${line} goes up from ${layer}")
                endif()
            elseif(line MATCHES "^#include <Q" AND layer IN_LIST CORE_LAYERS)
                list(APPEND failures "${file}: ${line} brings Qt into the core folder ${layer}")
            endif()
        endforeach()
    endforeach()

    file(READ "${SOURCE_DIR}/src/${layer}/CMakeLists.txt" cmake_text)
    string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" links "${cmake_text}")
    foreach(link IN LISTS links)
        string(REGEX MATCHALL "curvessa_[a-z_]+" linked "${link}")
        list(REMOVE_AT linked 0)
        foreach(target IN LISTS linked)
            if(NOT DEFINED home_of_${target})
                list(APPEND failures "src/${layer}: links ${target}, made in no layer")
                continue()
            endif()
            list(FIND LAYERS "${home_of_${target}}" linked_height)
            if(linked_height GREATER height)
                list(APPEND failures "src/${layer}: links ${target} from ${home_of_${target}}, above it")
            endif()
        endforeach()
    endforeach()
endforeach()

# Every folder of src/ is a layer.
file(GLOB folders LIST_DIRECTORIES true "${SOURCE_DIR}/src/*")
foreach(folder IN LISTS folders)
    get_filename_component(name "${folder}" NAME)
    if(IS_DIRECTORY "${folder}" AND NOT name IN_LIST LAYERS)
        list(APPEND failures "src/${name} is in no layer")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" report)
    message(FATAL_ERROR "Layers crossed:\n${report}")
endif()
message(STATUS "Includes and links go down: ${LAYERS}")
