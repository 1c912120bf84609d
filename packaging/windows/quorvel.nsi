; The Quorvel installer, built by packaging/windows/pack.sh with makensis from
; the install tree of a Windows build. pack.sh defines VERSION, VERSION_NUMBERS
; (four numbers), PUBLISHER, HOMEPAGE, ICON, FILES (the macros InstallFiles and
; ForEachFile and LONGEST_FILE_NAME, written from that tree), ESTIMATED_SIZE
; (KiB) and OUTFILE.
;
; It installs for the current user by default, with no elevation prompt, into
; the user's own Programs folder; with /AllUsers, run as an administrator, for
; all users into Program Files. /S installs silently; /D=FOLDER, last on the
; command line, chooses the folder, which must be a full path on a drive of
; this computer. Installing over an earlier version replaces it where it is; a
; folder that holds anything else is refused. Uninstalling removes all that was
; installed and nothing else, or, when a file cannot be removed, nothing at all.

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

; The exit codes, Windows' error codes of the same meaning, all below 256 so
; that a program under Wine, whose exit status has 8 bits, sees them too.
!define ERROR_ACCESS_DENIED 5          ; a file could not be removed; nothing was changed
!define ERROR_INVALID_DRIVE 15         ; /D= names a drive that does not exist
!define ERROR_INVALID_NAME 123         ; /D= holds a name that Windows does not allow
!define ERROR_DIR_NOT_ROOT 144         ; /D= names a drive's root
!define ERROR_DIR_NOT_EMPTY 145        ; the folder holds files of its own
!define ERROR_BAD_PATHNAME 161         ; /D= is no full path on a drive of this computer
!define ERROR_ALREADY_EXISTS 183       ; /D=, or a folder on its way, is a file
!define ERROR_FILENAME_EXCED_RANGE 206 ; /D= is too long
!define ERROR_ELEVATION_REQUIRED 740   ; /AllUsers without an administrator

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorvel"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; Short lines, broken by hand: a font wider than the one the page was laid out
; for (Wine's, when its own fonts are missing) cuts off the end of long ones.
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will install ${PRODUCT} ${VERSION} into this folder.$\r$\nTo choose another, click Browse, or type its full path.$\r$\nClick Install to start."
; The folder typed is checked when the page is left, with a message, rather
; than by a greyed-out Install button that says nothing.
!define MUI_DIRECTORYPAGE_VERIFYONLEAVE
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveDirectoryPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} ${VERSION} will be removed from this folder.$\r$\nClick Uninstall to start."
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "Folder:"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!include "${FILES}"

; The longest folder whose files all have paths within MAX_PATH (259 characters).
!define /math MAX_FOLDER_LENGTH 258 - ${LONGEST_FILE_NAME}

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

; "given" when the command line holds /D=.
Var FolderGiven

; ---- All files or none --------------------------------------------------------
;
; An installation's files are removed all together or not at all. Each is first
; taken for this process alone, opened with the rights to write and to delete it
; and shared with nobody, which fails while a program runs from it or any
; program has it open; to be removed, it is also marked to be deleted when its
; handle closes. Only when every file is taken are the handles closed, which
; deletes them all at once; otherwise the marks are taken back before the
; handles close, and every file stays as it was.

!define GENERIC_WRITE_AND_DELETE 0x40010000
!define OPEN_EXISTING 3
!define FILE_DISPOSITION_INFO 4 ; the class of SetFileInformationByHandle
!define ERROR_FILE_NOT_FOUND 2
!define ERROR_PATH_NOT_FOUND 3
!define ERROR_SHARING_VIOLATION 32
!define FORMAT_SYSTEM_MESSAGE 0x1200 ; FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS

; Takes the file NAME with the function TakeFile of the installer (UN empty)
; or of the uninstaller (UN "un."), unless a file before it could not be taken.
!macro TakeNamedFile UN NAME
  ${If} $R9 == ""
    StrCpy $R6 "${NAME}"
    Call ${UN}TakeFile
  ${EndIf}
