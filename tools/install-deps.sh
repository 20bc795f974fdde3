#!/usr/bin/env bash
# Installs the Debian packages that building and testing Talvena need, when they are missing.
# With the argument "windows", also those of the Windows cross build and its tests
# (tools/test-windows.sh): mingw-w64, GoogleTest's sources and wine; with "bench", the FTP
# server that the slow-link benchmark of bench_publish starts (vsftpd) and the tools that
# bench_cli and bench_photos measure against (unrtf, vipsthumbnail).
set -euo pipefail

packages=(
    build-essential cmake
    qt6-base-dev qt6-translations-l10n
    libcurl4-openssl-dev
    pkg-config libvips-dev libexiv2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format-14
    nlohmann-json3-dev
    python3 python3-pyftpdlib python3-openssl python3-asyncssh openssl ca-certificates
    lftp openssh-client
    fonts-dejavu-core fonts-liberation
    dpkg-dev file desktop-file-utils appstream shared-mime-info groff-base
    xdg-utils
)
for group in "$@"; do
    case $group in
    windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64) ;;
    bench) packages+=(vsftpd unrtf libvips-tools) ;;
    *)
        echo "install-deps.sh: unknown group \"$group\" (known: windows, bench)" >&2
        exit 2
        ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installazione dei pacchetti mancanti: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
