#!/usr/bin/env bash
# Makes a signed release from a build: the shipped programs and libraries signed with
# Authenticode, and the installer built again from them, its uninstaller signed inside it
# before compression and the installer itself last.
#   sign-dist.sh BUILD OUT PKCS12 PASSWORD_FILE [TIMESTAMP_URL]
# BUILD is the build folder (its dist/ holds the unsigned files, installer/makensis-args.sh
# how the installer is made); OUT receives the signed release. A certificate that is missing,
# unusable or locked by another password stops it with one line saying which, before
# anything is written.
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ $# -ge 4 ] || { echo "usage: sign-dist.sh BUILD OUT PKCS12 PASSWORD_FILE [TIMESTAMP_URL]" >&2; exit 2; }
build=$1 out=$2 pkcs12=$3 password=$4 timestamp=${5:-}

fail() { echo "dist: $*" >&2; exit 1; }

# The certificate, checked as a whole before anything is signed.
[ -n "$pkcs12" ] || fail "no certificate given, only its password file"
[ -n "$password" ] || fail "no password file given for the certificate $pkcs12"
[ -f "$pkcs12" ] || fail "the certificate $pkcs12 does not exist"
[ -f "$password" ] || fail "the password file $password does not exist"
info=$(openssl pkcs12 -in "$pkcs12" -passin "file:$password" -info -noout 2>&1) || {
  case $info in
    *"invalid password"*) fail "wrong password for the certificate $pkcs12 (from $password)" ;;
    *) fail "the certificate $pkcs12 is not a PKCS#12 file" ;;
  esac
}
case $info in
  *Keybag*) ;;
  *) fail "the certificate $pkcs12 holds no private key" ;;
esac
certificate=$(openssl pkcs12 -in "$pkcs12" -passin "file:$password" -nokeys -clcerts 2>/dev/null)
usage=$(openssl x509 -noout -ext extendedKeyUsage <<<"$certificate" 2>/dev/null || true)
case $usage in
  *"Code Signing"*) ;;
  *) fail "the certificate $pkcs12 is not a code-signing certificate" ;;
esac
openssl x509 -noout -checkend 0 <<<"$certificate" >/dev/null ||
  fail "the certificate $pkcs12 has expired"
subject=$(openssl x509 -noout -subject -nameopt oneline <<<"$certificate" | sed 's/^subject= *//')

# How the build makes its installer: PW_INSTALLER_NAME, PW_MAKENSIS (an array).
args=$build/installer/makensis-args.sh
[ -f "$args" ] || fail "$build is not a configured build (no $args)"
# shellcheck source=/dev/null
. "$args"

PW_SIGN_PKCS12=$(realpath "$pkcs12") PW_SIGN_PASSWORD_FILE=$(realpath "$password")
export PW_SIGN_PKCS12 PW_SIGN_PASSWORD_FILE PW_SIGN_TIMESTAMP=$timestamp
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out/$PW_INSTALLER_NAME"
for name in "${PW_SHIPPED_FILES[@]}"; do
  cp -f "$build/dist/$name" "$out/$name"
  case $name in
    *.exe|*.dll) "$here/sign-file.sh" "$out/$name" ;;
  esac
done
log=$out/makensis.log
"$here/make-installer.sh" "$args" "$out" "$out/$PW_INSTALLER_NAME" \
  -DPW_SIGN="$here/sign-file.sh" >"$log" 2>&1 ||
  fail "the signed installer could not be made: $(grep -v '^$' "$log" | tail -n 1) (see $log)"
rm -f "$log"
(cd "$out" && sha256sum "${PW_SHIPPED_FILES[@]}" "$PW_INSTALLER_NAME" >SHA256SUMS)
echo "$out: signed by $subject${timestamp:+, time-stamped by $timestamp}"
