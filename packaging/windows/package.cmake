# SPDX-License-Identifier: MIT
# CPack for Windows: a portable zip, which runs wherever it is unpacked with no installation and
# no administrator rights, and an NSIS installer that installs for the current user only, with a
# Start-menu shortcut and an uninstaller. Included from packaging/CMakeLists.txt before CPack.

set(CPACK_GENERATOR ZIP NSIS)
# The zip records its folders' modes, which the builder's umask would set.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/folderModes.cmake")
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_VENDOR "${WHEELLOAD_MAINTAINER}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${CPACK_PACKAGE_NAME}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${WHEELLOAD_APP_ID}")

# Our own template: CMake's asks for administrator rights and writes to HKLM.
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_NSIS_DISPLAY_NAME "${WHEELLOAD_DISPLAY_NAME}")
set(CPACK_NSIS_PACKAGE_NAME "${WHEELLOAD_DISPLAY_NAME} ${PROJECT_VERSION}")
# The installer's licence page shows the program's licence; the folder carries the others.
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/ui/resources/icons/crane-wheel-load.ico")
set(CPACK_NSIS_MUI_UNIICON "${CPACK_NSIS_MUI_ICON}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "${WHEELLOAD_PROGRAM_NAME}.exe")
