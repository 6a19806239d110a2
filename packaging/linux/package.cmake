# SPDX-License-Identifier: MIT
# Included by packaging/CMakeLists.txt on Linux: the desktop's files and the Debian package
# (cpack -G DEB). check-package.sh checks both.

# The desktop entry and the metainfo are named by the application ID, which the metainfo also
# holds; both are written into the build folder under the names they are installed with.
configure_file("${CMAKE_CURRENT_LIST_DIR}/crane-wheel-load.desktop"
    "linux/${WHEELLOAD_APP_ID}.desktop" COPYONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/metainfo.xml.in"
    "linux/${WHEELLOAD_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/linux/${WHEELLOAD_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/linux/${WHEELLOAD_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${PROJECT_SOURCE_DIR}/ui/resources/icon.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME crane-wheel-load.svg)
foreach(size IN LISTS WHEELLOAD_ICON_SIZES)
    install(FILES "${PROJECT_SOURCE_DIR}/ui/resources/icons/icon-${size}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME crane-wheel-load.png)
endforeach()
# The copyright file carries the program's licence and the embedded font's OFL, which must
# travel with the program; the changelog and the manual page complete what Debian asks.
include("${CMAKE_CURRENT_LIST_DIR}/debianDocs.cmake")

set(CPACK_GENERATOR DEB)
# Debian wraps nothing itself: the extended description keeps these line breaks.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A small desktop program for structural engineers who design crane runway\n"
    "beams. From the seven quantities of an overhead travelling crane it writes a\n"
    "plain-text report of the four characteristic wheel loads, each with its\n"
    "formula and its value in kilograms. The program's texts are Simplified Chinese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see it: Qt's own Chinese texts for the standard
# buttons and context menus. The X11 platform plugin comes with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# Without it Qt still runs on a Wayland desktop, through Xwayland. The window draws its Chinese in
# its own font, but the desktop draws the title bar and the taskbar entry in the system's fonts:
# without a CJK font there the title shows as boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
