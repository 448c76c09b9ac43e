#!/usr/bin/env bash
# Checks Quirsel on a fresh Debian release, from the current commit:
#
#   scripts/debian/test-in-debian.sh bookworm|trixie
#
# makes a minimal root of that release, runs `make test` (warnings as
# errors) and `make package` in it, installs the package it built, starts it
# and removes it again, and does the same with the package built on this
# machine (build/quirsel_*.deb, made with `make package` when there is
# none), and runs this machine's palette tests against the root's Qt. Prints
# one line per step with its result and time; on a failure, the end of that
# step's output.
#
# Needs root for debootstrap, mounts and chroot (asks sudo for it). The root
# lives in a temporary folder that goes away at the end, also on failure or
# interrupt. Only the bare root is kept, as an archive in QUIRSEL_ROOT_CACHE
# (default ~/.cache/quirsel; empty: keep none), made afresh when older than a
# week. JOBS sets the parallel build jobs (default: every processor). The
# archive address is the one this machine's own apt sources use.
set -euo pipefail

usage() {
    echo "usage: $0 bookworm|trixie" >&2
    exit 2
}
[ $# -eq 1 ] || usage
release=$1
case "$release" in
bookworm | trixie) ;;
*) usage ;;
esac

repo=$(cd "$(dirname "$0")/../.." && pwd)
cache=${QUIRSEL_ROOT_CACHE-$HOME/.cache/quirsel}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ "$(id -u)" -ne 0 ]; then
    exec sudo env JOBS="$jobs" QUIRSEL_ROOT_CACHE="$cache" "$0" "$@"
fi

started=$(date +%s)
# The clean-up may run in the middle of a step, whose output goes to its log:
# it writes to the script's own output, kept here.
exec 3>&1 4>&2
work=$(mktemp -d "${TMPDIR:-/tmp}/quirsel-$release.XXXXXX")
root=$work/root
mounted=()
# The step under way (see step below), for the clean-up to report.
step_name=
step_begun=
step_log=
note=

Elapsed() {
    local seconds=$(($(date +%s) - $1))
    printf '%dm%02ds' $((seconds / 60)) $((seconds % 60))
}

# Ends what still runs inside the root, unmounts everything mounted there,
# and removes the temporary folder unless something stayed mounted.
cleanup() {
    local status=$? pid i signal
    trap - EXIT INT TERM
    set +e
    exec 1>&3 2>&4
    if [ -n "$step_name" ]; then
        printf '%-37s %-8s %s\n' "$step_name" FAILED "$(Elapsed "$step_begun")"
        echo "---- the end of its output ----"
        tail -n 60 "$step_log"
        echo "----"
        [ "$status" -ne 0 ] || status=1
    fi
    local begun
    begun=$(date +%s)
    if [ -d "$root" ]; then
        for signal in TERM KILL; do
            local found=no
            for pid in /proc/[0-9]*; do
                if [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ]; then
                    echo "ending $(cat "$pid/comm" 2>/dev/null) (${pid#/proc/}), still running in the root"
                    kill -s "$signal" "${pid#/proc/}" 2>/dev/null && found=yes
                fi
            done
            [ "$found" = no ] || sleep 2
        done
    fi
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
    done
    if grep -q " $work/" /proc/self/mounts; then
        printf '%-37s %-8s %s  (still mounted, left in %s)\n' "clean up" FAILED "$(Elapsed "$begun")" "$work"
        status=1
    else
        rm -rf --one-file-system "$work"
        printf '%-37s %-8s %s\n' "clean up" ok "$(Elapsed "$begun")"
    fi
    printf '%-37s %-8s %s\n' "$release: all steps" "$([ "$status" -eq 0 ] && echo ok || echo FAILED)" "$(Elapsed "$started")"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# step NAME COMMAND...: runs the command with its output in a log and prints
# one line. A failing command ends the script, and the clean-up prints the
# step as failed with the end of its log.
step() {
    step_name=$1
    shift
    step_begun=$(date +%s)
    step_log=$work/step.log
    "$@" >"$step_log" 2>&1
    printf '%-37s %-8s %s%s\n' "$step_name" ok "$(Elapsed "$step_begun")" "${note:+  ($note)}"
    step_name=
    note=
}

# A command in the root, with a plain environment. Waited for in the
# background, so that an interrupt is handled at once.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@" &
    wait "$!"
}

apt_get=(apt-get -o DPkg::Lock::Timeout=900)

# The address of the Debian archive, and of its security archive if there
# is one, as this machine's apt sources give them.
Archive() {
    apt-cache policy | awk -v label="$1" '
        /^ *-?[0-9]+ [a-z+]+:\/\// { uri = $2 }
        /^ *release / && index($0, "o=Debian,") && index($0, "l=" label ",") { print uri; exit }'
}

need_debootstrap() {
    if command -v debootstrap >/dev/null 2>&1 && [ -e "/usr/share/debootstrap/scripts/$release" ]; then
        note="present"
        return
    fi
    "${apt_get[@]}" update -qq
    "${apt_get[@]}" install -y -qq --no-install-recommends debootstrap
    note="installed"
}

find_archive() {
    mirror=$(Archive Debian)
    if [ -z "$mirror" ]; then
        "${apt_get[@]}" update -qq
        mirror=$(Archive Debian)
    fi
    security=$(Archive Debian-Security)
    if [ -z "$mirror" ]; then
        echo "This machine's apt sources name no Debian archive." >&2
        return 1
    fi
}