!macroend

; Sets NAME in $R9 if the file NAME is there (ForEachFile hands it UN too).
!macro FindRemaining UN NAME
  ${If} ${FileExists} "$INSTDIR\${NAME}"
    StrCpy $R9 "${NAME}"
  ${EndIf}
!macroend

!macro FileTaking UN
; Takes the file $INSTDIR\$R6: its handle goes on the stack, counted in $R7,
; marked for deletion when $R5 is "delete". A file that is not there is
; nothing to take. One that cannot be taken is named in $R9, its system error
; in $R8. With $R4 "wait" a file in use is tried again for up to 5 seconds:
; the uninstaller that started this copy of itself may not have ended yet.
Function ${UN}TakeFile
  StrCpy $2 0
  ${Do}
    System::Call 'kernel32::CreateFileW(w "$INSTDIR\$R6", i ${GENERIC_WRITE_AND_DELETE}, i 0, p 0, i ${OPEN_EXISTING}, i 0, p 0) p .r0 ?e'
    Pop $1
    ${If} $0 != -1
    ${OrIf} $R4 != "wait"
    ${OrIf} $1 != ${ERROR_SHARING_VIOLATION}
    ${OrIf} $2 >= 50
      ${ExitDo}
    ${EndIf}
    Sleep 100
    IntOp $2 $2 + 1
  ${Loop}
  ${If} $0 == -1
    ${If} $1 != ${ERROR_FILE_NOT_FOUND}
    ${AndIf} $1 != ${ERROR_PATH_NOT_FOUND}
      StrCpy $R9 $R6
      StrCpy $R8 $1
    ${EndIf}
    Return
  ${EndIf}
  Push $0
  IntOp $R7 $R7 + 1
  ${If} $R5 == "delete"
    System::Call 'kernel32::SetFileInformationByHandle(p r0, i ${FILE_DISPOSITION_INFO}, *i 1, i 4) i .r2 ?e'
    Pop $1
    ${If} $2 == 0
      StrCpy $R9 $R6
      StrCpy $R8 $1
    ${EndIf}
  ${EndIf}
FunctionEnd

; Takes every file of the installation and, when $R2 names it, the uninstaller,
; then lets go of them all. With $R5 "delete", and every one taken, letting go
; deletes them; otherwise every file stays, and $R9 names the first that could
; not be taken, $R3 says why.
Function ${UN}TakeAllFiles
  StrCpy $R7 0
  StrCpy $R9 ""
  StrCpy $R4 ""
  !insertmacro ForEachFile TakeNamedFile "${UN}"
  ${If} $R2 != ""
    StrCpy $R4 "wait"
    !insertmacro TakeNamedFile "${UN}" $R2
  ${EndIf}
  ${DoWhile} $R7 > 0
    Pop $0
    ${If} $R9 != ""
    ${AndIf} $R5 == "delete"
      System::Call 'kernel32::SetFileInformationByHandle(p r0, i ${FILE_DISPOSITION_INFO}, *i 0, i 4)'
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    IntOp $R7 $R7 - 1
  ${Loop}
  ${If} $R9 != ""
    System::Call 'kernel32::FormatMessageW(i ${FORMAT_SYSTEM_MESSAGE}, p 0, i R8, i 0, w .R3, i ${NSIS_MAX_STRLEN}, p 0) i .r0'
    ${If} $0 == 0
      StrCpy $R3 "Windows error $R8."
    ${EndIf}
  ${EndIf}
FunctionEnd
!macroend
!insertmacro FileTaking ""
!insertmacro FileTaking "un."

; ---- The folder ---------------------------------------------------------------

; $R1 becomes the code of the character $4.
Function CharacterCode
  Push $0
  System::Call '*(&w2 r4) p .r0'
  System::Call '*$0(&i2 .R1)'
  System::Free $0
  Pop $0
FunctionEnd

