# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced: apt-get with a state of its own under a given folder, so that fetching Debian sources or
# another architecture's packages leaves the machine's own apt sources, lists and caches alone.
#
#   private_apt_init <folder> <sources-file-text> [apt options...]
#   private_apt <folder> get|cache <apt arguments...>
#
# The folder keeps the lists, the package cache and an empty dpkg status: apt resolves as if
# nothing were installed, which is what a sysroot needs.

private_apt_options() {
    local folder="$1"
    printf '%s\n' \
        -o "Dir::Etc::SourceList=/dev/null" \
        -o "Dir::Etc::SourceParts=$folder/sources.list.d" \
        -o "Dir::Etc::Preferences=/dev/null" \
        -o "Dir::Etc::PreferencesParts=$folder/preferences.d" \
        -o "Dir::State=$folder/state" \
        -o "Dir::State::Lists=$folder/lists" \
        -o "Dir::State::status=$folder/state/status" \
        -o "Dir::Cache=$folder/cache" \
        -o "APT::Sandbox::User=root" \
        -o "Debug::NoLocking=1"
    if [ -f "$folder/options" ]; then cat "$folder/options"; fi
}

private_apt_init() {
    local folder="$1" sources="$2"
    shift 2
    mkdir -p "$folder"/{sources.list.d,preferences.d,state,lists/partial,cache/archives/partial}
    : >"$folder/state/status"
    printf '%s\n' "$sources" >"$folder/sources.list.d/debian.sources"
    : >"$folder/options"
    local option
    for option in "$@"; do printf -- '-o\n%s\n' "$option" >>"$folder/options"; done
    private_apt "$folder" get update -qq
}

private_apt() {
    local folder="$1" tool="$2"
    shift 2
    local options
    mapfile -t options < <(private_apt_options "$folder")
    "apt-$tool" "${options[@]}" "$@"
}
