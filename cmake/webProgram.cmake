# SPDX-License-Identifier: MIT
# The program as a web page (the web preset, scripts/web/build.sh): what the browser build of
# ${WHEELLOAD_PROGRAM_NAME} needs beyond the desktop's. Included by ui/CMakeLists.txt for
# Emscripten only.
#
# - Qt's Chinese translation, built in: the page has no folder to load it from, and without it
#   the report's context menu is in English (applicationSetup.cpp looks in :/translations).
# - Asyncify: the zero guard's message box runs a modal loop, which the browser's one thread can
#   only wait in when the program can be suspended and resumed.
# - the licences and the Qt notice the page travels with (packaging/web/notices.cmake).
set(WHEELLOAD_QT_TRANSLATIONS "/usr/share/qt6/translations" CACHE PATH
    "Where Qt's translations are, whose Chinese one the web page carries")
set(qtChinese "${WHEELLOAD_QT_TRANSLATIONS}/qtbase_zh_CN.qm")
if(NOT EXISTS "${qtChinese}")
    message(FATAL_ERROR "${qtChinese} is missing (Debian: qt6-translations-l10n)")
endif()
set_source_files_properties("${qtChinese}" PROPERTIES QT_RESOURCE_ALIAS qtbase_zh_CN.qm)
qt_add_resources(${WHEELLOAD_PROGRAM_NAME} "translations"
    PREFIX "/translations"
    FILES "${qtChinese}"
)
target_link_options(${WHEELLOAD_PROGRAM_NAME} PRIVATE "SHELL:-s ASYNCIFY" -Os)

# The page once 退出 has ended the program: a tab cannot close itself. What the program does
# about Qt's wasm platform, told on the page's console.
target_sources(${WHEELLOAD_PROGRAM_NAME} PRIVATE pageAfterQuit.h pageAfterQuit.cpp
    browserWorkarounds.h browserWorkarounds.cpp)

include("${PROJECT_SOURCE_DIR}/packaging/web/notices.cmake")
