# SPDX-License-Identifier: MIT
# The licences and notices that travel with the web page: Qt is linked into the .wasm, so the
# folder carries Qt's LGPL with the GPL it builds on, Qt's copyright file, a notice (in Chinese,
# then English) of which Qt this is, where its exact source is and how to build the page again
# against another Qt, the program's own licence and the embedded font's. Included from
# cmake/webProgram.cmake; scripts/web/build.sh copies the folder it fills, web-notices/, into
# the page's.
#
# The Qt notice needs the Qt that scripts/web/build-qtbase.sh builds, which records how it was
# built (provenance.cmake, configure-options.txt) and the Debian source package it came from.

set(qtProvenance "${QT6_INSTALL_PREFIX}")
if(NOT EXISTS "${qtProvenance}/provenance.cmake" OR
   NOT EXISTS "${qtProvenance}/configure-options.txt" OR
   NOT EXISTS "${qtProvenance}/debian-source")
    message(FATAL_ERROR "${qtProvenance} does not say how it was built: "
        "use the Qt that scripts/web/build-qtbase.sh builds")
endif()
include("${qtProvenance}/provenance.cmake")
file(STRINGS "${qtProvenance}/configure-options.txt" options)
list(TRANSFORM options PREPEND "    ")
string(JOIN "\n" WHEELLOAD_QT_CONFIGURE_OPTIONS ${options})

set(notices "${PROJECT_BINARY_DIR}/web-notices")
file(REMOVE_RECURSE "${notices}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/QT-NOTICE.txt.in" "${notices}/QT-NOTICE.txt" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/LICENSE" "${notices}/LICENSE.txt" COPYONLY)
configure_file("${PROJECT_SOURCE_DIR}/ui/fonts/LICENSE-OFL.txt"
    "${notices}/licences/LICENSE-OFL.txt" COPYONLY)
# Debian's copies of the texts: the page is built in Debian 13's root.
foreach(licence LGPL-3 GPL-3)
    set(text "/usr/share/common-licenses/${licence}")
    if(NOT EXISTS "${text}")
        message(FATAL_ERROR "${text} is missing: the web page is built on Debian")
    endif()
    configure_file("${text}" "${notices}/licences/${licence}.0.txt" COPYONLY)
endforeach()
# Qt's copyright holders and the licences of the libraries it bundles (FreeType, HarfBuzz,
# libpng, zlib, PCRE2, ...), all linked into the .wasm, from Debian's packaging of it.
file(GLOB debianTarball "${qtProvenance}/debian-source/qt6-base_*.debian.tar.*")
execute_process(COMMAND tar -xOf "${debianTarball}" debian/copyright
    OUTPUT_FILE "${notices}/licences/qt6-base-copyright.txt" COMMAND_ERROR_IS_FATAL ANY)
