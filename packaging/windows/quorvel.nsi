; The Quorvel installer, built by packaging/windows/pack.sh with makensis from
; the install tree of a Windows build. pack.sh defines VERSION, VERSION_NUMBERS
; (four numbers), PUBLISHER, HOMEPAGE, ICON, FILES (the macros InstallFiles and
; UninstallFiles, written from that tree), ESTIMATED_SIZE (KiB) and OUTFILE.
;
; It installs for the current user by default, with no elevation prompt, into
; the user's own Programs folder; with /AllUsers, run as an administrator, for
; all users into Program Files. /S installs silently; /D=FOLDER, last on the
; command line, chooses the folder. Installing over an earlier version replaces
; it where it is; a folder that holds anything else is refused. Uninstalling
; removes what was installed and nothing else, and stays to be run again when
; a file cannot be removed.

Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Quorvel"
!define PROGRAM "quorvel.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"
!define SHORTCUT "$SMPROGRAMS\Quorvel.lnk"
!define ERROR_ELEVATION_REQUIRED 740
!define ERROR_DIR_NOT_EMPTY 145
!define ERROR_ACCESS_DENIED 5

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorvel"

VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveDirectoryPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!include "${FILES}"

; Ends the installer or the uninstaller with ERROR_ELEVATION_REQUIRED unless
; an administrator runs it. WHAT is the action for all users, ADVICE what to do.
!macro RequireAdministrator WHAT ADVICE
  UserInfo::GetAccountType
  Pop $R0
  ${If} $R0 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP "${WHAT} ${PRODUCT} for all users needs an administrator. ${ADVICE}" /SD IDOK
    SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
    Quit
  ${EndIf}
!macroend

; $R9 becomes empty when $INSTDIR may take the installation: it does not exist,
; holds nothing, or holds the earlier installation that is upgraded in place.
; Otherwise $R9 says why not: files the installer did not put there would be
; replaced by ours of the same name, and removed by the uninstaller.
Function CheckFolder
  StrCpy $R9 ""
  ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
  ${AndIf} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    Return
  ${EndIf}
  ClearErrors
  FindFirst $R1 $R2 "$INSTDIR\*"
  ${DoUntil} ${Errors}
    ${If} $R2 != "."
    ${AndIf} $R2 != ".."
      StrCpy $R9 "The folder $INSTDIR already holds files that are not of a ${PRODUCT} installation, such as $R2. Installing there could replace them, and uninstalling would remove them. Choose an empty folder or a new one."
      ${Break}
    ${EndIf}
    FindNext $R1 $R2
  ${Loop}
  FindClose $R1
FunctionEnd

; The wizard stays on its folder page until the folder may take the installation.
Function LeaveDirectoryPage
  Call CheckFolder
  ${If} $R9 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$R9"
    Abort
  ${EndIf}
FunctionEnd

Function .onInit
  ; $INSTDIR holds the folder of /D=, or else this default, read in the current
  ; user's context before it may change.
  StrCpy $0 "$LOCALAPPDATA\Programs\Quorvel"
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    !insertmacro RequireAdministrator "Installing" "Run the installer as administrator, or install ${PRODUCT} for yourself without /AllUsers."
    SetShellVarContext all
    ${If} $INSTDIR == $0
      StrCpy $INSTDIR "$PROGRAMFILES64\Quorvel"
      StrCpy $0 $INSTDIR
    ${EndIf}
  ${EndIf}
  ; An earlier installation of the same kind is upgraded where it is, unless /D= chose a folder.
  ReadRegStr $2 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $2 != ""
  ${AndIf} $INSTDIR == $0
    StrCpy $INSTDIR $2
  ${EndIf}
  ; Without the wizard's folder page the folder is checked here, before anything changes.
  ${If} ${Silent}
    Call CheckFolder
    ${If} $R9 != ""
      MessageBox MB_OK|MB_ICONSTOP "$R9" /SD IDOK
      SetErrorLevel ${ERROR_DIR_NOT_EMPTY}
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Section
  ; An earlier version in this folder first removes its own files with its own
  ; uninstaller, run in place, so that none of them stays behind.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
  ${AndIf} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    ExecWait '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR' $1
    ${If} $1 != 0
      MessageBox MB_OK|MB_ICONSTOP "The earlier ${PRODUCT} in $INSTDIR could not be removed: close ${PRODUCT} if it runs, then install again." /SD IDOK
      SetErrorLevel ${ERROR_ACCESS_DENIED}
      Abort
    ${EndIf}
  ${EndIf}

  SetOutPath "$INSTDIR"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  ; Installed for all users when the machine's entry names this folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    !insertmacro RequireAdministrator "Uninstalling" "Run the uninstaller as administrator."
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section Uninstall
  ; A file that cannot be removed (a running quorvel.exe, say) keeps the
  ; uninstaller, its entry and the shortcut, so that it can be run again.
  ClearErrors
  !insertmacro UninstallFiles
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Some of ${PRODUCT}'s files in $INSTDIR could not be removed. Close ${PRODUCT} if it runs, then uninstall it again." /SD IDOK
    SetErrorLevel ${ERROR_ACCESS_DENIED}
    Abort
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  ; The shortcut and the entry belong to this folder's installation only while
  ; no installation elsewhere has taken them over.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Delete "${SHORTCUT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
