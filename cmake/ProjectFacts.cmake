# SPDX-License-Identifier: MIT
# The project's facts, each written here and nowhere else. The top CMakeLists.txt includes this
# before project(); the window takes them from a generated header (ui/projectFacts.h.in), the
# packages from the files CMake configures, and scripts from the shell file that
# cmake/writeShellFacts.cmake writes. What cannot be generated (debian/changelog) has a test of
# its agreement: scripts/debian/check-facts.sh.

# The release: its version and the day it comes out. The window's information line, the
# metainfo, the manual page and debian/changelog's entry name them.
set(WHEELLOAD_VERSION 1.0.0)
set(WHEELLOAD_RELEASE_DATE 2026-12-18)

# The program's name as users see it: the window's caption, the launcher's and the Start menu's
# entry, the installer's title. The English one is for desktops in other languages.
set(WHEELLOAD_DISPLAY_NAME "吊车轮压计算")
set(WHEELLOAD_ENGLISH_NAME "Crane Wheel Load Calculator")

# Who makes the packages: the address is the project's account on the host its reverse-DNS
# application ID names. debian/control and debian/changelog name the same.
set(WHEELLOAD_MAINTAINER
    "Crane Wheel Load Calculator maintainers <cranewheelload@users.noreply.github.com>")

# Where the project lives on the web, for software centres and the package's page.
set(WHEELLOAD_HOMEPAGE "https://github.com/cranewheelload")

# The program's own name: its file's and its Debian package's, which debian/control names the
# same, and so its icon's, its manual page's and its documents' folder's; Qt takes it for the
# application's name and X11 for the window's class. On Windows it names the program's file, the
# zip, the installer and the folder the program is installed into.
set(WHEELLOAD_PROGRAM_NAME crane-wheel-load)

# The name desktops know the program by: the program's own desktop file name, the names of the
# desktop entry and the metainfo it installs, the metainfo's component ID, and on Windows the
# uninstaller's registry key.
set(WHEELLOAD_APP_ID "io.github.cranewheelload.CraneWheelLoad")

# The sizes of the program's bitmap icon (ui/resources/icons/, made by render-icons.sh): the
# window icon, the icon theme's files and the Windows .ico are made of them.
set(WHEELLOAD_ICON_SIZES 16 24 32 48 64 256)

# The release date's parts as written out in words, without leading zeros ("2026年12月18日").
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _wheelload_date
    "${WHEELLOAD_RELEASE_DATE}")
if(NOT _wheelload_date)
    message(FATAL_ERROR "WHEELLOAD_RELEASE_DATE ${WHEELLOAD_RELEASE_DATE} is not YYYY-MM-DD")
endif()
set(WHEELLOAD_RELEASE_YEAR "${CMAKE_MATCH_1}")
# Taken before the replacements below, which set CMAKE_MATCH_* again.
set(_wheelload_month "${CMAKE_MATCH_2}")
set(_wheelload_day "${CMAKE_MATCH_3}")
string(REGEX REPLACE "^0" "" WHEELLOAD_RELEASE_MONTH "${_wheelload_month}")
string(REGEX REPLACE "^0" "" WHEELLOAD_RELEASE_DAY "${_wheelload_day}")