make_root() {
    local archive=
    mkdir "$root"
    if [ -n "$cache" ]; then
        archive=$cache/debian-$release-minbase.tar
    fi
    if [ -n "$archive" ] && [ -f "$archive" ] && [ -n "$(find "$archive" -mtime -7)" ]; then
        tar --numeric-owner -xpf "$archive" -C "$root"
        note="from the cached root of $(date -r "$archive" +%F)"
        return
    fi
    debootstrap --variant=minbase --include=make "$release" "$root" "$mirror"
    {
        echo "deb $mirror $release main"
        echo "deb $mirror $release-updates main"
        [ -z "$security" ] || echo "deb $security $release-security main"
    } >"$root/etc/apt/sources.list"
    note="debootstrap"
    if [ -n "$archive" ]; then
        mkdir -p "$cache"
        tar --numeric-owner -cf "$archive.$$" -C "$root" .
        mv -f "$archive.$$" "$archive"
        note="debootstrap, cached"
    fi
}

# The root's /dev is its own small one, so that nothing of the machine's
# devices can be reached by removing the root.
mount_root() {
    mount -t proc proc "$root/proc"
    mounted+=("$root/proc")
    mount -t sysfs -o ro sysfs "$root/sys"
    mounted+=("$root/sys")
    mount -t tmpfs -o mode=755,size=16m tmpfs "$root/dev"
    mounted+=("$root/dev")
    local node name major minor
    for node in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
        IFS=: read -r name major minor <<<"$node"
        mknod -m 666 "$root/dev/$name" c "$major" "$minor"
    done
    ln -s /proc/self/fd "$root/dev/fd"
    ln -s /proc/self/fd/0 "$root/dev/stdin"
    ln -s /proc/self/fd/1 "$root/dev/stdout"
    ln -s /proc/self/fd/2 "$root/dev/stderr"
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
    mounted+=("$root/dev/pts")
    ln -s pts/ptmx "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mounted+=("$root/dev/shm")
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

# A clone, not a bare copy of the files: the package takes its time stamps
# from the last commit, and the reproducibility check clones it again.
copy_commit() {
    git clone --quiet --no-hardlinks "$repo" "$root/root/quirsel"
    git -C "$root/root/quirsel" checkout --quiet --detach "$(git -C "$repo" rev-parse HEAD)"
}

# Installs a package in the root, starts the program headless, checks that
# it is still running after a few seconds, ends it, and removes the package
# again, checking that none of its files is left.
try_package() {
    local deb=$1
    in_root "${apt_get[@]}" install -y --no-install-recommends "$deb"
    in_root dpkg-query -W -f='${Version} ${Depends}\n' quirsel
    in_root sh -c '
        export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/quirsel-runtime
        mkdir -p -m 700 "$XDG_RUNTIME_DIR"
        quirsel >/tmp/quirsel.out 2>&1 &
        pid=$!
        sleep 3
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            echo "quirsel ended by itself (status $?):"
            cat /tmp/quirsel.out
            exit 1
        fi
        kill "$pid"
        wait "$pid" || true
        cat /tmp/quirsel.out'
    in_root sh -c 'dpkg-query -L quirsel | while read -r f; do [ -d "$f" ] || echo "$f"; done' >"$work/files"
    in_root "${apt_get[@]}" purge -y quirsel
    local left=0 f
    while read -r f; do
        if [ -e "$root$f" ]; then
            echo "left behind: $f"
            left=1
        fi
    done <"$work/files"
    return "$left"
}

# The newest of the machine's own packages, if there is one.
Newest() {
    local deb newest=
    for deb in "$repo"/build/quirsel_*.deb; do
        if [ -f "$deb" ] && { [ -z "$newest" ] || [ "$deb" -nt "$newest" ]; }; then
            newest=$deb
        fi
    done
    echo "$newest"
}

host_package() {
    host_deb=$(Newest)
    if [ -z "$host_deb" ]; then
        make -C "$repo" package JOBS="$jobs"
        host_deb=$(Newest)
        note="$(basename "$host_deb"), made now"
    else
        note="$(basename "$host_deb")"
    fi
    [ -n "$host_deb" ]
}

root_package() {
    in_root sh -c 'cd /root/quirsel && make package JOBS='"$jobs"
    root_deb=$(cd "$root" && ls root/quirsel/build/quirsel_*.deb)
    note="$(dpkg-deb -f "$root/$root_deb" Depends)"
}

copy_host_package() {
    mkdir -p "$root/root/host"
    cp "$host_deb" "$root/root/host/"
}

# The look test built on this machine, run against the root's Qt: a build
# made with an older Qt still sets every colour role of the Qt it runs on.
host_look() {
    local here there
    here=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    there=$(in_root dpkg-query -W -f='${Version}' qt6-base-dev)
    if [ ! -x "$repo/build/tests/tst_look" ]; then
        note="skipped: no build/tests/tst_look here"
        return
    fi
    if dpkg --compare-versions "$there" lt "$here"; then
        note="skipped: Qt $there there is older than Qt $here here"
        return
    fi
    cp "$repo/build/tests/tst_look" "$root/root/host/"
    in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/quirsel-runtime /root/host/tst_look \
        application_palette_leaves_nothing_to_the_theme accent_is_the_selection_colour windows_keep_the_light_palette
    note="built with Qt $here, run with Qt $there"
}

echo "Quirsel on Debian $release, commit $(git -C "$repo" rev-parse --short HEAD), $jobs jobs"
step "package built on this machine" host_package
step "debootstrap" need_debootstrap
step "archive address" find_archive
step "root of $release" make_root
step "mounts" mount_root
step "copy of the commit" copy_commit
step "make test, warnings as errors" in_root make -C /root/quirsel test JOBS="$jobs" CMAKE_FLAGS=-DQUIRSEL_WERROR=ON
step "make package" root_package
step "its package: install, start, remove" try_package "/$root_deb"
step "copy of this machine's package" copy_host_package
step "that package: install, start, remove" try_package "/root/host/$(basename "$host_deb")"
step "this machine's look test there" host_look
