#!/usr/bin/env bash
# Installs what building and testing need on Debian 12: the MinGW-w64 cross compiler,
# 32-bit Wine, Xvfb for the screenshot test, the fonts the Wine prefixes get
# (scripts/wine-fonts.sh), GoogleTest sources, clang for fuzzing and TinyXML-2 for the XML
# benchmark, NSIS for the installer, chmcmd (fp-utils) for the help file, and osslsigncode
# and openssl for signing a release (and its test's throwaway certificate), faketime for the
# reproducibility check. Does nothing when everything is there.
set -eu
need=()
have() { command -v "$1" >/dev/null 2>&1; }
pkg_missing() { ! dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

have i686-w64-mingw32-g++-posix || need+=(g++-mingw-w64-i686)
have wine || need+=(wine wine64)
pkg_missing wine32:i386 && need+=(wine32:i386)
have Xvfb || need+=(xvfb xauth)
for p in fonts-wine fonts-liberation fonts-dejavu-core; do pkg_missing $p && need+=($p); done
have cmake || need+=(cmake)
have clang || need+=(clang)
# Debian's default clang and its runtimes (sanitizers, libFuzzer), whatever version that is.
pkg_missing libclang-rt-dev && need+=(libclang-rt-dev)
[ -d /usr/src/googletest ] || need+=(googletest)
pkg_missing libgtest-dev && need+=(libgtest-dev)
pkg_missing libtinyxml2-dev && need+=(libtinyxml2-dev)
have flock || need+=(util-linux)
have makensis || need+=(nsis)
have chmcmd || need+=(fp-utils)
have osslsigncode || need+=(osslsigncode)
# faketime: the reproducibility check builds a second time with the clock moved.
have faketime || need+=(faketime)
have openssl || need+=(openssl)

[ ${#need[@]} -eq 0 ] && exit 0
echo "Installing: ${need[*]}"
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
