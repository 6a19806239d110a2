# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced: apt-get with a state of its own under a given folder, so that fetching Debian sources or
# another architecture's packages leaves the machine's own apt sources, lists and caches alone.
#
#   private_apt_init <folder> <sources-file-text> [apt options...]
#   private_apt <folder> get|cache <apt arguments...>
#   fetch_debian_source <folder> <apt-state-folder> <release> <package> <version>
#       the source package's .dsc and files into <folder>, once: a folder already complete is
#       kept as it is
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

fetch_debian_source() {
    local folder="$1" state="$2" release="$3" package="$4" version="$5"
    [ -f "$folder/.complete" ] && return 0
    echo "Fetching Debian's $package $version source" >&2
    rm -rf "$folder"
    mkdir -p "$folder"
    private_apt_init "$state" "$(debian_sources "$release" deb-src)" >&2
    (cd "$folder" && private_apt "$state" get source -qq --download-only "$package=$version") >&2
    touch "$folder/.complete"
}