; $R9 becomes empty when the one name $5 of a path may name a folder;
; otherwise it says why not. $6 is the path up to it, for the message.
Function CheckName
  StrCpy $R9 ""
  ${If} $5 == ""
    StrCpy $R9 "$6 holds an empty name (two backslashes in a row)."
    Return
  ${EndIf}
  StrCpy $4 $5 1 -1
  ${If} $4 == "."
  ${OrIf} $4 == " "
    StrCpy $R9 "The name $\"$5$\" ends in a dot or a space, which Windows does not allow."
    Return
  ${EndIf}
  StrCpy $7 0
  StrCpy $8 ""
  ${Do}
    StrCpy $4 $5 1 $7
    ${IfThen} $4 == "" ${|} ${ExitDo} ${|}
    ${If} $4 == "."
    ${AndIf} $8 == ""
      StrCpy $8 $7
    ${EndIf}
    Call CharacterCode
    ${If} $R1 < 32
      StrCpy $R9 "The name $\"$5$\" holds a control character, which Windows does not allow."
      Return
    ${EndIf}
    ${If} $4 == "<"
    ${OrIf} $4 == ">"
    ${OrIf} $4 == ":"
    ${OrIf} $4 == '"'
    ${OrIf} $4 == "|"
    ${OrIf} $4 == "?"
    ${OrIf} $4 == "*"
      StrCpy $R9 "The name $\"$5$\" holds the character $4. Names of folders may not hold any of < > : $\" | ? *."
      Return
    ${EndIf}
    IntOp $7 $7 + 1
  ${Loop}
  ; Windows' device names, also with an extension, name no file or folder.
  ${If} $8 == ""
    StrCpy $8 $7
  ${EndIf}
  StrCpy $4 $5 $8
  ${If} $4 == "CON"
  ${OrIf} $4 == "PRN"
  ${OrIf} $4 == "AUX"
  ${OrIf} $4 == "NUL"
    StrCpy $R9 "$\"$5$\" is the name of a device in Windows, not of a folder."
    Return
  ${EndIf}
  StrCpy $7 $4 3
  StrCpy $8 $4 "" 3
  StrLen $R1 $8
  ${If} $7 == "COM"
  ${OrIf} $7 == "LPT"
    ${If} $R1 == 1
    ${AndIf} $8 >= 1
      StrCpy $R9 "$\"$5$\" is the name of a device in Windows, not of a folder."
    ${EndIf}
  ${EndIf}
FunctionEnd

