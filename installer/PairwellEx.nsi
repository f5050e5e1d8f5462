; Pairwell Ex installer and uninstaller: per user, without administrator rights, into the
; user's own program folder, because the dispatchers write their settings, preferences and
; log beside themselves and HotSync's conduit registry that the product changes is the user's.
; Built by makensis with PW_VERSION, PW_VERSION4, PW_DIST, PW_ICON, PW_OUTFILE and
; PW_BUILD_INCLUDE defined;
; PW_SIGN, when defined, is the command that signs a finished program in place.
Unicode true
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "nsDialogs.nsh"
!addincludedir "${__FILEDIR__}"
; The shipped files and PWxReg's exit codes, as the build made them.
!include "${PW_BUILD_INCLUDE}"

!define PRODUCT "Pairwell Ex"
!define PUBLISHER "Pairwell"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\PairwellEx"
!define SAVED_FILE "saved-conduits.txt"
!define UNINSTALLER "uninstall.exe"
!define CONFIG_CLASS "UxFrame_Class"
; Exit codes of a silent run.
!define EXIT_CANNOT_WRITE 3
!define EXIT_PROGRAM_RUNNING 4
!define EXIT_FILES_LEFT 5
; PWxSetup's exit code when an application kept its previous conduit; the installer's too.
!define EXIT_SETUP_INCOMPLETE 2
!define SETUP_INCOMPLETE_TEXT "${PRODUCT} is installed, but HotSync's settings could not all be \
updated. Open ${PRODUCT} to review them."

; --- signing ------------------------------------------------------------------------------
; The uninstaller is signed before it is compressed into the installer, the installer once
; it is finished; a signing that fails fails the build.
!ifdef PW_SIGN
  !uninstfinalize '"${PW_SIGN}" "%1"' = 0
  !finalize '"${PW_SIGN}" "%1"' = 0
!endif

Name "${PRODUCT}"
OutFile "${PW_OUTFILE}"
RequestExecutionLevel user
; Drawn at the display's scale, not stretched blurred by Windows: per monitor (version 2)
; where Windows has it, which scales the wizard's dialogs itself, system-aware elsewhere.
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "${PRODUCT} ${PW_VERSION}"

VIProductVersion "${PW_VERSION4}"
VIFileVersion "${PW_VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${PW_VERSION4}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${PW_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=1033 "OriginalFilename" "PairwellEx-${PW_VERSION}-setup.exe"

!define MUI_ICON "${PW_ICON}"
!define MUI_UNICON "${PW_ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "This will install ${PRODUCT} ${PW_VERSION} for you.$\r$\n$\r$\n\
${PRODUCT} lets each of your handheld's Contacts, Calendar, Tasks and Notes synchronise with \
Palm Desktop, with Microsoft Outlook, or with both at each HotSync.$\r$\n$\r$\n\
No administrator rights are needed. Please close HotSync Manager before you continue."
!insertmacro MUI_PAGE_WELCOME
Page custom UpgradePageShow UpgradePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderPageOnUpgrade
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolderLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\pwlinkex.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT} now"
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\pwxhelp.chm"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show the help"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_COMPONENTSPAGE_TEXT_TOP "Your settings (corvane.ini), your sync modes (pwxuser.xml) and \
the activity log (pwlinkex.log) are kept unless you tick the box below."
!define MUI_COMPONENTSPAGE_TEXT_COMPLIST "Also remove:"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Var HotSyncFound
Var SetupIncomplete

!include "upgrade.nsh"

; --- installing ---------------------------------------------------------------------------

; A folder is usable when a file can be created in it (it is created when missing).
Function CheckFolder
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $0 "$INSTDIR\pwx-write-test.tmp" w
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "You cannot write to the folder$\r$\n$INSTDIR$\r$\n$\r$\n\
${PRODUCT} writes its settings and log beside itself. Please choose a folder of your own." /SD IDOK
    ${If} ${Silent}
      SetErrorLevel ${EXIT_CANNOT_WRITE}
      Quit
    ${EndIf}
    Abort
  ${EndIf}
  FileClose $0
  Delete "$INSTDIR\pwx-write-test.tmp"
FunctionEnd

Function CheckFolderLeave
  Call CheckFolder
