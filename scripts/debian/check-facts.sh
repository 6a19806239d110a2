#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails unless debian/ names the project's facts as cmake/ProjectFacts.cmake does. The source
# package's files must be plain files, so they cannot be generated from the facts:
#   - debian/changelog: its latest entry is of the project's version and source package, by the
#     maintainer, and the entry that first packaged that version is dated the day of the release;
#   - debian/control: the source and the binary package, both named as the program, the
#     maintainer and the homepage;
#   - debian/copyright: the upstream name, and the lintian overrides' file: the package's;
#   - debian/control's Recommends: first of its alternatives, the title's font that
#     scripts/packages.sh names.
#
#   bash scripts/debian/check-facts.sh FACTS.SH [PROJECT-ROOT]
#
# FACTS.SH is a build tree's facts.sh, or what cmake/writeShellFacts.cmake writes.
set -euo pipefail
[[ $# -ge 1 && -f $1 ]] || { echo "usage: $0 FACTS.SH [PROJECT-ROOT]" >&2; exit 2; }
# shellcheck source=cmake/shellFacts.sh.in
source "$1"
root="${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$root"

status=0
disagrees() {
    printf '%s says %s where the project says %s\n' "$1" "${2@Q}" "${3@Q}" >&2
    status=1
}
expect() { [[ $2 == "$3" ]] || disagrees "$@"; }

changelog_field() { dpkg-parsechangelog -l debian/changelog "$@"; }
latest="$(changelog_field -S Version)"
upstream="${latest%-*}"
upstream="${upstream#*:}"
expect "debian/changelog's latest entry" "$upstream" "$wheelload_version"
expect "debian/changelog's latest entry's source" "$(changelog_field -S Source)" \
    "$wheelload_program_name"
expect "debian/changelog's latest entry's maintainer" "$(changelog_field -S Maintainer)" \
    "$wheelload_maintainer"

# The oldest entry of this upstream version, which put the release out as a package.
first_date=""
while IFS= read -r line; do
    case "$line" in
    "Version: "*) version="${line#Version: }" ;;
    "Date: "*)
        entry="${version%-*}"
        [[ ${entry#*:} == "$wheelload_version" ]] && first_date="${line#Date: }"
        ;;
    esac
done < <(changelog_field --all)
# The day as the entry writes it ("Fri, 18 Dec 2026 12:00:00 +0000"), in the entry's own zone.
if [[ -n $first_date ]]; then
    read -r _ day month year _ <<<"$first_date"
    expect "debian/changelog's first entry of $wheelload_version" \
        "$(LC_ALL=C TZ=UTC date -d "$day $month $year" +%F)" "$wheelload_release_date"
else
    disagrees "debian/changelog" "no entry of $wheelload_version" "$wheelload_version"
fi

control_field() {
    awk -v field="$1:" '$1 == field { sub(/^[^:]*: */, ""); print; exit }' debian/control
}
expect "debian/control's Source" "$(control_field Source)" "$wheelload_program_name"
expect "debian/control's Package" "$(control_field Package)" "$wheelload_program_name"
expect "debian/control's Maintainer" "$(control_field Maintainer)" "$wheelload_maintainer"
expect "debian/control's Homepage" "$(control_field Homepage)" "$wheelload_homepage"
upstream_name="$(awk '$1 == "Upstream-Name:" { print $2; exit }' debian/copyright)"
expect "debian/copyright's Upstream-Name" "$upstream_name" "$wheelload_program_name"
# debhelper installs a lintian overrides file of debian/ into the package it is named after.
overrides=(debian/*.lintian-overrides)
expect "debian/'s lintian overrides" "${overrides[*]}" \
    "debian/$wheelload_program_name.lintian-overrides"

# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
recommends="$(awk '$1 == "Recommends:" { inside = 1; next } inside && /^ / { print; next }
    { inside = 0 }' debian/control)"
grep -Eq "^ *$title_font_package( |,|$)" <<<"$recommends" ||
    disagrees "debian/control's Recommends" "$recommends" "$title_font_package first of its group"

[[ $status -eq 0 ]] && echo "debian/ agrees with the project's facts"
exit "$status"