; Checks the folder $R0 that /D= or the folder page names, as it was typed.
; $R0 comes back as the path to install into: slashes as backslashes, without
; a backslash at its end. $R9 becomes empty when it is the full path, on a
; drive of this computer, of a folder that can be made there; otherwise it
; says why not, and $R8 holds the exit code for /S.
Function CheckFolderName
  StrCpy $R9 ""
  StrCpy $1 ""
  StrCpy $3 0
  ${Do}
    StrCpy $4 $R0 1 $3
    ${IfThen} $4 == "" ${|} ${ExitDo} ${|}
    ${IfThen} $4 == "/" ${|} StrCpy $4 "\" ${|}
    StrCpy $1 "$1$4"
    IntOp $3 $3 + 1
  ${Loop}
  ${Do}
    StrCpy $4 $1 1 -1
    ${IfThen} $4 != "\" ${|} ${ExitDo} ${|}
    StrCpy $1 $1 -1
  ${Loop}
  StrCpy $R0 $1

  StrCpy $2 $R0 2
  StrCpy $3 $R0 1 2
  StrCpy $4 $R0 1
  Call CharacterCode
  ; The drive letter, in upper case.
  ${If} $R1 >= 97
    IntOp $R1 $R1 - 32
  ${EndIf}
  StrCpy $8 $R0 1 1
  ${If} $2 == "\\"
    StrCpy $R9 "$R0 is a network folder. Choose a folder on a drive of this computer, such as C:\Programs\${PRODUCT}."
    StrCpy $R8 ${ERROR_BAD_PATHNAME}
    Return
  ${EndIf}
  ${If} $R0 != $2
  ${AndIf} $3 != "\"
    ; After its drive, such as C:Programs.
    StrCpy $8 ""
  ${EndIf}
  ${If} $R1 < 65
  ${OrIf} $R1 > 90
  ${OrIf} $8 != ":"
    StrCpy $R9 "$\"$R0$\" is not a full path. Give the whole path of the folder, with its drive, such as C:\Programs\${PRODUCT}."
    StrCpy $R8 ${ERROR_BAD_PATHNAME}
    Return
  ${EndIf}
  System::Call 'kernel32::GetDriveTypeW(w "$2\") i .r5'
  ${If} $5 <= 1
    StrCpy $R9 "There is no drive $2 on this computer. Choose a folder on one of its drives."
    StrCpy $R8 ${ERROR_INVALID_DRIVE}
    Return
  ${EndIf}
  ${If} $5 == 4
    StrCpy $R9 "$2 is a network drive. Choose a folder on a drive of this computer."
    StrCpy $R8 ${ERROR_BAD_PATHNAME}
    Return
  ${EndIf}
  ${If} $R0 == $2
    StrCpy $R9 "$2\ is the root of a drive, which holds the drive's own files. Choose a folder on it, such as $2\${PRODUCT}."
    StrCpy $R8 ${ERROR_DIR_NOT_ROOT}
    Return
  ${EndIf}
  StrLen $4 $R0
  ${If} $4 > ${MAX_FOLDER_LENGTH}
    StrCpy $R9 "$R0 is too long: a folder's path may have at most ${MAX_FOLDER_LENGTH} characters, so that the paths of its files fit Windows' limit."
    StrCpy $R8 ${ERROR_FILENAME_EXCED_RANGE}
    Return
  ${EndIf}

  ; Each name on the way, and each folder up to it that is there already.
  StrCpy $6 $2
  StrCpy $3 3
  StrCpy $5 ""
  ${Do}
    StrCpy $4 $R0 1 $3
    ${If} $4 == "\"
    ${OrIf} $4 == ""
      Push $4
      Push $3
      Call CheckName
      Pop $3
      Pop $4
      ${If} $R9 != ""
        StrCpy $R8 ${ERROR_INVALID_NAME}
        Return
      ${EndIf}
      StrCpy $6 "$6\$5"
      ${If} ${FileExists} "$6"
      ${AndIfNot} ${FileExists} "$6\*"
        StrCpy $R9 "$6 is a file, not a folder. Choose another folder."
        StrCpy $R8 ${ERROR_ALREADY_EXISTS}
        Return
      ${EndIf}
      ${IfThen} $4 == "" ${|} ${ExitDo} ${|}
      StrCpy $5 ""
    ${Else}
      StrCpy $5 "$5$4"
    ${EndIf}
    IntOp $3 $3 + 1
  ${Loop}
FunctionEnd

; $R0 becomes the folder that /D= names, as typed, and $R1 "given", or both
; empty without /D=. NSIS itself takes it out of the command line and drops
; what it does not take, so the command line is read from Windows.
Function FolderOption
  System::Call 'kernel32::GetCommandLineW() w .r0'
  StrCpy $R0 ""
  StrCpy $R1 ""
  StrCpy $3 0
  ${Do}
    StrCpy $4 $0 4 $3
    ${IfThen} $4 == "" ${|} ${ExitDo} ${|}
    ${If} $4 S== " /D="
      IntOp $3 $3 + 4
      StrCpy $R0 $0 "" $3
      StrCpy $R1 "given"
      ${ExitDo}
    ${EndIf}
    IntOp $3 $3 + 1
  ${Loop}
FunctionEnd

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

; The wizard stays on its folder page until the folder typed there may take
; the installation.
Function LeaveDirectoryPage
  System::Call 'user32::GetWindowTextW(p $mui.DirectoryPage.Directory, w .R0, i ${NSIS_MAX_STRLEN})'
  Call CheckFolderName
  ${If} $R9 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$R9"
    Abort
  ${EndIf}
  StrCpy $INSTDIR $R0
  Call CheckFolder
  ${If} $R9 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$R9"
    Abort
  ${EndIf}
