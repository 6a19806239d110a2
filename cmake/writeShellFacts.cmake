# SPDX-License-Identifier: MIT
# Writes the project's facts as a shell file that scripts source:
#   cmake -DOUTPUT=FILE -P cmake/writeShellFacts.cmake
# so that a script needs no build tree for them. The top CMakeLists.txt writes the same file into
# every build tree as facts.sh.
if(NOT DEFINED WHEELLOAD_VERSION)
    include("${CMAKE_CURRENT_LIST_DIR}/ProjectFacts.cmake")
endif()
if(NOT OUTPUT)
    message(FATAL_ERROR "usage: cmake -DOUTPUT=FILE -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
string(JOIN " " WHEELLOAD_ICON_SIZES_SHELL ${WHEELLOAD_ICON_SIZES})
configure_file("${CMAKE_CURRENT_LIST_DIR}/shellFacts.sh.in" "${OUTPUT}" @ONLY)
