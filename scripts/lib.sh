# SPDX-License-Identifier: MIT
# Shell functions the project's scripts share; sourced, never run:
#
#   source "$root/scripts/lib.sh"
#
# Nothing here runs when the file is sourced except the definitions.
# shellcheck shell=bash

# Succeeds where this can run commands as root: it is root, or it has sudo. Where it cannot, it
# says how to run COMMAND-LINE (for the shell, without single quotes) as root by hand instead.
#   can_run_as_root COMMAND-LINE
can_run_as_root() {
    [ "$(id -u)" -eq 0 ] && return 0
    command -v sudo >/dev/null && return 0
    printf '%s\n' "This needs root: it is not run as root, and there is no sudo." \
        "As root, for example with su (it asks for root's password), run:" \
        "    su -c '$1'" "then run this again." >&2
    return 1
}

# Runs the command as root: as it is when this is root, through sudo otherwise; where neither
# can, says how to run it as root by hand (can_run_as_root) and fails.
#   as_root COMMAND...
as_root() {
    can_run_as_root "$*" || return 1
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Installs, with apt-get, whichever of the named Debian packages are missing. Uses sudo only
# when not already root (as_root), and touches apt only when something is missing.
install_missing_packages() {
    local package missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}" >&2
    # What to do by hand, where this cannot install: the same command, as root.
    local by_hand
    by_hand="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
    can_run_as_root "$by_hand" || return 1
    # On a desktop the package manager may be busy with an update of its own: wait for it. The
    # test command's stages and what it makes beside them may install at once, and two
    # `apt-get update`s at once fail: they take turns.
    local wait_for_lock=(-o DPkg::Lock::Timeout=600) turn status=0
    exec {turn}>>"${TMPDIR:-/tmp}/crane-wheel-load-apt.lock"
    flock "$turn"
    if ! as_root apt-get "${wait_for_lock[@]}" update -qq ||
        ! DEBIAN_FRONTEND=noninteractive as_root apt-get "${wait_for_lock[@]}" install \
            -y -qq --no-install-recommends "${missing[@]}"; then
        printf '%s\n' "Installing them failed. As root, run:" "    $by_hand" \
            "then run this again." >&2
        status=1
    fi
    exec {turn}>&-
    return "$status"
}

# Sets the project's facts (cmake/ProjectFacts.cmake) as shell variables, wheelload_version,
# wheelload_display_name and the others of cmake/shellFacts.sh.in. CMake writes them out for
# the script, so that no script reads them back out of a CMake file.
load_project_facts() {
    local facts
    install_missing_packages cmake
    facts="$(mktemp "${TMPDIR:-/tmp}/crane-facts.XXXXXX")"
    cmake -DOUTPUT="$facts" -P "$(dirname "${BASH_SOURCE[0]}")/../cmake/writeShellFacts.cmake"
    # shellcheck source=cmake/shellFacts.sh.in
    source "$facts"
    rm -f "$facts"
}

# Prints the parallel jobs of every build and test run: WHEELLOAD_JOBS, or one per processor.
parallel_jobs() { echo "${WHEELLOAD_JOBS:-$(nproc)}"; }
# CMake's builds and CTest take their jobs from the environment: WHEELLOAD_JOBS sets them too.
if [[ -n ${WHEELLOAD_JOBS:-} ]]; then
    export CMAKE_BUILD_PARALLEL_LEVEL="$WHEELLOAD_JOBS" CTEST_PARALLEL_LEVEL="$WHEELLOAD_JOBS"
fi

# Where the scripts keep what they make once and reuse: the Debian roots, Qt and GoogleTest for
# Windows, the emulators, Debian's sources. Deleting it costs only the time to make them again.
# shellcheck disable=SC2034 # the scripts that source this read it
cache_folder="${XDG_CACHE_HOME:-$HOME/.cache}/crane-wheel-load"

