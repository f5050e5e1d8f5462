; Installing over an earlier installation: the version check before anything is done, the
; page that offers the setup again, and the wait for files that HotSync Manager holds.
; Included by PairwellEx.nsi after its defines; uses LogicLib, WordFunc, nsDialogs and the
; build's list of shipped files.

; A silent run that refused (a downgrade, files in use) ends with this exit code.
!define EXIT_REFUSED 2

Var InstalledVersion  ; DisplayVersion of the installation found, "" when there is none
Var Upgrading         ; 1 when the folder holds an installation: it is updated in place
Var RunSetup          ; 1 when the setup dialog runs: a first installation, or asked for
Var RunSetupBox

; An older installer over a newer installation asks first; silent, it refuses and changes
; nothing.
Function CheckDowngrade
  ReadRegStr $InstalledVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $InstalledVersion == ""
    Return
  ${EndIf}
  ${VersionCompare} "$InstalledVersion" "${PW_VERSION}" $0
  ${If} $0 != 1
    Return
  ${EndIf}
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "${PRODUCT} $InstalledVersion is installed, \
a newer version than this one (${PW_VERSION}).$\r$\n$\r$\nReplace it with the older version \
${PW_VERSION}? Your settings and sync modes are kept." /SD IDNO IDYES downgrade
  SetErrorLevel ${EXIT_REFUSED}
  Quit
  downgrade:
FunctionEnd

; The folder (the earlier installation's, or the one given with /D) holds an installation
; already: it is updated there, in place of the folder page. The files are replaced, and the
; user's choices (settings, sync modes, the conduit registrations made since) are kept unless
; the user asks for the setup again.
Function UpgradePageShow
  ${IfNot} ${FileExists} "$INSTDIR\pwlinkex.exe"
    StrCpy $Upgrading 0
    StrCpy $RunSetup 1
    Abort
  ${EndIf}
  StrCpy $Upgrading 1
  StrCpy $RunSetup 0
  StrCpy $0 "An earlier version"
  ${If} $InstalledVersion != ""
    StrCpy $0 "Version $InstalledVersion"
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Update ${PRODUCT}" \
      "Update the installed ${PRODUCT} to version ${PW_VERSION}."
  nsDialogs::Create 1018
  Pop $1
  ${NSD_CreateLabel} 0 0 100% 52u "$0 of ${PRODUCT} is installed in$\r$\n$INSTDIR$\r$\n$\r$\n\
Its programs are replaced by those of version ${PW_VERSION}. Your settings, your sync modes, the \
activity log and the sync targets you chose are kept."
  Pop $1
  ${NSD_CreateCheckbox} 0 62u 100% 12u "&Run the setup again: choose one sync target for all \
four applications"
  Pop $RunSetupBox
  ; The installation starts from this page: the folder page is skipped.
  GetDlgItem $1 $HWNDPARENT 1
  SendMessage $1 ${WM_SETTEXT} 0 "STR:$(^InstallBtn)"
  nsDialogs::Show
FunctionEnd

Function SkipFolderPageOnUpgrade
  ${If} $Upgrading == 1
    Abort
  ${EndIf}
FunctionEnd

Function UpgradePageLeave
  ${NSD_GetState} $RunSetupBox $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $RunSetup 1
  ${Else}
    StrCpy $RunSetup 0
  ${EndIf}
FunctionEnd

; Lists in $R8, one per line, the installed files that cannot be written now (HotSync
; Manager holds a dispatcher it has loaded; a running program holds its file).
Function ListFilesInUse
  StrCpy $R8 ""
  !macro PW_CHECK_FREE NAME
    ${If} ${FileExists} "$INSTDIR\${NAME}"
      ClearErrors
      FileOpen $R9 "$INSTDIR\${NAME}" a
      ${If} ${Errors}
        StrCpy $R8 "$R8$\r$\n$INSTDIR\${NAME}"
      ${Else}
        FileClose $R9
      ${EndIf}
    ${EndIf}
  !macroend
  !insertmacro PW_FOR_EACH_SHIPPED_FILE PW_CHECK_FREE
  !insertmacro PW_CHECK_FREE "${UNINSTALLER}"
FunctionEnd

; Nothing is replaced until every installed file can be: File would replace some and skip
; the others. Asks the user to close HotSync Manager and retries, as the uninstaller does;
; a refusal (silent: at once) ends the installation with nothing changed.
Function WaitForFilesFree
  ${Do}
    Call ListFilesInUse
    ${If} $R8 == ""
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "These files are in use, most likely by \
HotSync Manager:$R8$\r$\n$\r$\nPlease close HotSync Manager (right-click its icon beside the \
clock, Exit), then choose Retry." /SD IDCANCEL IDRETRY retry
    ${Break}
    retry:
  ${Loop}
  DetailPrint "Nothing was changed: these files are in use:$R8"
  SetErrorLevel ${EXIT_REFUSED}
  ${If} ${Silent}
    Quit
  ${EndIf}
  Abort
FunctionEnd
