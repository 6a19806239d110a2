#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes this machine run another processor's Linux programs, in a chroot too: registers with the
# kernel's binfmt_misc, under a name of the project's own, Debian 13's static qemu for that
# processor, with the F flag, so the kernel opens the emulator now and needs no copy of it
# inside a chroot. Run as root, or with sudo at hand for the registration:
#
#   bash scripts/debian/register-emulator.sh loong64|arm64     # prints the emulator as its last line
#
# Debian 12's own qemu is too old for what Debian 14 builds for loong64, and installing Debian
# 13's would replace the machine's: its package is fetched with an apt state of its own and only
# the emulators and their binfmt entries are unpacked. They are cached under
# ${XDG_CACHE_HOME:-~/.cache}/crane-wheel-load, keyed by the package's version, which is asked
# of the archive each time; without the archive, the newest cached one is used. Registering
# again is harmless: an entry that is already right is left alone.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/private-apt.sh"

arch="${1:-}"
# Debian's architecture name, then qemu's for the same processor.
case "$arch" in
loong64) qemu_arch=loongarch64 ;;
arm64) qemu_arch=aarch64 ;;
*)
    echo "usage: $0 loong64|arm64" >&2
    exit 2
    ;;
esac
if [[ "$(dpkg --print-architecture)" == "$arch" ]]; then
    echo "this machine runs $arch programs itself: no emulator is needed" >&2
    exit 2
fi

cache="$cache_folder"
# Both architectures' emulators come out of one download, so the other one is then at hand.
qemu_arches=(loongarch64 aarch64)
# In Debian 13 qemu-user-static is an empty package that depends on qemu-user, which holds the
# static emulators and, under usr/share/qemu/binfmt.d, the entries Debian registers for them.
package=qemu-user

apt_state="$cache/apt-trixie-amd64"
# A list that failed to come leaves no candidate; the others may still give one.
private_apt_init "$apt_state" "$(debian_sources trixie deb amd64)" \
    APT::Architecture=amd64 APT::Architectures=amd64 >&2 || true
version="$(private_apt "$apt_state" cache policy "$package" | sed -n 's/^ *Candidate: //p')"
if [[ -z "$version" || "$version" == "(none)" ]]; then
    shopt -s nullglob
    cached=("$cache"/qemu-user-trixie-*/.complete)
    fallback="$(printf '%s\n' "${cached[@]}" | sort -V | tail -1)"
    [[ -n "$fallback" ]] || fail "cannot find Debian 13's $package, and none is cached"
    unpacked="$(dirname "$fallback")"
    echo "The archive did not answer; using the cached $unpacked" >&2
else
    unpacked="$cache/qemu-user-trixie-${version//[^A-Za-z0-9.]/_}"
fi

if [[ ! -f "$unpacked/.complete" ]]; then
    echo "Downloading Debian 13's $package $version" >&2
    rm -rf "$unpacked" "$unpacked.partial"
    mkdir -p "$unpacked.partial"
    (cd "$unpacked.partial" && private_apt "$apt_state" get download -qq "$package=$version") >&2
    deb="$(ls "$unpacked.partial"/*.deb)"
    # All of it would be half a gigabyte of emulators nobody here runs.
    members=()
    for name in "${qemu_arches[@]}"; do
        members+=("./usr/bin/qemu-$name" "./usr/share/qemu/binfmt.d/qemu-$name.conf")
    done
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$unpacked.partial" "${members[@]}"
    rm -f "$deb"
    mv "$unpacked.partial" "$unpacked"
    touch "$unpacked/.complete"
fi
rm -rf "$apt_state"

interpreter="$unpacked/usr/bin/qemu-$qemu_arch"
conf="$unpacked/usr/share/qemu/binfmt.d/qemu-$qemu_arch.conf"
[[ -x "$interpreter" && -f "$conf" ]] || fail "$unpacked lacks qemu-$qemu_arch"

# Debian's entry is :NAME:TYPE:OFFSET:MAGIC:MASK:INTERPRETER:FLAGS; its magic and mask are kept,
# the name and the emulator are ours. F is added: the chroots hold no qemu of their own.
IFS=: read -r _ _ type offset magic mask _ flags <"$conf"
[[ "$flags" == *F* ]] || flags+=F
name="crane-wheel-load-$arch"
entry=":$name:$type:$offset:$magic:$mask:$interpreter:$flags"

binfmt=/proc/sys/fs/binfmt_misc
if [[ ! -e "$binfmt/register" ]]; then
    as_root mount -t binfmt_misc binfmt_misc "$binfmt" ||
        fail "binfmt_misc is not mounted at $binfmt and could not be mounted there"
fi
[[ "$(cat "$binfmt/status")" == enabled ]] ||
    fail "binfmt_misc is disabled on this machine (echo 1 > $binfmt/status enables it)"

# The kernel shows magic and mask as bare hex, with the magic already masked.
hex_bytes() { printf '%b' "$1" | od -An -v -tx1 | tr -d ' \n'; }
masked_hex() {
    local value="$1" mask="$2" i out=""
    for ((i = 0; i < ${#value}; i += 2)); do
        out+="$(printf '%02x' $((16#${value:i:2} & 16#${mask:i:2})))"
    done
    echo "$out"
}
want_mask="$(hex_bytes "$mask")"
want_magic="$(masked_hex "$(hex_bytes "$magic")" "$want_mask")"
field() { sed -n "s/^$2 //p" "$1"; }
same_match() { [[ "$(field "$1" magic)" == "$want_magic" && "$(field "$1" mask)" == "$want_mask" ]]; }

registered_right() {
    local shown="$binfmt/$name" shown_flags
    [[ -f "$shown" ]] || return 1
    [[ "$(head -1 "$shown")" == enabled ]] || return 1
    [[ "$(field "$shown" interpreter)" == "$interpreter" ]] || return 1
    same_match "$shown" || return 1
    shown_flags="$(field "$shown" flags:)"
    [[ ${#shown_flags} -eq ${#flags} && -z "$(tr -d "$flags" <<<"$shown_flags")" ]]
}

# The kernel tries the newest entry first: where another one, such as the machine's own
# qemu-user-static's, matches the same programs, ours is registered again to come before it.
others=()
for shown in "$binfmt"/*; do
    case "${shown##*/}" in "$name" | register | status) continue ;; esac
    [[ "$(head -1 "$shown")" == enabled ]] && same_match "$shown" && others+=("${shown##*/}")
done

if registered_right && [[ ${#others[@]} -eq 0 ]]; then
    echo "$name is registered already" >&2
else
    [[ ${#others[@]} -eq 0 ]] || echo "Registering $name ahead of ${others[*]}" >&2
    if [[ -e "$binfmt/$name" ]]; then
        echo -1 | as_root tee "$binfmt/$name" >/dev/null ||
            fail "could not remove the old $name entry"
    fi
    printf '%s\n' "$entry" | as_root tee "$binfmt/register" >/dev/null ||
        fail "the kernel refused the binfmt_misc entry $entry"
    registered_right || fail "$binfmt/$name is not as registered: $(cat "$binfmt/$name")"
    echo "Registered $name for $interpreter" >&2
fi
echo "$interpreter"