FunctionEnd

Function .onInit
  Call FolderOption
  StrCpy $FolderGiven $R1
  ${If} $FolderGiven != ""
    Call CheckFolderName
    ${If} $R9 != ""
    ${AndIf} ${Silent}
      MessageBox MB_OK|MB_ICONSTOP "$R9" /SD IDOK
      SetErrorLevel $R8
      Quit
    ${EndIf}
    ; The wizard shows it on its folder page, which refuses it with the reason.
    StrCpy $INSTDIR $R0
  ${EndIf}
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    !insertmacro RequireAdministrator "Installing" "Run the installer as administrator, or install ${PRODUCT} for yourself without /AllUsers."
    SetShellVarContext all
    ${If} $FolderGiven == ""
      StrCpy $INSTDIR "$PROGRAMFILES64\Quorvel"
    ${EndIf}
  ${EndIf}
  ; An earlier installation of the same kind is upgraded where it is, unless /D= chose a folder.
  ReadRegStr $2 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $2 != ""
  ${AndIf} $FolderGiven == ""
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
  ; uninstaller, run in place, so that none of them stays behind. Before it
  ; runs, every file that the upgrade replaces, and the uninstaller, must be
  ; free: an uninstaller older than this one may stop part-way.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
  ${AndIf} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    retry:
    StrCpy $R5 ""
    StrCpy $R2 "${UNINSTALLER}"
    Call TakeAllFiles
    ${If} $R9 != ""
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "The earlier ${PRODUCT} in $INSTDIR cannot be replaced: its file $R9 cannot be removed. $R3$\r$\nNothing was changed.$\r$\n$\r$\nClose ${PRODUCT}, and any program that has this file open, then click Retry." /SD IDCANCEL IDRETRY retry
      SetErrorLevel ${ERROR_ACCESS_DENIED}
      Abort
    ${EndIf}
    ExecWait '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR' $1
    ${If} $1 != 0
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "The earlier ${PRODUCT} in $INSTDIR could not be removed (its uninstaller ended with $1): a file of it is in use.$\r$\n$\r$\nClose ${PRODUCT}, then click Retry." /SD IDCANCEL IDRETRY retry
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
  ; All of the files or none: while one cannot be removed (a running
  ; quorvel.exe, say), every file, the entry and the shortcut stay as they
  ; were. The uninstaller removes itself with them unless it runs in place
  ; (_?=), as an upgrade runs it, which then writes the new one over it.
  ${If} $EXEDIR == $INSTDIR
    StrCpy $R2 ""
  ${Else}
    StrCpy $R2 "${UNINSTALLER}"
  ${EndIf}
  retry:
  StrCpy $R5 "delete"
  Call un.TakeAllFiles
  ${If} $R9 != ""
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} cannot be removed from $INSTDIR: its file $R9 cannot be removed. $R3$\r$\nNothing was changed: ${PRODUCT} is installed as before.$\r$\n$\r$\nClose ${PRODUCT}, and any program that has this file open, then click Retry." /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${ERROR_ACCESS_DENIED}
    Abort
  ${EndIf}
  ; Closing the handles deleted the files; should the file system have kept
  ; one, the entry stays to uninstall again.
  !insertmacro ForEachFile FindRemaining "un."
  ${If} $R9 != ""
    MessageBox MB_OK|MB_ICONSTOP "Some of ${PRODUCT}'s files in $INSTDIR could not be removed, such as $R9. Uninstall ${PRODUCT} again." /SD IDOK
    SetErrorLevel ${ERROR_ACCESS_DENIED}
    Abort
  ${EndIf}
  RMDir "$INSTDIR"
  ; The shortcut and the entry belong to this folder's installation only while
  ; no installation elsewhere has taken them over.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Delete "${SHORTCUT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
