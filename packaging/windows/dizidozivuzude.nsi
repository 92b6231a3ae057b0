; SPDX-License-Identifier: MIT
; The Windows installer, built by scripts/build-windows.sh with Debian's
; makensis:
;   makensis -DEXE=path\to\dizidozivuzude.exe -DOUTFILE=setup.exe -DVERSION=1.5 dizidozivuzude.nsi
;
; One program file, a Start-menu entry with the program's icon and an entry
; in "Apps & features". Installs for the current user by default (into the
; user's program folder) or, with /AllUsers or the choice on the first page,
; for every user of the machine (into Program Files). /S installs silently.
; The uninstaller removes exactly what the installer made: the two files,
; the folder, the shortcut and the registry keys.
;
; Rights: both run with the rights they are started with. Only the
; per-machine mode needs an administrator; where the process lacks those
; rights it starts itself again through the elevation prompt ("runas"),
; waits for that copy and ends with its exit code. A per-user install or
; uninstall never asks.
;
; A running program: its file cannot be replaced or deleted. Both notice it
; before they change anything, ask the user to close it and try again, and
; when silent (or told "Abbrechen") end with exit code 2, leaving
; everything as it was.
;
; A 64-bit installer: the machines the program is built on cannot run 32-bit
; programs, so neither could they test a 32-bit installer under Wine.
Unicode true
Target amd64-unicode

!ifndef EXE | OUTFILE | VERSION
  !error "define EXE, OUTFILE and VERSION on the command line (scripts/build-windows.sh does)"
!endif

!define APP_NAME "Dizidozivuzude"
!define PUBLISHER "Tarvanel"
!define PROGRAM "dizidozivuzude.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_NAME}"
; Where each install mode remembers its folder, so that an update goes to
; the same place.
!define SETTINGS_KEY "Software\${APP_NAME}"
; The exit code of a run that changed nothing because the program runs.
!define EXIT_PROGRAM_RUNNING 2

Name "${APP_NAME}"
OutFile "${OUTFILE}"
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include nsDialogs.nsh

; The German texts of the install-mode page come with the language file.
!define MULTIUSER_INSTALLMODEPAGE
!define MUI_ICON "${__FILEDIR__}\..\..\app\icons\mainicon.ico"
!define MUI_UNICON "${__FILEDIR__}\..\..\app\icons\mainicon.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!include MUI2.nsh

Var Mode          ; "CurrentUser" or "AllUsers"
Var ModeGiven     ; 1 when the command line named the mode
Var IsAdmin       ; 1 when this process may write for every user
Var ModePage.AllUsers
Var Removed       ; 1 once the uninstall section has run to its end

Page custom ModePageShow ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

LangString ProgramRunning ${LANG_GERMAN} "${APP_NAME} läuft noch. Bitte beenden Sie das Programm und klicken Sie dann auf $\"Wiederholen$\"."
LangString ProgramStillRunning ${LANG_GERMAN} "${APP_NAME} läuft noch; es wurde nichts geändert."

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${APP_NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "Freeware"

; ---------------------------------------------------------------------------
; Shared by installer and uninstaller (each gets its own copy, un. in front)

!macro ModeFunctions UN
  ; The mode from the command line, if it names one; the rights of this process.
  Function ${UN}ReadModeAndRights
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
    ${OrIf} $0 == "Power"
      StrCpy $IsAdmin 1
    ${Else}
      StrCpy $IsAdmin 0
    ${EndIf}
    StrCpy $ModeGiven 0
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/AllUsers" $0
    ${IfNot} ${Errors}
      StrCpy $Mode AllUsers
      StrCpy $ModeGiven 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $0
    ${IfNot} ${Errors}
      StrCpy $Mode CurrentUser
      StrCpy $ModeGiven 1
    ${EndIf}
  FunctionEnd

  ; Starts this program again through the elevation prompt, with the same
  ; arguments and the mode AllUsers, waits for it and leaves its exit code
  ; in $0 ("" where the user refused the prompt or it could not start).
  ; $1 holds arguments to add at the end.
  Function ${UN}RunElevated
    ${GetParameters} $R0
    StrCpy $R0 "$R0 /AllUsers$1"
    ; SHELLEXECUTEINFOW as 64-bit Windows lays it out (112 bytes), with
    ; SEE_MASK_NOCLOSEPROCESS so that the process can be waited for.
    System::Call '*(i 112, i 0x40, p $HWNDPARENT, w "runas", w "$EXEPATH", w "$R0", p 0, i ${SW_SHOWNORMAL}, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r2'
    System::Call 'shell32::ShellExecuteExW(p r2) i .r3'
    StrCpy $0 ""
    ${If} $3 <> 0
      System::Call '*$2(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r4)'
      ${If} $4 <> 0
        HideWindow
        System::Call 'kernel32::WaitForSingleObject(p r4, i -1)'
        System::Call 'kernel32::GetExitCodeProcess(p r4, *i .r0)'
        System::Call 'kernel32::CloseHandle(p r4)'
      ${EndIf}
    ${EndIf}
    System::Free $2
  FunctionEnd

  Function ${UN}ApplyMode
    ${If} $Mode == AllUsers
      SetShellVarContext all
    ${Else}
      SetShellVarContext current
    ${EndIf}
  FunctionEnd

  ; Whether the installed program runs: Windows (and Wine) refuse to open a
  ; running program's file for writing. Asks to close it until it is closed
  ; or the user gives up; silent, it does not wait. Sets $0 to 1 when the
  ; program still runs.
  Function ${UN}CheckProgramNotRunning
    StrCpy $0 0
    retry:
      IfFileExists "$INSTDIR\${PROGRAM}" 0 done
      ClearErrors
      FileOpen $1 "$INSTDIR\${PROGRAM}" a
      IfErrors running
      FileClose $1
      Goto done
    running:
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDRETRY retry
      StrCpy $0 1
    done:
  FunctionEnd
!macroend
!insertmacro ModeFunctions ""
!insertmacro ModeFunctions "un."

; ---------------------------------------------------------------------------
; Installer

Function .onInit
  ; Per user, unless only a per-machine install exists already.
  StrCpy $Mode CurrentUser
  ReadRegStr $0 HKCU "${SETTINGS_KEY}" "InstallLocation"
  ReadRegStr $1 HKLM "${SETTINGS_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${AndIf} $1 != ""
    StrCpy $Mode AllUsers
  ${EndIf}
  Call ReadModeAndRights
  ; Chosen on the command line, or silently kept from the earlier install:
  ; no page will ask, so the rights are asked for now.
  ${If} $Mode == AllUsers
  ${AndIf} $IsAdmin == 0
    ${If} $ModeGiven == 1
    ${OrIf} ${Silent}
      StrCpy $1 ""
      Call RunElevated
      ${If} $0 == ""
        SetErrorLevel 1
      ${Else}
        SetErrorLevel $0
      ${EndIf}
      Quit
    ${EndIf}
  ${EndIf}
  Call SetInstallDirectory
FunctionEnd

Function SetInstallDirectory
  Call ApplyMode
  ${If} $Mode == AllUsers
    StrCpy $INSTDIR "$PROGRAMFILES64\${APP_NAME}"
    ReadRegStr $0 HKLM "${SETTINGS_KEY}" "InstallLocation"
  ${Else}
    GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; FOLDERID_UserProgramFiles
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
    ${EndIf}
    StrCpy $INSTDIR "$INSTDIR\${APP_NAME}"
    ReadRegStr $0 HKCU "${SETTINGS_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

; The install mode, unless the command line named it.
Function ModePageShow
  ${If} $ModeGiven == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(MULTIUSER_TEXT_INSTALLMODE_TITLE)" "$(MULTIUSER_TEXT_INSTALLMODE_SUBTITLE)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 2u 100% 42u "$(MULTIUSER_INNERTEXT_INSTALLMODE_TOP)"
  Pop $0
  ${NSD_CreateRadioButton} 15u 50u -15u 10u "$(MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS)"
  Pop $ModePage.AllUsers
  ${NSD_CreateRadioButton} 15u 70u -15u 10u "$(MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER)"
  Pop $0
  ${If} $Mode == AllUsers
    ${NSD_Check} $ModePage.AllUsers
  ${Else}
    ${NSD_Check} $0
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModePage.AllUsers $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $Mode AllUsers
  ${Else}
    StrCpy $Mode CurrentUser
  ${EndIf}
  ${If} $Mode == AllUsers
  ${AndIf} $IsAdmin == 0
    ; The rest of the wizard runs in the elevated copy.
    StrCpy $1 ""
    Call RunElevated
    ${If} $0 == ""
      Abort ; prompt refused: stay on this page
    ${EndIf}
    SetErrorLevel $0
    Quit
  ${EndIf}
  Call SetInstallDirectory
FunctionEnd

Section "Install"
  Call CheckProgramNotRunning
  ${If} $0 == 1
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    Abort "$(ProgramStillRunning)"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "/oname=${PROGRAM}" "${EXE}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; SetShellVarContext (set by the install mode) makes $SMPROGRAMS and
  ; SHCTX the current user's or every user's.
  CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  WriteRegStr SHCTX "${SETTINGS_KEY}" "InstallLocation" "$INSTDIR"
  ; The uninstaller is told its mode, so that it cleans the same hive, and
  ; runs where it lies (_?=, always last): started so, it ends with its own
  ; exit code instead of handing over to a copy in the Temp folder.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" /$Mode _?=$INSTDIR'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /$Mode /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as "Apps & features" shows it: what the folder holds now.
  ${GetSize} "$INSTDIR" "/S=0K /G=0" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; ---------------------------------------------------------------------------
; Uninstaller

Function un.onInit
  StrCpy $Mode CurrentUser
  Call un.ReadModeAndRights
  ${If} $Mode == AllUsers
  ${AndIf} $IsAdmin == 0
    StrCpy $1 " _?=$INSTDIR"
    Call un.RunElevated
    ${If} $0 == ""
      SetErrorLevel 1
    ${Else}
      SetErrorLevel $0
    ${EndIf}
    Quit
  ${EndIf}
  Call un.ApplyMode
  Call un.CheckProgramNotRunning
  ${If} $0 == 1
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    Quit
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; Started again while the confirmation page was open?
  Call un.CheckProgramNotRunning
  ${If} $0 == 1
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    Abort "$(ProgramStillRunning)"
  ${EndIf}

  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  Delete "$INSTDIR\${PROGRAM}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${SETTINGS_KEY}"
  StrCpy $Removed 1
SectionEnd

; The uninstaller cannot delete its own file while it runs, nor the folder
; that holds it. A hidden command prompt does that once this process has
; ended (it tries once a second, for up to a minute), and takes the
; per-user program folder too where it is left empty.
Function un.onUninstSuccess
  ${If} $Removed != 1
    Return
  ${EndIf}
  StrCpy $0 ""
  ${If} $Mode == CurrentUser
    StrCpy $0 ' & rd "$LOCALAPPDATA\Programs" 2>nul'
  ${EndIf}
  StrCpy $1 "$INSTDIR\${UNINSTALLER}"
  SetOutPath "$TEMP" ; the prompt's working folder, so the program folder is free
  ExecShell "open" "$SYSDIR\cmd.exe" '/D /C for /L %i in (1,1,60) do @(ping -n 2 127.0.0.1 >nul & del /F /Q "$1" 2>nul & if not exist "$1" (rd "$INSTDIR" 2>nul$0 & exit))' SW_HIDE
FunctionEnd