FunctionEnd

; The finish page says so when the setup could not update every application, and then
; has "Start Pairwell Ex now" ticked: it asks the user to open the program.
Function FinishShow
  ${If} $SetupIncomplete == 1
    SendMessage $mui.FinishPage.Text ${WM_SETTEXT} 0 "STR:${SETUP_INCOMPLETE_TEXT}"
    SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_CHECKED} 0
  ${EndIf}
FunctionEnd

Function .onInit
  SetShellVarContext current
  Call CheckDowngrade
  ; The tool's own check: condmgr.dll found where the product will look for it.
  InitPluginsDir
  File "/oname=$PLUGINSDIR\PWxReg.exe" "${PW_DIST}/PWxReg.exe"
  nsExec::ExecToStack '"$PLUGINSDIR\PWxReg.exe" check'
  Pop $0
  Pop $1
  ${If} $0 == ${PWXREG_DONE}
    StrCpy $HotSyncFound 1
  ${Else}
    StrCpy $HotSyncFound 0
    MessageBox MB_YESNO|MB_ICONEXCLAMATION "HotSync was not found on this computer: Palm Desktop \
(4.1.2 or later) does not seem to be installed.$\r$\n$\r$\n\
${PRODUCT} can be installed now; its conduits are registered when you start it after \
installing Palm Desktop.$\r$\n$\r$\nInstall ${PRODUCT} anyway?" /SD IDYES IDYES +2
    Abort
  ${EndIf}
FunctionEnd

Section "-${PRODUCT}" SecMain
  SetShellVarContext current
  Call WaitForFilesFree
  ${If} ${Silent}
    Call CheckFolder
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; corvane.ini, pwxuser.xml and the saved registrations are the user's: never shipped, so
  ; an installation over an earlier one keeps them.
  !macro PW_SHIP NAME
    File "${PW_DIST}/${NAME}"
  !macroend
  !insertmacro PW_FOR_EACH_SHIPPED_FILE PW_SHIP
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\pwlinkex.exe" "" \
      "$INSTDIR\PWxSetup.exe" 0
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} Help.lnk" "$INSTDIR\pwxhelp.chm"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${PW_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\PWxSetup.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\pwxhelp.chm"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ${If} $HotSyncFound != 1
    DetailPrint "HotSync was not found: no conduit registration was saved or changed."
    Return
  ${EndIf}
  ; The registrations as they were before the first installation; a reinstallation keeps
  ; them, so the uninstaller still puts back what the user had before Pairwell Ex.
  ${If} ${FileExists} "$INSTDIR\${SAVED_FILE}"
    DetailPrint "Keeping the conduit registrations saved at the first installation."
  ${Else}
    DetailPrint "Saving HotSync's conduit registrations to ${SAVED_FILE}"
    nsExec::ExecToLog '"$INSTDIR\PWxReg.exe" save "$INSTDIR\${SAVED_FILE}"'
    Pop $0
    ${If} $0 != ${PWXREG_DONE}
      MessageBox MB_OK|MB_ICONEXCLAMATION "HotSync's conduit registrations could not be saved \
(error $0), so they are left as they are. Choose your sync targets in ${PRODUCT}." /SD IDOK
      Return
    ${EndIf}
  ${EndIf}
  ; A silent installation changes no registration: the configuration program's first start
  ; switches to the dispatchers. Over an earlier installation the registrations stay as the
  ; user left them, unless the user asked for the setup again.
  ${If} $RunSetup == 1
  ${AndIfNot} ${Silent}
    DetailPrint "Running the setup: choose the Outlook conduits and the sync target."
    ExecWait '"$INSTDIR\PWxSetup.exe" "PWSetup10" "install"' $0
    ${If} $0 == ${EXIT_SETUP_INCOMPLETE}
      StrCpy $SetupIncomplete 1
      DetailPrint "${SETUP_INCOMPLETE_TEXT}"
      SetErrorLevel ${EXIT_SETUP_INCOMPLETE}
    ${EndIf}
    ; The user has chosen in the setup dialog: the configuration program must not switch
    ; everything to the dispatchers again at its start.
    WriteINIStr "$INSTDIR\corvane.ini" "PWWOption" "FirstRun" "0"
  ${EndIf}
