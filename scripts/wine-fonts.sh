#!/usr/bin/env bash
# Gives a Wine prefix the fonts a Windows desktop has for the faces our programs name, so
# that fixed pixel layouts fit as designed and screenshots show what a person would see.
#   WINEPREFIX=... wine-fonts.sh
# - Marlett: the caption buttons' glyphs; without it the close box shows an "r". Wine's
#   own build (fonts-wine) is not loaded from its data folder by Debian's 32-bit Wine,
#   so it goes into the prefix, with Wine's Tahoma, the face Wine's "MS Shell Dlg" names.
# - Arial: Liberation Sans, metric-compatible (fonts-liberation).
# - Verdana: DejaVu Sans (fonts-dejavu-core), from Bitstream Vera; its advance widths
#   are within a few per cent of Verdana's, the closest of Debian's free faces.
# The stand-ins are registered as Wine's font replacements: a program asking for Arial or
# Verdana gets them under that name instead of Wine's general fallback.
set -eu
: "${WINEPREFIX:?set WINEPREFIX}"

# file in the prefix | registered name | where Debian puts it
fonts=(
  "marlett.ttf|Marlett (TrueType)|/usr/share/wine/fonts/marlett.ttf"
  "tahoma.ttf|Tahoma (TrueType)|/usr/share/wine/fonts/tahoma.ttf"
  "tahomabd.ttf|Tahoma Bold (TrueType)|/usr/share/wine/fonts/tahomabd.ttf"
  "LiberationSans-Regular.ttf|Liberation Sans (TrueType)|/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
  "LiberationSans-Bold.ttf|Liberation Sans Bold (TrueType)|/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
  "LiberationSans-Italic.ttf|Liberation Sans Italic (TrueType)|/usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf"
  "LiberationSans-BoldItalic.ttf|Liberation Sans Bold Italic (TrueType)|/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf"
  "DejaVuSans.ttf|DejaVu Sans (TrueType)|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "DejaVuSans-Bold.ttf|DejaVu Sans Bold (TrueType)|/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
)

# face a program names | face that stands in for it
replacements=(
  "Arial|Liberation Sans"
  "Verdana|DejaVu Sans"
)

dir=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$dir" "$WINEPREFIX/drive_c/windows/temp"
reg=$WINEPREFIX/drive_c/windows/temp/pw-fonts.reg
{
  echo 'REGEDIT4'
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]'
  for row in "${fonts[@]}"; do
    IFS='|' read -r file name source <<<"$row"
    [ -f "$source" ] || { echo "missing font $source (scripts/install-deps.sh installs it)" >&2; exit 1; }
    cp "$source" "$dir/$file"
    echo "\"$name\"=\"$file\""
  done
  echo
  echo '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
  for row in "${replacements[@]}"; do
    IFS='|' read -r face standin <<<"$row"
    echo "\"$face\"=\"$standin\""
  done
  echo
  # Text in its exact colour, as Windows draws small text: screenshots and pixel checks
  # compare colours.
  echo '[HKEY_CURRENT_USER\Control Panel\Desktop]'
  echo '"FontSmoothing"="0"'
} >"$reg"
wine regedit /S 'C:\windows\temp\pw-fonts.reg' >/dev/null 2>&1
# On a 64-bit Windows the product's 32-bit programs read the 32-bit view of HKLM: 32-bit
# regedit writes the same values there.
if [ -d "$WINEPREFIX/drive_c/windows/syswow64" ]; then
  wine 'C:\windows\syswow64\regedit.exe' /S 'C:\windows\temp\pw-fonts.reg' >/dev/null 2>&1
fi
rm -f "$reg"
