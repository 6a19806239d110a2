# SPDX-License-Identifier: MIT
# The Windows program: its icon and version resource, and a folder that runs wherever it is
# unpacked: the program, the Qt DLLs and plugins it loads, a qt.conf that points Qt at them,
# Qt's Chinese translation, the compiler's runtime and the user's guide. Included from ui/ for
# WIN32 builds.

set(WHEELLOAD_ICO "${PROJECT_SOURCE_DIR}/ui/resources/icons/crane-wheel-load.ico")
configure_file("${CMAKE_CURRENT_LIST_DIR}/crane-wheel-load.rc.in"
    "${CMAKE_CURRENT_BINARY_DIR}/${WHEELLOAD_PROGRAM_NAME}.rc" @ONLY)
target_sources(${WHEELLOAD_PROGRAM_NAME} PRIVATE
    "${CMAKE_CURRENT_BINARY_DIR}/${WHEELLOAD_PROGRAM_NAME}.rc")

# Everything in the folder's top level, as Windows looks for DLLs beside the program.
install(TARGETS ${WHEELLOAD_PROGRAM_NAME} RUNTIME DESTINATION .)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/qt.conf" DESTINATION .)
# The user's guide, in Chinese, with the picture it shows.
install(FILES "${PROJECT_SOURCE_DIR}/docs/guide.zh-CN.md" "${PROJECT_SOURCE_DIR}/docs/screenshot.png"
    DESTINATION docs)
include("${CMAKE_CURRENT_LIST_DIR}/notices.cmake")

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
    DESTINATION .)
# The platform plugin alone. The program draws with Fusion, which is built into Qt's widgets, on
# Windows too: the native style paints the fields white whatever the palette says and draws them
# at its own sizes, where the layout was drawn for Fusion's, while Fusion takes its colours from
# Windows' own, a high-contrast scheme's included. The PNG icons need no image-format plugin, as
# Qt reads PNG itself.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)

# Qt's own texts (buttons, context menus) in Chinese. Translations are plain data, the same on
# every platform: a Qt built without them (as for MinGW here) takes the build machine's.
find_file(WHEELLOAD_QT_ZH_CN_QM qtbase_zh_CN.qm
    PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}" /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT WHEELLOAD_QT_ZH_CN_QM)
    message(FATAL_ERROR "qtbase_zh_CN.qm not found: install Debian's qt6-translations-l10n")
endif()
install(FILES "${WHEELLOAD_QT_ZH_CN_QM}" DESTINATION translations)
# The same beside the built program, for it and for the window tests built in its folder.
add_custom_command(TARGET ${WHEELLOAD_PROGRAM_NAME} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${WHEELLOAD_QT_ZH_CN_QM}"
        "$<TARGET_FILE_DIR:${WHEELLOAD_PROGRAM_NAME}>/translations/qtbase_zh_CN.qm")

# The compiler's runtime, which the Qt DLLs share with the program.
if(MINGW)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
        endif()
        install(FILES "${path}" DESTINATION .)
    endforeach()
    # CPack strips only what this project builds; the DLLs above carry their symbol tables,
    # which make up half of the folder.
    set(libraries Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll
        libwinpthread-1.dll plugins/platforms/qwindows.dll)
    install(CODE "
        foreach(dll ${libraries})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${dll}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()")
elseif(MSVC)
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
    include(InstallRequiredSystemLibraries)
endif()
