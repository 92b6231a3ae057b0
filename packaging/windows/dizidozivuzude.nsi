; SPDX-License-Identifier: MIT
; The Windows installer, built by the Windows build (cmake/WindowsInstaller.cmake) with Debian's
; makensis:
;   makensis -DEXE=path\to\dizidozivuzude.exe -DOUTFILE=setup.exe -DVERSION=1.5
;            -DINSTALLED_KB=414 [-DUNINSTALLER_COPY=path] dizidozivuzude.nsi
; INSTALLED_KB is the space the install takes, the program and the
; uninstaller together, in KiB rounded up: the folder page asks for it. The
; uninstaller is made by makensis too, so the build runs it twice: first
; with UNINSTALLER_COPY, where makensis leaves a copy of the uninstaller to
; be measured, then with the sum.
;
; One program file, a Start-menu entry with the program's icon and an entry
; in "Apps & features". Installs for the current user by default (into the
; user's program folder) or, with /AllUsers or the choice on the first page,
; for every user of the machine (into Program Files); /D=folder (last on the
; command line, as NSIS wants it) installs into that folder instead, in
; either mode. /S installs silently. The pages are in German on a German
; Windows and in English on any other.
;
; One install at a time: an install for the current user and one for every
; user would give two entries in "Apps & features" and two Start-menu
; entries. Where the other mode's install exists, the installer offers to
; remove it first (its own uninstaller, started as "Apps & features" starts
; it); silently, or when the user declines, it ends with exit code 3 and
; changes nothing.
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

!ifndef EXE | OUTFILE | VERSION | INSTALLED_KB
  !error "define EXE, OUTFILE, VERSION and INSTALLED_KB on the command line (packaging/windows/MakeInstaller.cmake does)"
!endif
!ifdef UNINSTALLER_COPY
  ; Only for the measuring build: a finalize command makes makensis keep the
  ; whole uninstaller in the installer, 47 KB more.
  !uninstfinalize 'cp "%1" "${UNINSTALLER_COPY}"' = 0
!endif

!define APP_NAME "Dizidozivuzude"
!define PUBLISHER "Tarvanel"
!define PROGRAM "dizidozivuzude.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_NAME}"
; Where each install mode remembers its folder, so that an update goes to
; the same place.
!define SETTINGS_KEY "Software\${APP_NAME}"
; Exit codes of runs that changed nothing: 1 is NSIS's own for a run the
; user cancelled; 2 where the program runs; 3 where the program is
; installed in the other mode.
!define EXIT_PROGRAM_RUNNING 2
!define EXIT_OTHER_MODE_INSTALLED 3

Name "${APP_NAME}"
OutFile "${OUTFILE}"
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user
; The program's name, not NSIS's, at the foot of every page.
BrandingText "${APP_NAME} ${VERSION}"

!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include nsDialogs.nsh

; The texts of the install-mode page come with the language files.
!define MULTIUSER_INSTALLMODEPAGE
; Cancel and Escape ask before they leave the installer. The uninstaller
; has changed nothing until its one question is answered.
!define MUI_ABORTWARNING
!define MUI_ICON "${__FILEDIR__}\..\..\app\icons\mainicon.ico"
!define MUI_UNICON "${__FILEDIR__}\..\..\app\icons\mainicon.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!include MUI2.nsh

Var Mode          ; "CurrentUser" or "AllUsers"
Var ModeGiven     ; 1 when the command line named the mode
Var DirGiven      ; the folder /D= named, or ""
Var IsAdmin       ; 1 when this process may write for every user
Var ModePage.AllUsers
Var Removed       ; 1 once the uninstall section has run to its end

Page custom ModePageShow ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; NSIS takes the language of the system's user interface where it is one of
; these, else the first: English.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString ProgramRunning ${LANG_ENGLISH} "${APP_NAME} is running. Please close it, then click $\"Retry$\"."
LangString ProgramRunning ${LANG_GERMAN} "${APP_NAME} läuft noch. Bitte beenden Sie das Programm und klicken Sie dann auf $\"Wiederholen$\"."
LangString ProgramStillRunning ${LANG_ENGLISH} "${APP_NAME} is running; nothing was changed."
LangString ProgramStillRunning ${LANG_GERMAN} "${APP_NAME} läuft noch; es wurde nichts geändert."
; $R1 is the folder of the install in the other mode.
LangString InstalledForAllUsers ${LANG_ENGLISH} "${APP_NAME} is already installed for all users of this computer:$\r$\n$R1$\r$\n$\r$\nBefore it can be installed just for you, that install has to be removed. Remove it now?"
LangString InstalledForAllUsers ${LANG_GERMAN} "${APP_NAME} ist bereits für alle Benutzer dieses Computers installiert:$\r$\n$R1$\r$\n$\r$\nVor einer Installation nur für Sie muss diese Installation entfernt werden. Jetzt entfernen?"
LangString InstalledForCurrentUser ${LANG_ENGLISH} "${APP_NAME} is already installed just for you:$\r$\n$R1$\r$\n$\r$\nBefore it can be installed for all users, that install has to be removed. Remove it now?"
LangString InstalledForCurrentUser ${LANG_GERMAN} "${APP_NAME} ist bereits nur für Sie installiert:$\r$\n$R1$\r$\n$\r$\nVor einer Installation für alle Benutzer muss diese Installation entfernt werden. Jetzt entfernen?"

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
  ; NSIS has put the folder that /D= named into $INSTDIR; there is no
  ; default folder, so an empty one means there was no /D=.
  StrCpy $DirGiven $INSTDIR
  Call SetRequiredSpace
  ; Per user, unless only a per-machine install exists already.
  StrCpy $Mode CurrentUser
  ReadRegStr $0 HKCU "${SETTINGS_KEY}" "InstallLocation"
  ReadRegStr $1 HKLM "${SETTINGS_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${AndIf} $1 != ""
    StrCpy $Mode AllUsers
  ${EndIf}
  Call ReadModeAndRights
  ; Chosen on the command line, or silent: no page will ask, so an install
  ; in the other mode is dealt with now, before the rights are asked for.
  ${If} $ModeGiven == 1
  ${OrIf} ${Silent}
    Call RemoveOtherMode
    ${If} $0 != 1
      SetErrorLevel ${EXIT_OTHER_MODE_INSTALLED}
      Quit
    ${EndIf}
  ${EndIf}
  ${If} $Mode == AllUsers
  ${AndIf} $IsAdmin == 0
    ${If} $ModeGiven == 1
    ${OrIf} ${Silent}
      Call ElevationArguments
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

; The elevated copy is told the folder too: NSIS takes /D= off the command
; line it hands on.
Function ElevationArguments
  StrCpy $1 ""
  ${If} $DirGiven != ""
    StrCpy $1 " /D=$DirGiven"
  ${EndIf}
FunctionEnd

Function SetInstallDirectory
  Call ApplyMode
  ${If} $DirGiven != ""
    StrCpy $INSTDIR $DirGiven
    Return
  ${EndIf}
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
  Call RemoveOtherMode
  ${If} $0 != 1
    Abort ; still installed in the other mode: stay on this page
  ${EndIf}
  ${If} $Mode == AllUsers
  ${AndIf} $IsAdmin == 0
    ; The rest of the wizard runs in the elevated copy.
    Call ElevationArguments
    Call RunElevated
    ${If} $0 == ""
      Abort ; prompt refused: stay on this page
    ${EndIf}
    SetErrorLevel $0
    Quit
  ${EndIf}
  Call SetInstallDirectory
FunctionEnd

; Where the program is installed in the mode that $Mode is not, the user is
; asked whether to remove that install, and its uninstaller runs as "Apps &
; features" would start it. Silent, nothing is removed. Sets $0 to 1 when
; no such install is left.
Function RemoveOtherMode
  ${If} $Mode == AllUsers
    ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "UninstallString"
    ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R2 "$(InstalledForCurrentUser)"
  ${Else}
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "UninstallString"
    ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R2 "$(InstalledForAllUsers)"
  ${EndIf}
  StrCpy $0 1
  ${If} $R0 == ""
    Return
  ${EndIf}
  StrCpy $0 0
  MessageBox MB_YESNO|MB_ICONQUESTION "$R2" /SD IDNO IDYES remove
  Return
  remove:
    ExecWait $R0
    ${If} $Mode == AllUsers
      ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "UninstallString"
    ${Else}
      ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "UninstallString"
    ${EndIf}
    ${If} $R0 != ""
      Return ; cancelled, or it could not remove the program
    ${EndIf}
    ; The uninstaller's own file goes a moment after it has ended; wait for
    ; it (up to ten seconds), so that nothing of the old install is left
    ; when this one writes, maybe into the same folder.
    ${For} $R3 1 40
      ${IfNot} ${FileExists} "$R1\${UNINSTALLER}"
        ${Break}
      ${EndIf}
      Sleep 250
    ${Next}
    StrCpy $0 1
FunctionEnd

Section "Install" SectionInstall
  Call CheckProgramNotRunning
  ${If} $0 == 1
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    Abort "$(ProgramStillRunning)"
  ${EndIf}
  ; An update into another folder (/D=, or chosen on the folder page) moves
  ; the install: no copy without an uninstall entry stays behind.
  ReadRegStr $R0 SHCTX "${SETTINGS_KEY}" "InstallLocation"
  ${If} $R0 != ""
  ${AndIf} $R0 != $INSTDIR
    StrCpy $R1 $INSTDIR
    StrCpy $INSTDIR $R0
    Call CheckProgramNotRunning
    StrCpy $INSTDIR $R1
    ${If} $0 == 1
      SetErrorLevel ${EXIT_PROGRAM_RUNNING}
      Abort "$(ProgramStillRunning)"
    ${EndIf}
    Delete "$R0\${PROGRAM}"
    Delete "$R0\${UNINSTALLER}"
    RMDir "$R0"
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
  ; In KiB, as "Apps & features" shows it: what the folder holds now,
  ; rounded up as the space the folder page asked for.
  ${GetSize} "$INSTDIR" "/S=0B /G=0" $0 $1 $2
  IntOp $0 $0 + 1023
  IntOp $0 $0 / 1024
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; NSIS would ask for the program alone: it counts the files a section packs,
; not the uninstaller the section writes.
Function SetRequiredSpace
  SectionSetSize ${SectionInstall} ${INSTALLED_KB}
FunctionEnd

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
