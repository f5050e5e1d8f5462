#!/usr/bin/env bash
# Signs one Windows program or library in place with Authenticode (SHA-256), with the
# certificate that sign-dist.sh checked:
#   sign-file.sh FILE
# Environment: PW_SIGN_PKCS12 (the PKCS#12 file), PW_SIGN_PASSWORD_FILE (its password, read
# by osslsigncode from the file, never on a command line), PW_SIGN_TIMESTAMP (an RFC 3161
# time-stamp server, optional). makensis runs it on the uninstaller and on the installer.
set -eu
file=$1
: "${PW_SIGN_PKCS12:?}" "${PW_SIGN_PASSWORD_FILE:?}"
stamp=()
[ -n "${PW_SIGN_TIMESTAMP:-}" ] && stamp=(-ts "$PW_SIGN_TIMESTAMP")
signed="$file.signing"
rm -f "$signed"
if ! osslsigncode sign -pkcs12 "$PW_SIGN_PKCS12" -readpass "$PW_SIGN_PASSWORD_FILE" \
    -n "Pairwell Ex" -h sha256 "${stamp[@]}" -in "$file" -out "$signed" >/dev/null 2>"$signed.err"; then
  echo "dist: signing $(basename "$file") failed: $(grep -v '^$' "$signed.err" | tail -n 1)" >&2
  rm -f "$signed" "$signed.err"
  exit 1
fi
rm -f "$signed.err"
chmod --reference="$file" "$signed"
mv -f "$signed" "$file"
