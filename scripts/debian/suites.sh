# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The Debian releases the source package is built for, and the version each one's build takes.
# One source built for several releases must give each its own version, or an archive holding
# two of them refuses the second and apt cannot tell them apart. Debian's own form is the
# changelog's version with ~debNNuM added: below the plain version, and release NN's below a
# later release's, so each upgrade from one release to the next is an upgrade of the package.
# A release with no suffix builds the changelog's own version.
#
#   source scripts/debian/suites.sh
#   ${debian_suite_suffix[$release]}    what the release's version adds, or nothing
#   ${debian_suite_name[$release]}      the release as the rebuild's changelog entry names it
#
# Sourced by scripts/debian/source-package.sh, which adds the entry, and scripts/debian/build.sh.
# shellcheck disable=SC2034 # the tables are read by the scripts that source this file
declare -rA debian_suite_suffix=(
    [bookworm]='~deb12u1'
    [trixie]='~deb13u1'
    [forky]=''
)
# shellcheck disable=SC2034 # as above
declare -rA debian_suite_name=(
    [bookworm]='Debian 12'
    [trixie]='Debian 13'
    [forky]="Debian's next release"
)