# The files of the tree at ROOT, NUL-separated, as paths relative to it: what git tracks and
# what it would track (new files not yet added), nothing it ignores, so no build/. Without a
# repository (an unpacked source package) what is there, without build trees: a package is built
# in a folder of the packager's choosing, so any folder that CMake has configured is one.
#   tree_files ROOT
tree_files() {
    (
        cd "$1" || exit
        if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            git ls-files -z --cached --others --exclude-standard |
                while IFS= read -r -d '' file; do
                    # A tracked file deleted in the working tree is not part of it.
                    [[ -e $file || -L $file ]] && printf '%s\0' "$file"
                done
        else
            find . -type d \( -name .git -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
                -o \( -type f -o -type l \) -printf '%P\0'
        fi
    )
}

# Copies the tree SOURCE (tree_files) into DEST as a fresh clone would have it; the files'
# modes, as a checkout writes them, are git's under the caller's umask. The copy is a repository
# of its own, so that what asks git about the tree sees this copy.
copy_as_cloned() {
    local source="$1" dest="$2"
    rm -rf "$dest"
    mkdir -p "$dest"
    tree_files "$source" | (cd "$source" && tar --null --no-recursion -T - -cf -) |
        tar -xf - --no-same-permissions -C "$dest"
    git -C "$dest" init -q
    git -C "$dest" add -A
    git -C "$dest" -c user.name=copy_as_cloned -c user.email=copy_as_cloned@localhost \
        commit -q -m "The tree as it was copied"
}

# Runs the calling script again under timeout(1), unless it already runs under it; call it
# first thing, as
#
#   rerun_under_timeout MARKER SECONDS "${BASH_SOURCE[0]}" "$@"
#
# MARKER names the environment variable that tells the second run from the first; one name a
# script, so that a script run by another gets a limit of its own. timeout runs the script in a
# process group of its own and signals all of it, so nothing started there outlives the limit;
# the script then sees SIGTERM, and 124 is the usual status to end with.
rerun_under_timeout() {
    local marker="$1" seconds="$2"
    shift 2
    [ -n "${!marker:-}" ] && return 0
    export "$marker=1"
    exec timeout --kill-after=10 "$seconds" bash "$@"
}

# Processes started by the functions below, oldest first. stop_started_processes ends them
# newest first, so that a client goes before the X server it is connected to.
started_pids=()
stop_started_processes() {
    local i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        kill "${started_pids[i]}" 2>/dev/null || true
        wait "${started_pids[i]}" 2>/dev/null || true
    done
    started_pids=()
}

# Processes left running. A process started with WHEELLOAD_RUN_MARK=VALUE in its environment
# passes the mark on to everything it starts, even to what detaches itself (a D-Bus activated
# service, a daemon that forked), so what still carries it at the end was left behind.
#   marked_processes VALUE          the PIDs that carry the mark, other than this shell's
#   stop_marked_leftovers VALUE     waits up to 3 s for them to end, then kills and names the
#                                   rest, and returns 1 if there were any
marked_processes() {
    local mark="$1" environ pid
    for environ in /proc/[0-9]*/environ; do
        pid="${environ#/proc/}"
        pid="${pid%/environ}"
        [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
        if grep -qzx "WHEELLOAD_RUN_MARK=$mark" "$environ" 2>/dev/null; then echo "$pid"; fi
    done
}
stop_marked_leftovers() {
    local stray
    # What was told to end may take a moment to go: at-spi-bus-launcher ends its own bus once
    # the session bus is gone.
    for _ in {1..30}; do
        stray="$(marked_processes "$1")"
        [[ -z "$stray" ]] && return 0
        sleep 0.1
    done
    echo "still running after the run, now killed:" >&2
    ps -o pid=,args= -p "${stray//$'\n'/,}" >&2 || true
    # shellcheck disable=SC2086 # one process ID a word
    kill -KILL $stray 2>/dev/null || true
    return 1
}

# One run of the program on a private desktop, in a scratch folder whose name every process of
# the run carries as its mark (WHEELLOAD_RUN_MARK), even one that detached itself: whatever
# still carries it at the end was left running, and fails the run. At the end, however it comes,
# the run's processes are stopped, the logs named (paths or globs in the folder) are shown if the
# run failed, and the folder goes.
#   begin_marked_run FOLDER WHAT TIMEOUT [LOG...]   WHAT names the run where it took too long
begin_marked_run() {
    marked_run_folder="$1" marked_run_what="$2" marked_run_timeout="$3"
    shift 3
    marked_run_logs=("$@")
    export WHEELLOAD_RUN_MARK="$marked_run_folder"
    trap end_marked_run EXIT
    trap 'exit 124' TERM INT
}
end_marked_run() {
    local status=$? pattern log
    [[ $status -eq 124 ]] &&
        echo "the $marked_run_what took longer than $marked_run_timeout s" >&2
    stop_started_processes
    if ! stop_marked_leftovers "$marked_run_folder"; then
        [[ $status -eq 0 ]] && status=1
    fi
    if [[ $status -ne 0 ]]; then
        for pattern in "${marked_run_logs[@]}"; do
            # shellcheck disable=SC2231 # the names given may be globs
            for log in "$marked_run_folder"/$pattern; do
                [[ -s $log ]] || continue
                echo "--- $(basename "$log"):" >&2
                tail -n 50 "$log" >&2
            done
        done
    fi
    rm -rf "$marked_run_folder"
    exit "$status"
}

# Runs a command with its output kept in a log, out of the way; if it fails, shows the end of the
# log and ends the script. The log's folder is made if need be: on a fresh clone nothing has
# made build/ yet.
#   logged LOG COMMAND...
logged() {
    local log="$1"
    shift
    mkdir -p "$(dirname "$log")"
    "$@" >"$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
}

# For the checks: a heading for the next part of their output, and the end of a failed check.
step() { printf '\n== %s\n' "$*"; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Bounded wait: runs the command every tenth of a second until it succeeds, at most TRIES times.
#   wait_for DESCRIPTION TRIES COMMAND...
wait_for() {
    local what="$1" tries="$2" i
    shift 2
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "timed out waiting for $what" >&2
    return 1
}

# Starts an X server of its own (Xvfb) on a free display number, which Xvfb picks itself, and
# exports DISPLAY for it. Its log goes to DIR/xvfb.log; further arguments go to Xvfb.
# The server never resets: by default it does so each time its last client leaves, and a
# client that connects meanwhile is dropped (a check that polls for the window manager while
# the manager connects lost it about once in fifty tries).
#   start_private_xvfb DIR [SCREEN [XVFB-ARGUMENTS...]]      SCREEN defaults to 1280x1024x24
start_private_xvfb() {
    local dir="$1" screen="${2:-1280x1024x24}" number
    shift $(($# < 2 ? $# : 2))
    rm -f "$dir/xvfb-display"
    mkfifo "$dir/xvfb-display"
    # Xvfb writes the number once it accepts clients; until then the read waits.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$dir/xvfb-display" \
        >"$dir/xvfb.log" 2>&1 &
    started_pids+=($!)
    if ! read -r -t 20 number <"$dir/xvfb-display"; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$number"
}

# A desktop of its own inside DIR, as a fresh login would have it: the caller's display,
# buses, theme and settings left out, a home and XDG folders under DIR, an X server of its own
# (start_private_xvfb) and openbox as its window manager, for focus and closing. Programs then
# run on it under `dbus-run-session --`, whose session bus starts the accessibility bus when
# the first client asks for it.
#   start_private_desktop DIR [SCREEN [XVFB-ARGUMENTS...]]
start_private_desktop() {
    local dir="$1" screen="${2:-1024x768x24}"
    shift $(($# < 2 ? $# : 2))
    unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
    unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS XMODIFIERS
    export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache"
    export XDG_RUNTIME_DIR="$dir/runtime" XDG_DATA_HOME="$dir/data"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"

    start_private_xvfb "$dir" "$screen" "$@" || return 1
    wait_for "the X server on $DISPLAY" 100 xdotool getmouselocation || return 1
    openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    started_pids+=($!)
    wait_for "the window manager" 100 wmctrl -m
}

# Debian's archive, the one mirror every script fetches from, and apt's key for it.
debian_mirror=http://deb.debian.org/debian
debian_security_mirror=http://deb.debian.org/debian-security
debian_keyring=/usr/share/keyrings/debian-archive-keyring.gpg
# The suites of a release beside the release itself: its updates and its security fixes. A
# release still in the making (forky) has neither.
debian_extra_suites() {
    case "$1" in
    bookworm | trixie) echo "$1-updates $1-security" ;;
    esac
}

# A release's suites as apt's deb822 sources.
#   debian_sources RELEASE [TYPE [ARCHITECTURE]]     TYPE deb (the default) or deb-src
debian_sources() {
    local release="$1" type="${2:-deb}" arch="${3:-}" suites=("$1") suite security=()
    for suite in $(debian_extra_suites "$release"); do
        if [[ $suite == *-security ]]; then security+=("$suite"); else suites+=("$suite"); fi
    done
    debian_source_stanza "$type" "$debian_mirror" "${suites[*]}" "$arch"
    if [[ ${#security[@]} -gt 0 ]]; then
        echo
        debian_source_stanza "$type" "$debian_security_mirror" "${security[*]}" "$arch"
    fi
}
debian_source_stanza() {
    printf 'Types: %s\nURIs: %s\nSuites: %s\nComponents: main\n' "$1" "$2" "$3"
    [[ -z $4 ]] || printf 'Architectures: %s\n' "$4"
    printf 'Signed-By: %s\n' "$debian_keyring"
}

# The same suites beside the release, as the one-line entries pbuilder's --othermirror takes,
# joined by "|".
debian_extra_source_lines() {
    local suite lines=()
    for suite in $(debian_extra_suites "$1"); do
        if [[ $suite == *-security ]]; then
            lines+=("deb $debian_security_mirror $suite main")
        else
            lines+=("deb $debian_mirror $suite main")
        fi
    done
    local IFS='|'
    echo "${lines[*]}"
}

# The Debian packages the project makes, one a line: the target's name, Debian's release, the
# architecture, and how it is built: natively; cross-built in a root of the build machine's,
# its tests run under qemu; or emulated, all of it, compiler included, in a root of its own
# architecture under qemu. The name is the target's everywhere: its stage of scripts/test.sh,
# its results under build/debian/ and its folder in dist/.
debian_targets=(
    "debian12 bookworm amd64 native"
    "debian12-arm64 bookworm arm64 cross"
    "debian13 trixie amd64 native"
    "forky-loong64 forky loong64 emulated"
)
# Sets release, arch and built to those of the target NAME.
#   debian_target NAME
debian_target() {
    local line name names=()
    for line in "${debian_targets[@]}"; do
        # shellcheck disable=SC2034 # release, arch and built are the caller's
        read -r name release arch built <<<"$line"
        [[ $name == "$1" ]] && return 0
        names+=("$name")
    done
    echo "unknown Debian target $1; the targets are: ${names[*]}" >&2
    return 1
}
# Prints the program's package among the results in FOLDER (its debug symbols' package aside).
#   debian_package_in FOLDER
debian_package_in() {
    local deb found=()
    for deb in "$1"/*.deb; do
        [[ -f $deb && $deb != *-dbgsym_* ]] && found+=("$deb")
    done
    [[ ${#found[@]} -eq 1 ]] || fail "not one package in $1: ${found[*]}"
    echo "${found[0]}"
}

# Waits, at most SECONDS, for a visible window titled exactly TITLE on $DISPLAY, and prints
# its ID. Fails, saying so, when none comes, or at once when the process PID (if given) ends.
#   wait_for_window TITLE SECONDS [PID]
wait_for_window() {
    local title="$1" seconds="$2" pid="${3:-}" window i
    for ((i = 0; i < seconds * 10; i++)); do
        if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended before it showed a window titled $title" >&2
            return 1
        fi
        window="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1)" || true
        if [[ -n $window ]]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    echo "no window titled $title in $seconds s" >&2
    return 1
}

# Fails when the ELF program carries a run path: an installed program finds its libraries
# where the system keeps them, not where it was built.
#   check_no_run_path PROGRAM
check_no_run_path() {
    if readelf -d "$1" | grep -E 'RPATH|RUNPATH'; then
        fail "$1 carries a run path"
    fi
}
