#!/usr/bin/env bash
# The signed release, made with a throwaway self-signed code-signing certificate (made here,
# nothing secret is kept): a bad certificate stops it with one line saying which and writes
# nothing; a good one signs every program and library, the installer and the uninstaller it
# writes, each verified by osslsigncode against that certificate.
#   signed_dist_test.sh BUILD OUT
# OUT keeps the signed release for installer_signed_e2e_test.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$here/../..
build=$1 out=$2
work=$out.work
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$out" "$work"
mkdir -p "$work"
# A certificate for nothing but this run: a random password, two days of validity.
certificate() {  # NAME EXTENDED_KEY_USAGE
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/$1.key" -out "$work/$1.pem" -days 2 \
    -subj "/CN=Pairwell Ex test signing" -addext "extendedKeyUsage=$2" 2>/dev/null
}
openssl rand -hex 16 >"$work/password"
openssl rand -hex 16 >"$work/other-password"
certificate signing codeSigning
certificate server serverAuth
openssl pkcs12 -export -in "$work/signing.pem" -inkey "$work/signing.key" -out "$work/signing.p12" \
  -passout "file:$work/password"
openssl pkcs12 -export -in "$work/server.pem" -inkey "$work/server.key" -out "$work/server.p12" \
  -passout "file:$work/password"
openssl pkcs12 -export -in "$work/signing.pem" -nokeys -out "$work/no-key.p12" \
  -passout "file:$work/password"
rm -f "$work"/*.key

# Bad certificates: certificate, password file, the line that must say why.
bad_cases=(
  "$work/missing.p12|$work/password|does not exist"
  "$work/signing.p12||no password file given"
  "$work/signing.p12|$work/missing-password|the password file"
  "$work/signing.pem|$work/password|is not a PKCS#12 file"
  "$work/signing.p12|$work/other-password|wrong password"
  "$work/no-key.p12|$work/password|holds no private key"
  "$work/server.p12|$work/password|is not a code-signing certificate"
)
for c in "${bad_cases[@]}"; do
  IFS='|' read -r p12 password expected <<<"$c"
  message=$("$root/installer/sign-dist.sh" "$build" "$work/bad" "$p12" "$password" 2>&1)
  rc=$?
  [ $rc -eq 1 ] || fail "$expected: exit code $rc"
  [ "$(wc -l <<<"$message")" -eq 1 ] || fail "$expected: more than one line: $message"
  [[ $message == *"$expected"* ]] || fail "$expected: said \"$message\""
  [ ! -e "$work/bad" ] || fail "$expected: $work/bad was written"
done

if ! "$root/installer/sign-dist.sh" "$build" "$out" "$work/signing.p12" "$work/password"; then
  fail "the signed release was not made"
  exit 1
fi
verify() {
  osslsigncode verify -in "$1" -CAfile "$work/signing.pem" >"$work/verify.txt" 2>&1 ||
    fail "$(basename "$1") is not signed: $(tail -n 3 "$work/verify.txt")"
}
count=0
for f in "$out"/*.exe "$out"/*.dll; do
  verify "$f"
  count=$((count + 1))
done
[ $count -eq 8 ] || fail "$count programs and libraries in the signed release, not 8"
# A signed program or library differs from the unsigned one in its signature alone.
for f in "$out"/*.exe "$out"/*.dll; do
  name=$(basename "$f")
  [ "$name" != "$(basename "$out"/PairwellEx-*-setup.exe)" ] || continue
  osslsigncode remove-signature -in "$f" -out "$work/unsigned-$name" >/dev/null 2>&1 ||
    fail "$name: its signature could not be removed"
  cmp -s "$work/unsigned-$name" "$build/dist/$name" ||
    fail "$name without its signature differs from the unsigned $name"
done
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "the signed release's SHA256SUMS does not match"

# The uninstaller exists only once the installer has written it: a silent installation
# under Wine into a folder of this test.
installer=$(ls "$out"/PairwellEx-*-setup.exe)
installed=$work/installed
"$root/scripts/wine-run.sh" "$installer" /S "/D=Z:${installed//\//\\}" >"$work/install.txt" 2>&1 ||
  fail "the signed installer did not install: $(tail -n 3 "$work/install.txt")"
if [ -f "$installed/uninstall.exe" ]; then
  verify "$installed/uninstall.exe"
else
  fail "no uninstall.exe was installed"
fi
for f in "$installed"/PW*.dll "$installed"/*.exe; do verify "$f"; done

[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "signed release verified: $count files and the uninstaller"