SectionEnd

; --- uninstalling -------------------------------------------------------------------------

Section "-un.${PRODUCT}" UnSecMain
  SetShellVarContext current
  ; Nothing may stay registered that points at a dispatcher about to be deleted.
  ; $1: what PWxReg said, one line per application.
  ${If} ${FileExists} "$INSTDIR\${SAVED_FILE}"
    DetailPrint "Putting back the conduit registrations saved at installation"
    nsExec::ExecToStack '"$INSTDIR\PWxReg.exe" restore "$INSTDIR\${SAVED_FILE}"'
    Pop $0
    Pop $1
    ${If} $0 == ${PWXREG_DAMAGED_FILE}
      DetailPrint "${SAVED_FILE} is damaged: registering Palm Desktop's own conduits instead"
      nsExec::ExecToStack '"$INSTDIR\PWxReg.exe" restore-palm-desktop'
      Pop $0
      Pop $1
    ${EndIf}
  ${Else}
    DetailPrint "No saved registrations: registering Palm Desktop's own conduits"
    nsExec::ExecToStack '"$INSTDIR\PWxReg.exe" restore-palm-desktop'
    Pop $0
    Pop $1
  ${EndIf}
  DetailPrint "$1"
  ; A registration still on a dispatcher keeps the files, the saved registrations and the
  ; uninstall entry, so that a second run can finish.
  ${If} $0 == ${PWXREG_INCOMPLETE}
    MessageBox MB_OK|MB_ICONEXCLAMATION "Some HotSync settings could not be put back:$\r$\n$\r$\n\
$1$\r$\n${PRODUCT} stays installed; run its uninstaller again to finish." /SD IDOK
    SetErrorLevel ${PWXREG_INCOMPLETE}
    Return
  ${EndIf}
  ${If} $0 == ${PWXREG_NO_COND_MGR}
    DetailPrint "HotSync was not found: no registration was changed."
  ${ElseIf} $0 != ${PWXREG_DONE}
    DetailPrint "Some registrations could not be put back (error $0)."
  ${EndIf}

  ; HotSync Manager holds a dispatcher open while it has one loaded.
  ${Do}
    Call un.RemoveProgramFiles
    ${If} $R8 == ""
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "These files are in use, most likely by \
HotSync Manager:$R8$\r$\n$\r$\nPlease close HotSync Manager (right-click its icon beside the \
clock, Exit), then choose Retry." /SD IDCANCEL IDRETRY +2
    ${Break}
  ${Loop}
  ${If} $R8 != ""
    DetailPrint "Could not remove:$R8"
    MessageBox MB_OK|MB_ICONEXCLAMATION "These files could not be removed:$R8$\r$\n$\r$\n\
Close HotSync Manager and run the uninstaller again to remove them. HotSync no longer uses \
them." /SD IDOK
    SetErrorLevel ${EXIT_FILES_LEFT}
    Return
  ${EndIf}

  Delete "$INSTDIR\${SAVED_FILE}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir /r "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.My settings, sync modes and activity log" UnSecUserFiles
  Delete "$INSTDIR\corvane.ini"
  Delete "$INSTDIR\pwxuser.xml"
  Delete "$INSTDIR\pwlinkex.log"
SectionEnd

Section "-un.Folder"
  ; Only an empty folder goes: the user's files, or what could not be removed, stay.
  RMDir "$INSTDIR"
SectionEnd

; Deletes the shipped files; $R8 lists those still there, one per line.
Function un.RemoveProgramFiles
  StrCpy $R8 ""
  !macro PW_REMOVE NAME
    Delete "$INSTDIR\${NAME}"
    ${If} ${FileExists} "$INSTDIR\${NAME}"
      StrCpy $R8 "$R8$\r$\n$INSTDIR\${NAME}"
    ${EndIf}
  !macroend
  !insertmacro PW_FOR_EACH_SHIPPED_FILE PW_REMOVE
FunctionEnd

Function un.onInit
  SetShellVarContext current
  FindWindow $0 "${CONFIG_CLASS}" "${PRODUCT}"
  ${If} $0 != 0
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is running. Please close it, then uninstall \
${PRODUCT} again." /SD IDOK
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    Quit
  ${EndIf}
FunctionEnd
