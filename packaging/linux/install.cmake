# SPDX-License-Identifier: MIT
# Included by packaging/CMakeLists.txt on Linux: what `cmake --install` puts beside the program
# for a desktop, which is what the Debian package (debian/) installs. The package's name,
# description, dependencies and documents are written in debian/ alone.

# The desktop entry and the metainfo are named by the application ID, which the metainfo also
# holds; both are written into the build folder under the names they are installed with.
configure_file("${CMAKE_CURRENT_LIST_DIR}/crane-wheel-load.desktop.in"
    "linux/${WHEELLOAD_APP_ID}.desktop" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/metainfo.xml.in"
    "linux/${WHEELLOAD_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/linux/${WHEELLOAD_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/linux/${WHEELLOAD_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${PROJECT_SOURCE_DIR}/ui/resources/icon.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${WHEELLOAD_PROGRAM_NAME}.svg)
foreach(size IN LISTS WHEELLOAD_ICON_SIZES)
    install(FILES "${PROJECT_SOURCE_DIR}/ui/resources/icons/icon-${size}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${WHEELLOAD_PROGRAM_NAME}.png)
endforeach()
# The manual page as man reads it; a package compresses it as its policy asks.
configure_file("${CMAKE_CURRENT_LIST_DIR}/crane-wheel-load.1.in"
    "linux/${WHEELLOAD_PROGRAM_NAME}.1" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/linux/${WHEELLOAD_PROGRAM_NAME}.1"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The Chinese manual page, where man -L zh_CN looks for it.
configure_file("${CMAKE_CURRENT_LIST_DIR}/crane-wheel-load.zh_CN.1.in"
    "linux/zh_CN/${WHEELLOAD_PROGRAM_NAME}.1" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/linux/zh_CN/${WHEELLOAD_PROGRAM_NAME}.1"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1)
# The user's guide, which both manual pages name, with the picture it shows.
install(FILES "${PROJECT_SOURCE_DIR}/docs/guide.zh-CN.md" "${PROJECT_SOURCE_DIR}/docs/screenshot.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${WHEELLOAD_PROGRAM_NAME})
