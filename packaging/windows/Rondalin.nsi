; The installer of Rondalin for Windows, built by scripts/build-windows.sh
; with makensis for each build:
;   makensis -INPUTCHARSET UTF8 -DBITS=64|32 -DVERSION=x.y.z -DSTAGE=<folder>
;            -DOUTFILE=<file> -DPICTURE_TIME_HIGH=<n> -DPICTURE_TIME_LOW=<n>
;            -DBACKGROUND_SIZE=<n> -DBALL_SIZE=<n> -DPADDLE_SIZE=<n> Rondalin.nsi
; PICTURE_TIME_* is the FILETIME of the files in STAGE, *_SIZE the sizes of
; its sample pictures in bytes.
; STAGE is the folder the zip is packed from; the installer puts the same
; files in the program folder, with a Start-menu shortcut, the entry of
; "Apps & features" and an uninstaller. /S installs and uninstalls without
; a word.

Unicode true
; The installer runs as a program of its build's kind: a 64-bit one writes
; the 64-bit program folder and registry, a 32-bit one those of 32-bit
; programs (Program Files (x86) on 64-bit Windows).
!if ${BITS} == 64
  Target amd64-unicode
  !define PROGRAM_FILES "$PROGRAMFILES64"
!else if ${BITS} == 32
  Target x86-unicode
  !define PROGRAM_FILES "$PROGRAMFILES32"
!else
  !error "BITS is 64 or 32, not ${BITS}"
!endif

!define NAME "Rondalin"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
!define UNINSTALLER "uninstall.exe"
!define ICON "${__FILEDIR__}\Rondalin.ico"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "${PROGRAM_FILES}\${NAME}"
; For every user: Program Files, the common Start menu and HKLM.
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${NAME}"
VIAddVersionKey /LANG=0 "CompanyName" "${NAME}"
VIAddVersionKey /LANG=0 "FileDescription" "${NAME} ${VERSION} (${BITS}-bit): installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The game speaks Polish; so do its installer and uninstaller.
!insertmacro MUI_LANGUAGE "Polish"

Section "Rondalin"
  SetShellVarContext all
  ; The program folder is the working folder of the shortcut (the Start
  ; menu takes $OUTDIR): the game reads its pictures from there.
  SetOutPath "$INSTDIR"
  File "${STAGE}\Rondalin.exe"
  File "${STAGE}\background.bmp"
  File "${STAGE}\ball.bmp"
  File "${STAGE}\paddle.bmp"
  File "${STAGE}\How-to-play.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\Rondalin.exe" "" "$INSTDIR\Rondalin.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Rondalin.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as "Apps & features" shows it: what the folder holds now.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes $R0, a sample picture the installer put in the program folder,
; unless the player changed it since (its time or size is no longer the
; shipped one): a picture of the player's is never deleted.
Function un.RemoveShippedPicture
  ClearErrors
  GetFileTime "$R0" $R2 $R3
  ${If} ${Errors}
    Return
  ${EndIf}
  FileOpen $R4 "$R0" r
  FileSeek $R4 0 END $R5
  FileClose $R4
  ${If} $R2 = ${PICTURE_TIME_HIGH}
  ${AndIf} $R3 = ${PICTURE_TIME_LOW}
  ${AndIf} $R5 = $R1
    Delete "$R0"
  ${EndIf}
FunctionEnd

!macro RemoveShippedPicture NAME SIZE
  StrCpy $R0 "$INSTDIR\${NAME}"
  StrCpy $R1 ${SIZE}
  Call un.RemoveShippedPicture
!macroend

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\Rondalin.exe"
  Delete "$INSTDIR\How-to-play.txt"
  Delete "$INSTDIR\LICENSE.txt"
  !insertmacro RemoveShippedPicture background.bmp ${BACKGROUND_SIZE}
  !insertmacro RemoveShippedPicture ball.bmp ${BALL_SIZE}
  !insertmacro RemoveShippedPicture paddle.bmp ${PADDLE_SIZE}
  Delete "$INSTDIR\${UNINSTALLER}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Only when empty: what the player put there stays, and is named.
  RMDir "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\*.*"
    MessageBox MB_OK|MB_ICONINFORMATION \
      "Folder $INSTDIR zawiera pliki, które nie pochodzą z instalatora (np. własne obrazki), więc został zachowany." \
      /SD IDOK
  ${EndIf}
SectionEnd
