; The Windows installer: Zwirnel into Program Files\Zwirnel, a Start-menu entry for all users
; and an uninstaller that Windows lists under its installed programs. pack.sh passes VERSION,
; DIST (the folder whose files are installed), UNINSTALL_LIST (the commands that remove those
; files again, written from DIST) and OUTFILE. The program's own settings in the registry are
; never touched: they belong to the user, not to the installation.
Unicode true
Target amd64-unicode
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zwirnel"
!define UNINSTALLER "uninstall.exe"

Name "Zwirnel"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zwirnel"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma
BrandingText "Zwirnel ${VERSION}"

; No "start Zwirnel now" on the last page: started from here it would run with the
; installer's administrator rights and could delete what the user may not.
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Zwirnel"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "Q57"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Zwirnel installieren"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "© 2008 Q57. Alle Rechte vorbehalten."

; For all users: the Start-menu entry is theirs, as the folder in Program Files is. The
; installer is a 64-bit program itself, so the registry it writes is the 64-bit one.
Function .onInit
  SetShellVarContext all
FunctionEnd
Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Zwirnel" SectionProgram
  SetOutPath "$INSTDIR"
  File /r "${DIST}/*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\Zwirnel.lnk" "$INSTDIR\zwirnel.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zwirnel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Q57"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zwirnel.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionProgram} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there goes; a folder is removed only once it is empty, so files
; the user added to it stay, and so does the folder then. The install folder goes last: once
; it is gone, the uninstaller is done.
Section "Uninstall"
  Delete "$SMPROGRAMS\Zwirnel.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
SectionEnd
