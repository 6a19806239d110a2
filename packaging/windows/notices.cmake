# SPDX-License-Identifier: MIT
# The licences and notices that travel with the Windows folder: the program's own licence, the
# embedded font's, Qt's LGPL with the GPL it refers to, a notice of which Qt this is and where its
# exact source is, Qt's copyright file, and the licences of the MinGW runtime DLLs. Included
# from program.cmake.
#
# The Qt notice needs the Qt that scripts/windows/build-qtbase.sh builds, which records its
# configure options and the Debian source package it came from.

install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
install(FILES "${PROJECT_SOURCE_DIR}/ui/fonts/LICENSE-OFL.txt" DESTINATION licences)

# Debian's copies of the texts: the build runs on Debian.
foreach(licence LGPL-3 GPL-3)
    set(text "/usr/share/common-licenses/${licence}")
    if(NOT EXISTS "${text}")
        message(FATAL_ERROR "${text} is missing: the Windows package is built on Debian")
    endif()
    install(FILES "${text}" DESTINATION licences RENAME ${licence}.0.txt)
endforeach()

set(qtProvenance "${QT6_INSTALL_PREFIX}")
if(NOT EXISTS "${qtProvenance}/configure-options.txt" OR
   NOT EXISTS "${qtProvenance}/debian-source")
    message(FATAL_ERROR "${qtProvenance} does not say how it was built: "
        "use the Qt that scripts/windows/build-qtbase.sh builds")
endif()
file(STRINGS "${qtProvenance}/configure-options.txt" options)
list(TRANSFORM options PREPEND "    ")
string(JOIN "\n" WHEELLOAD_QT_CONFIGURE_OPTIONS ${options})
file(GLOB dsc "${qtProvenance}/debian-source/qt6-base_*.dsc")
string(REGEX REPLACE ".*/qt6-base_(.*)\\.dsc$" "\\1" WHEELLOAD_QT_DEBIAN_VERSION "${dsc}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/QT-NOTICE.txt.in" "${CMAKE_CURRENT_BINARY_DIR}/QT-NOTICE.txt"
    @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/QT-NOTICE.txt" DESTINATION .)
# Qt's copyright holders and the licences of what it bundles, from Debian's packaging of it.
file(GLOB debianTarball "${qtProvenance}/debian-source/qt6-base_*.debian.tar.*")
execute_process(COMMAND tar -xOf "${debianTarball}" debian/copyright
    OUTPUT_FILE "${CMAKE_CURRENT_BINARY_DIR}/qt6-base-copyright.txt" COMMAND_ERROR_IS_FATAL ANY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/qt6-base-copyright.txt" DESTINATION licences)

# The GCC runtime (libstdc++, libgcc: the GPL with the GCC Runtime Library Exception) and
# winpthreads, from the copyright files of the Debian packages that hold the DLLs.
if(MINGW)
    foreach(dll libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        file(REAL_PATH "${path}" path)
        execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE owner
            OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE ":.*" "" owner "${owner}")
        install(FILES "/usr/share/doc/${owner}/copyright" DESTINATION licences
            RENAME "${owner}-copyright.txt")
    endforeach()
endif()
