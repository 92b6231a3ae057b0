#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the README's test command, `bash scripts/test.sh`, in a fresh Debian
# system of each release named (default: bookworm, then trixie), as a new
# user's machine would run it: a minimal debootstrap system, Debian's own
# package sources only, Debian's standard /etc/hosts (localhost on 127.0.0.1
# and on ::1) and a clone of this checkout's committed HEAD. Prints the time
# of each stage and the tests passed. Takes some ten to twenty minutes per
# release; it is not part of the test command.
#   sudo bash scripts/fresh-debian-check.sh [RELEASE...]
#
# The system lives in a private mount and PID namespace (unshare), with its
# own /proc, /dev, /dev/shm, /sys and an empty tmpfs /tmp; everything in it
# ends with the run. It shares this machine's network, which apt needs, and
# so the X servers' abstract sockets: the host's /tmp/.X11-unix is shown in
# the system too, so that a display number taken out here is seen as taken
# in there.
#
# Environment:
#   DIZI_FRESH_DIR     where the systems are made, default /var/tmp
#   DIZI_FRESH_CPUS    how many of this machine's processors the run may use
#                      (nproc inside, and so the -j of the builds), default 4
#   DIZI_FRESH_MIRROR  Debian's archive, default http://deb.debian.org/debian
#   DIZI_FRESH_CACHE   a folder that keeps the downloaded .deb files between
#                      runs (per release), default none: every run downloads
#   DIZI_FRESH_KEEP=1  keep the system afterwards (its path is printed)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

# All of it in functions, read before the first step runs: bash reads a
# script as it goes, and this one runs long enough to be edited meanwhile.

# Runs inside the private namespaces: mounts what a running Debian system
# has, then the test command as root in the new system.
inside() {
  local root=$1 cache=$2
  mount --make-rprivate /
  # The system's root a mount point of its own, as a booted system's is
  # (unshare inside it, which the headless test uses, needs one).
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmp "$root/tmp"
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  if [ -n "$cache" ]; then
    mkdir -p "$cache/partial"
    mount --bind "$cache" "$root/var/cache/apt/archives"
  fi
  exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd /root/dizidozivuzude && bash scripts/test.sh'
}

main() {
  [ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 2; }
  releases=("$@")
  [ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie)
  mirror=${DIZI_FRESH_MIRROR:-http://deb.debian.org/debian}
  security_mirror=${mirror%/debian}/debian-security
  cpus=${DIZI_FRESH_CPUS:-4}
  base=${DIZI_FRESH_DIR:-/var/tmp}

  bash scripts/install-deps.sh fresh
  commit=$(git rev-parse HEAD)
  if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "Note: uncommitted changes are not part of the run; it tests $commit." >&2
  fi
  # The processors the run may use: the first $cpus of those this process has.
  cpu_list=()
  IFS=, read -ra ranges <<<"$(taskset -cp $$ | sed 's/.*: //')"
  for range in "${ranges[@]}"; do
    for ((cpu = ${range%-*}; cpu <= ${range#*-}; cpu++)); do
      [ ${#cpu_list[@]} -lt "$cpus" ] && cpu_list+=("$cpu")
    done
  done
  cpu_list=$(IFS=,; echo "${cpu_list[*]}")

  summary=()
  overall=0
  for release in "${releases[@]}"; do
    root=$(mktemp -d "$base/dizi-fresh-$release.XXXXXX")
    chmod 755 "$root"  # the system's root folder, which its other users cross
    log=$root.log
    stage_start=$SECONDS
    times=()
    stage() { times+=("$1: $((SECONDS - stage_start)) s"); stage_start=$SECONDS; }
    echo "=== Debian $release in $root (log: $log)"

    cache_options=()
    if [ -n "${DIZI_FRESH_CACHE:-}" ]; then
      mkdir -p "$DIZI_FRESH_CACHE/$release"
      cache_options=(--cache-dir="$(realpath "$DIZI_FRESH_CACHE/$release")")
    fi
    debootstrap --variant=minbase "${cache_options[@]}" "$release" "$root" "$mirror" >>"$log" 2>&1 \
      || { tail -20 "$log" >&2; echo "debootstrap of $release failed" >&2; exit 1; }
    # Debian's own sources for the release, its updates and its security
    # fixes, nothing else; the standard host file; a name for the machine.
    rm -f "$root/etc/apt/sources.list"
    cat >"$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security_mirror
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    echo "dizi-fresh" >"$root/etc/hostname"
    cat >"$root/etc/hosts" <<'EOF'
127.0.0.1	localhost
127.0.1.1	dizi-fresh

# The following lines are desirable for IPv6 capable hosts
::1     localhost ip6-localhost ip6-loopback
ff02::1 ip6-allnodes
ff02::2 ip6-allrouters
EOF
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    stage debootstrap

    git clone --quiet --no-hardlinks "$source" "$root/root/dizidozivuzude"
    git -C "$root/root/dizidozivuzude" checkout --quiet --detach "$commit"
    stage "clone of $(git rev-parse --short "$commit")"

    # apt's downloads may be kept for the next run; the system stays new.
    cache=""
    if [ -n "${DIZI_FRESH_CACHE:-}" ]; then
      mkdir -p "$DIZI_FRESH_CACHE/$release/apt"
      cache=$(realpath "$DIZI_FRESH_CACHE/$release/apt")
    fi
    status=0
    export -f inside
    unshare --mount --pid --fork --kill-child taskset -c "$cpu_list" \
      bash -c 'set -euo pipefail; inside "$@"' _ "$root" "$cache" > >(tee -a "$log") 2>&1 || status=$?
    stage "bash scripts/test.sh (exit $status)"
    [ "$status" -eq 0 ] || overall=1

    # The stage times that the test command prints, CTest's totals and the
    # tests it names as failed or skipped, and the other runners' totals.
    results=$(grep -aE '^[0-9]+% tests passed|^[A-Za-z0-9 .-]+: [0-9]+ s$|^The following tests|^[[:space:]]*[0-9]+ - .*\(|[0-9]+ passed' "$log" || true)
    summary+=("=== Debian $release ($(sed -n 's/^PRETTY_NAME=//p' "$root/etc/os-release" | tr -d '"'))"
              "${times[@]}" "$results" "log: $log")
    if [ "${DIZI_FRESH_KEEP:-}" = 1 ]; then
      summary+=("kept: $root")
    else
      rm -rf --one-file-system "$root"
    fi
  done

  echo
  printf '%s\n' "${summary[@]}"
  exit "$overall"
}

main "$@"
exit
