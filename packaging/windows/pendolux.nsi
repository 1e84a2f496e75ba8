; The Windows installer: a per-user install, no administrator rights.
;   makensis -DVERSION=1.0 -DPROGRAM_DIR=... -DSKINS_DIR=... -DICON=... -DOUTFILE=... pendolux.nsi
; PROGRAM_DIR holds pendolux.exe and LIESMICH.txt, and pendolux-stats.exe when
; it was built; SKINS_DIR the skins that come with the program.
; The program is 64-bit, and so is its installer (Wine without 32-bit support runs it too).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Pendolux"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pendolux"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The program keeps its files in the per-user folder when it finds this beside itself.
!define MARKER "pendolux.installed"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Pendolux"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "FileDescription" "Pendolux Setup"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Pendolux developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\pendolux.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Pendolux jetzt starten"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_COMPONENTSPAGE_TEXT_TOP "Ihre Summen, Einstellungen, das Protokoll und eigene Skins liegen in $LOCALAPPDATA\Pendolux und bleiben erhalten, wenn Sie sie nicht ausdrücklich mit entfernen."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Pendolux" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${PROGRAM_DIR}\pendolux.exe"
  !if /FileExists "${PROGRAM_DIR}\LIESMICH.txt"
    File "${PROGRAM_DIR}\LIESMICH.txt"
  !endif
  !if /FileExists "${PROGRAM_DIR}\pendolux-stats.exe"
    File "${PROGRAM_DIR}\pendolux-stats.exe"
  !endif
  SetOutPath "$INSTDIR\skins"
  File "${SKINS_DIR}\*.pxk"
  SetOutPath "$INSTDIR"
  FileOpen $0 "$INSTDIR\${MARKER}" w
  FileWrite $0 "Installiert von Pendolux Setup ${VERSION}; die Dateien liegen in $LOCALAPPDATA\Pendolux.$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Pendolux"
  CreateShortcut "$SMPROGRAMS\Pendolux\Pendolux.lnk" "$INSTDIR\pendolux.exe" "" "$INSTDIR\pendolux.exe" 0 \
    SW_SHOWNORMAL "" "Mausstrecke, Mausklicks und Tastenanschläge messen"
  !if /FileExists "${PROGRAM_DIR}\pendolux-stats.exe"
    CreateShortcut "$SMPROGRAMS\Pendolux\Pendolux Statistik.lnk" "$INSTDIR\pendolux-stats.exe" "report --open" \
      "$INSTDIR\pendolux.exe" 0 SW_SHOWMINIMIZED "" "Bericht über Mausstrecke, Mausklicks und Tastenanschläge"
  !endif

  ; Settings > Apps lists it for this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Pendolux developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pendolux.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "un.Pendolux" UnSecProgram
  SectionIn RO
  ; Its autostart entry would start nothing any more.
  ReadRegStr $0 HKCU "${RUN_KEY}" "Pendolux"
  ${If} $0 == "$INSTDIR\pendolux.exe"
    DeleteRegValue HKCU "${RUN_KEY}" "Pendolux"
  ${EndIf}
  Delete "$SMPROGRAMS\Pendolux\Pendolux.lnk"
  Delete "$SMPROGRAMS\Pendolux\Pendolux Statistik.lnk"
  RMDir "$SMPROGRAMS\Pendolux"
  Delete "$INSTDIR\pendolux.exe"
  Delete "$INSTDIR\pendolux-stats.exe"
  Delete "$INSTDIR\LIESMICH.txt"
  Delete "$INSTDIR\${MARKER}"
  ; Only the installer's skins live here; the user's own are in the data folder.
  RMDir /r "$INSTDIR\skins"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Meine Daten (Summen, Einstellungen, Protokoll, eigene Skins) ebenfalls löschen" UnSecData
  RMDir /r "$LOCALAPPDATA\Pendolux"
SectionEnd

; Silently the data stay unless asked for: uninstall.exe /S /DELETEDATA
Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DELETEDATA" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSecData} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
