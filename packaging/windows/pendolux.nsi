; The Windows installer: a per-user install, no administrator rights.
;   makensis -DVERSION=1.0 -DPROGRAM_DIR=... -DSKINS_DIR=... -DICON=... -DOUTFILE=... pendolux.nsi
; PROGRAM_DIR holds pendolux.exe, LIESMICH.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt, and
; pendolux-stats.exe when it was built; SKINS_DIR the skins that come with the program.
;   -DLICENSE=FILE adds a licence page showing FILE.
; The program is 64-bit, and so is its installer (Wine without 32-bit support runs it too).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define PRODUCT "Pendolux"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pendolux"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The program keeps its files in the per-user folder when it finds this beside itself.
!define MARKER "pendolux.installed"
; The gadget's tile; told that the session ends, the gadget saves and quits
; just as with "Beenden".
!define METER_CLASS "PendoluxMeter"
!define METER_TITLE "Pendolux"

Name "${PRODUCT}"
BrandingText " "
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
!ifdef LICENSE
  !insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!endif
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_COMPONENTSPAGE_TEXT_TOP "Ihre Summen, Einstellungen, das Protokoll und eigene Skins liegen in $LOCALAPPDATA\Pendolux und bleiben erhalten, wenn Sie sie nicht ausdrücklich mit entfernen."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Quits a running gadget the way "Beenden" does, so that it saves, and waits
; until its window is gone; a gadget that stays is reported and ends the setup.
!macro CLOSE_GADGET UN
Function ${UN}close_gadget
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${METER_CLASS}" "${METER_TITLE}"
    ${If} $0 == 0
      ; The process lets go of its program file a moment after its window.
      Sleep 500
      Return
    ${EndIf}
    ${If} $1 == 0
      DetailPrint "Pendolux wird beendet ..."
      SendMessage $0 ${WM_ENDSESSION} 1 0 /TIMEOUT=5000
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${LoopUntil} $1 > 100
  MessageBox MB_OK|MB_ICONSTOP "Pendolux läuft noch und ließ sich nicht beenden.$\r$\n$\r$\nBitte beenden Sie Pendolux über sein Symbol im Infobereich (Beenden) und starten Sie das Programm dann erneut." /SD IDOK
  Abort
FunctionEnd
!macroend
!insertmacro CLOSE_GADGET ""
!insertmacro CLOSE_GADGET "un."

; Removes the autostart value from one Run key when it starts this installation's program.
!macro REMOVE_RUN_VALUE ROOT
  ReadRegStr $0 ${ROOT} "${RUN_KEY}" "Pendolux"
  ${If} $0 == "$INSTDIR\pendolux.exe"
  ${OrIf} $0 == '"$INSTDIR\pendolux.exe"'
    ClearErrors
    DeleteRegValue ${ROOT} "${RUN_KEY}" "Pendolux"
    ${If} ${Errors}
      MessageBox MB_OK|MB_ICONEXCLAMATION "Der Autostart-Eintrag von Pendolux für alle Benutzer ließ sich ohne Administratorrechte nicht entfernen." /SD IDOK
    ${EndIf}
  ${EndIf}
!macroend

Section "Pendolux" SecProgram
  SectionIn RO
  Call close_gadget
  SetOutPath "$INSTDIR"
  File "${PROGRAM_DIR}\pendolux.exe"
  !if /FileExists "${PROGRAM_DIR}\LIESMICH.txt"
    File "${PROGRAM_DIR}\LIESMICH.txt"
  !endif
  !if /FileExists "${PROGRAM_DIR}\pendolux-stats.exe"
    File "${PROGRAM_DIR}\pendolux-stats.exe"
  !endif
  !if /FileExists "${PROGRAM_DIR}\LICENSE.txt"
    File "${PROGRAM_DIR}\LICENSE.txt"
  !endif
  File "${PROGRAM_DIR}\THIRD-PARTY-NOTICES.txt"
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
  ; A running gadget would keep its program file and start afresh without it
  ; (closed at the start already; one started since is closed here).
  Call un.close_gadget
  ; Its autostart entries would start nothing any more.
  !insertmacro REMOVE_RUN_VALUE HKCU
  !insertmacro REMOVE_RUN_VALUE HKLM
  Delete "$SMPROGRAMS\Pendolux\Pendolux.lnk"
  Delete "$SMPROGRAMS\Pendolux\Pendolux Statistik.lnk"
  RMDir "$SMPROGRAMS\Pendolux"
  Delete "$INSTDIR\pendolux.exe"
  Delete "$INSTDIR\pendolux-stats.exe"
  Delete "$INSTDIR\LIESMICH.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\${MARKER}"
  ; Only the installer's skins live here; the user's own are in the data folder.
  RMDir /r "$INSTDIR\skins"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Meine Daten löschen" UnSecData
  RMDir /r "$LOCALAPPDATA\Pendolux"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} "Das Programm, seine Skins, die Verknüpfungen im Startmenü und der Autostart-Eintrag."
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecData} "Auch Ihre Summen, Einstellungen, das Protokoll und eigene Skins in $LOCALAPPDATA\Pendolux löschen."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

; Silently the data stay unless asked for: uninstall.exe /S /DELETEDATA
Function un.onInit
  ; At once, so that the tile does not stand over the uninstaller's pages.
  Call un.close_gadget
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DELETEDATA" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSecData} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
