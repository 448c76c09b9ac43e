# Shell functions for working in a fresh, minimal Debian root, sourced by
# the scripts that build or test Quirsel in one. Before sourcing, set:
#   release   bookworm or trixie
#   repo      this repository's folder
#   cache     where the bare root is kept as an archive (empty: keep none)
#   arch      optional: the root's Debian architecture (default: this
#             machine's); another one runs through qemu-user-static
# and be root. Sourcing makes a temporary folder ($work, with the root in
# $root) and sets a trap that, at the end, also on failure or interrupt,
# ends what still runs in the root, unmounts what was mounted there and
# removes the folder.
#
#   step NAME COMMAND...   runs a command with its output in a log, one line
#                          of result and time; a failure ends the script with
#                          the end of the log
#   in_root COMMAND...     a command in the root with a plain environment
#   need_debootstrap, find_archive, make_root, mount_root, copy_commit
#                          the steps that make a root and put the commit in it
#   Fresh, save_root, bind_into_root
#                          a cached archive still usable, a root saved as one,
#                          a folder of this machine bound into the root;
#                          make_root makes a root of another architecture in
#                          two stages, the second under qemu (see emulation.sh)

started=$(date +%s)
arch=${arch:-$(dpkg --print-architecture)}
source "$(dirname "${BASH_SOURCE[0]}")/emulation.sh"
# The clean-up may run in the middle of a step, whose output goes to its log:
# it writes to the script's own output, kept here.
exec 3>&1 4>&2
work=$(mktemp -d "${TMPDIR:-/tmp}/quirsel-$release-$arch.XXXXXX")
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
    printf '%-37s %-8s %s\n' "$release $arch: all steps" "$([ "$status" -eq 0 ] && echo ok || echo FAILED)" "$(Elapsed "$started")"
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

# Whether a cached archive of a root is there and less than a week old.
Fresh() {
    [ -n "$1" ] && [ -f "$1" ] && [ -n "$(find "$1" -mtime -7)" ]
}

# save_root ARCHIVE: the root's own files, not what is mounted in it, as a
# cached archive for the next run.
save_root() {
    mkdir -p "$(dirname "$1")"
    tar --numeric-owner --one-file-system -cf "$1.$$" -C "$root" .
    mv -f "$1.$$" "$1"
}

# bind_into_root DIR: a folder of this machine at its own path in the root.
bind_into_root() {
    mkdir -p "$root$1"
    mount --bind "$1" "$root$1"
    mounted+=("$root$1")
}

# The bare root of the release and architecture, from the cache when it is
# less than a week old.
make_root() {
    local archive=
    mkdir "$root"
    if [ -n "$cache" ]; then
        archive=$cache/debian-$release-$arch-minbase.tar
    fi
    if [ "$arch" != "$(dpkg --print-architecture)" ]; then
        need_emulation "$arch"
    fi
    if Fresh "$archive"; then
        tar --numeric-owner -xpf "$archive" -C "$root"
        note="from the cached root of $(date -r "$archive" +%F)"
        return
    fi
    if [ "$arch" = "$(dpkg --print-architecture)" ]; then
        debootstrap --variant=minbase --include=make "$release" "$root" "$mirror"
    else
        # The packages are unpacked here; their scripts run in the root, under qemu.
        debootstrap --foreign --arch="$arch" --variant=minbase --include=make "$release" "$root" "$mirror"
        chroot "$root" /debootstrap/debootstrap --second-stage
    fi
    {
        echo "deb $mirror $release main"
        echo "deb $mirror $release-updates main"
        [ -z "$security" ] || echo "deb $security $release-security main"
    } >"$root/etc/apt/sources.list"
    note="debootstrap"
    if [ -n "$archive" ]; then
        save_root "$archive"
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

