# Running programs of another processor through qemu-user-static and the
# kernel's binfmt_misc, sourced by the scripts that build, test or install
# Quirsel for ARM. Needs root.
#
#   deb_triplet ARCH      the GNU triplet of a Debian architecture
#   need_emulation ARCH   makes sure this machine runs ARCH's programs: installs
#                         qemu-user-static, mounts binfmt_misc when it is not
#                         mounted (and says so), registers qemu for ARCH when
#                         it is not registered; fails with a message saying
#                         why where the machine cannot

deb_triplet() {
    dpkg-architecture -a"$1" -qDEB_HOST_MULTIARCH 2>/dev/null
}

# qemu's name for the processor of a Debian architecture.
Qemu_cpu() {
    case "$1" in
    arm64) echo aarch64 ;;
    armhf | armel) echo arm ;;
    *) dpkg-architecture -a"$1" -qDEB_HOST_GNU_CPU 2>/dev/null ;;
    esac
}

need_emulation() {
    local arch=$1 cpu binfmt=/proc/sys/fs/binfmt_misc conf line
    [ "$arch" != "$(dpkg --print-architecture)" ] || return 0
    cpu=$(Qemu_cpu "$arch")
    # Debian 12's qemu-user-static has the emulators and their binfmt_misc
    # entries; Debian 13's is a transitional package that brings both.
    conf=/usr/lib/binfmt.d/qemu-$cpu.conf
    if [ ! -f "$conf" ]; then
        "$(dirname "${BASH_SOURCE[0]}")/../install-deps.sh" qemu-user-static
    fi
    if [ ! -f "$conf" ]; then
        echo "qemu-user-static has no emulator for $arch ($conf)." >&2
        return 1
    fi
    if [ ! -e "$binfmt/register" ]; then
        if ! grep -qw binfmt_misc /proc/filesystems && ! modprobe binfmt_misc 2>/dev/null; then
            echo "This kernel has no binfmt_misc: programs for $arch cannot run here." >&2
            return 1
        fi
        if ! mount -t binfmt_misc binfmt_misc "$binfmt"; then
            echo "binfmt_misc is not mounted on $binfmt and cannot be mounted here" >&2
            echo "(a container without the right to?): programs for $arch cannot run." >&2
            return 1
        fi
        echo "mounted binfmt_misc on $binfmt"
    fi
    if [ "$(cat "$binfmt/status")" != enabled ]; then
        echo "binfmt_misc is disabled ($binfmt/status): programs for $arch cannot run." >&2
        return 1
    fi
    if [ ! -e "$binfmt/qemu-$cpu" ]; then
        line=$(grep -v '^#' "$conf" | head -n 1)
        if ! printf '%s\n' "$line" >"$binfmt/register"; then
            echo "cannot register qemu-$cpu with binfmt_misc." >&2
            return 1
        fi
        echo "registered qemu-$cpu with binfmt_misc ($conf)"
    fi
    if ! grep -qx enabled "$binfmt/qemu-$cpu"; then
        echo "binfmt_misc holds qemu-$cpu but it is disabled." >&2
        return 1
    fi
    # Without the F flag the kernel looks for the emulator inside a root, where
    # there is none.
    if ! grep -q '^flags:.*F' "$binfmt/qemu-$cpu"; then
        echo "binfmt_misc's qemu-$cpu lacks the F flag, which running it in a root needs:" >&2
        echo "remove it (echo -1 > $binfmt/qemu-$cpu) to have it registered again." >&2
        return 1
    fi
}
