; The Windows installer of izvestai: puts the staged program into Program Files, adds it to the
; Start menu and to "Apps and features", and gives the practice a configuration file to edit.
;
;   makensis -V2 -DVERSION=0.1 -DSTAGE=/abs/stage -DOUTFILE=/abs/izvestai-0.1-setup.exe izvestai.nsi
;
; STAGE holds the program as it is installed (izvestai.exe, izvestai-cli.exe, the DLLs, Qt's
; plugin folders, docs\, rovelplus.ini.example, izvestai.ico). Optional: -DPUBLISHER=...,
; -DURL_INFO=https://....
;
; Run with /S the installer asks nothing (for the practice's administrator); /D=FOLDER, last
; on the command line, installs elsewhere. The uninstaller (uninstall.exe in the program folder)
; also takes /S.
;
; The installer itself is a 64-bit program: izvestai runs on 64-bit Windows only, and a 64-bit
; installer sees the same Program Files and registry as the program.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true
ManifestSupportedOS all

!ifndef VERSION | STAGE | OUTFILE
  !error "define VERSION, STAGE and OUTFILE: makensis -DVERSION=0.1 -DSTAGE=/abs/stage -DOUTFILE=/abs/setup.exe"
!endif
!ifndef PUBLISHER
  !define PUBLISHER "izvestai"
!endif

!define PRODUCT "izvestai"
!define DISPLAY_NAME "Известаи — статистички обрасци"
!define MENU_FOLDER "Известаи"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; Where the program looks for the practice's server settings. The file is the practice's own:
; the installer writes it only when it is missing, and the uninstaller never removes it.
!define CONFIG_DIR "C:\rovelplus"
!define CONFIG_FILE "${CONFIG_DIR}\rovelplus.ini"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh

Name "Известаи ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An upgrade goes where the earlier version is, unless /D= names a folder. (A 64-bit installer
; reads the 64-bit registry here.)
InstallDirRegKey HKLM "${UNINST_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

; Version resource of the setup program: four numbers made from VERSION (0.1 -> 0.1.0.0).
!searchparse /noerrors "${VERSION}.0.0.0" "" VERSION_1 "." VERSION_2 "." VERSION_3 "."
VIProductVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.0"
VIFileVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.0"

!define MUI_ICON "${STAGE}\izvestai.ico"
!define MUI_UNICON "${STAGE}\izvestai.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\docs\uputstvo.html"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(ShowGuide)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Macedonian"

VIAddVersionKey /LANG=${LANG_MACEDONIAN} "ProductName" "${DISPLAY_NAME}"
VIAddVersionKey /LANG=${LANG_MACEDONIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_MACEDONIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_MACEDONIAN} "FileDescription" "Инсталација на ${DISPLAY_NAME}"
VIAddVersionKey /LANG=${LANG_MACEDONIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_MACEDONIAN} "LegalCopyright" "${PUBLISHER}"

LangString ShowGuide ${LANG_MACEDONIAN} "Отвори го упатството за корисникот"
LangString Needs64Bit ${LANG_MACEDONIAN} "Известаи работи само на 64-битен Windows."
LangString ProgramRunning ${LANG_MACEDONIAN} "Програмата Известаи е отворена ($0). Затворете ја, па кликнете „Повтори“."
LangString OldNotRemoved ${LANG_MACEDONIAN} "Претходната инсталација во $0 не може да се отстрани (излезен статус $1). Отстранете ја од „Апликации и функции“, па стартувајте ја инсталацијата повторно."
LangString ShortcutProgram ${LANG_MACEDONIAN} "Известаи"
LangString ShortcutGuide ${LANG_MACEDONIAN} "Упатство за Известаи"
LangString ShortcutProgramInfo ${LANG_MACEDONIAN} "Статистички обрасци за ординацијата"
LangString ConfigCreated ${LANG_MACEDONIAN} "Направена е датотеката со поставки ${CONFIG_FILE}: во неа впишете ја адресата на серверот."
LangString ConfigKept ${LANG_MACEDONIAN} "Датотеката со поставки ${CONFIG_FILE} постои и останува каква што е."

; The files the uninstaller removes, listed from STAGE when the installer is made: the
; uninstaller deletes exactly what was installed and then only empty folders, so nothing else
; in the program folder (or the folder itself, when someone installed straight into an existing
; one) is ever lost. Names in STAGE must not contain "$".
!tempfile STAGE_FILES
; makensis turns every backslash in a !system command into a slash, so the command has none:
; awk writes the backslashes of the Windows paths as character 92.
!define TO_WINDOWS_PATHS `awk '{ gsub("/", sprintf("%c", 92)) } 1'`
!define LIST_FILES `find . -type f | cut -c3- | LC_ALL=C sort`
!define LIST_FOLDERS `find . -mindepth 1 -type d | cut -c3- | LC_ALL=C sort -r`
!system `cd "${STAGE}" && { \
    ${LIST_FILES} | ${TO_WINDOWS_PATHS} | sed 's|.*|!insertmacro RemoveInstalledFile "&"|'; \
    ${LIST_FOLDERS} | ${TO_WINDOWS_PATHS} | sed 's|.*|!insertmacro RemoveInstalledFolder "&"|'; \
    } > "${STAGE_FILES}"` = 0

!macro RemoveInstalledFile NAME
  Delete "$INSTDIR\${NAME}"
!macroend
!macro RemoveInstalledFolder NAME
  RMDir "$INSTDIR\${NAME}"
!macroend

; Asks to close the program while izvestai.exe or izvestai-cli.exe in the folder on the stack is
; running: a running program cannot be replaced or deleted. Aborts when the user cancels, and
; at once in a silent run, where nobody can close it.
!macro DEFINE_WAIT_UNTIL_CLOSED PREFIX
  Function ${PREFIX}WaitUntilClosed
    Exch $R0
    Push $0
    Push $1
    Push $2
    retry:
    ${ForEach} $1 0 1 + 1
      ${If} $1 = 0
        StrCpy $0 "$R0\izvestai.exe"
      ${Else}
        StrCpy $0 "$R0\izvestai-cli.exe"
      ${EndIf}
      ${If} ${FileExists} $0
        ; Windows refuses to open a running program's file for writing.
        ClearErrors
        FileOpen $2 $0 a
        ${If} ${Errors}
          MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDRETRY retry
          DetailPrint "$(ProgramRunning)"
          SetErrorLevel 2
          Abort
        ${EndIf}
        FileClose $2
      ${EndIf}
    ${Next}
    Pop $2
    Pop $1
    Pop $0
    Pop $R0
  FunctionEnd
!macroend
!insertmacro DEFINE_WAIT_UNTIL_CLOSED ""
!insertmacro DEFINE_WAIT_UNTIL_CLOSED "un."

Function .onInit
  SetShellVarContext all
  ; Only when the installer is built for the 32-bit target does this test anything.
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "$(Needs64Bit)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

; An earlier installation is removed by its own uninstaller before anything is copied. It knows
; exactly which files it put where, so files that this version no longer ships go too, and
; when the earlier one was in another folder, just one installation remains. "_?=" runs the
; uninstaller in place, so that ExecWait waits for it (otherwise it copies itself to TEMP and
; returns at once); it cannot delete itself then, so that is done here. Settings, the register
; of forms and the configuration file are never touched by any uninstaller.
Function RemovePreviousInstallation
  ReadRegStr $0 HKLM "${UNINST_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIfNot} ${FileExists} "$0\uninstall.exe"
    Return
  ${EndIf}
  Push $0
  Call WaitUntilClosed
  DetailPrint "$0\uninstall.exe /S"
  ClearErrors
  ExecWait '"$0\uninstall.exe" /S _?=$0' $1
  ${If} ${Errors}
  ${OrIf} $1 <> 0
    MessageBox MB_OK|MB_ICONSTOP "$(OldNotRemoved)" /SD IDOK
    DetailPrint "$(OldNotRemoved)"
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "$0\uninstall.exe"
  RMDir "$0"
FunctionEnd

Section "-${PRODUCT}"
  SetRegView 64
  Call RemovePreviousInstallation
  Push $INSTDIR
  Call WaitUntilClosed

  SetOutPath "$INSTDIR"
  SetOverwrite on
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${MENU_FOLDER}"
  CreateShortcut "$SMPROGRAMS\${MENU_FOLDER}\$(ShortcutProgram).lnk" "$INSTDIR\izvestai.exe" "" \
      "$INSTDIR\izvestai.ico" 0 SW_SHOWNORMAL "" "$(ShortcutProgramInfo)"
  CreateShortcut "$SMPROGRAMS\${MENU_FOLDER}\$(ShortcutGuide).lnk" "$INSTDIR\docs\uputstvo.html"

  ; The configuration file is the practice's: written only when there is none, from the example.
  ${If} ${FileExists} "${CONFIG_FILE}"
    DetailPrint "$(ConfigKept)"
  ${Else}
    SetOutPath "${CONFIG_DIR}"
    SetOverwrite off
    File "/oname=rovelplus.ini" "${STAGE}/rovelplus.ini.example"
    SetOverwrite on
    SetOutPath "$INSTDIR"
    DetailPrint "$(ConfigCreated)"
  ${EndIf}

  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\izvestai.ico"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  !ifdef URL_INFO
    WriteRegStr HKLM "${UNINST_KEY}" "URLInfoAbout" "${URL_INFO}"
  !endif
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K /G=1" $0 $1 $2
  WriteRegDWORD HKLM "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

; Removes the program, its shortcuts and its entry in "Apps and features". What the practice
; made stays: the configuration file in C:\rovelplus and, in each user's %APPDATA%\izvestai,
; the register of forms made and the program's settings.
Section "Uninstall"
  Push $INSTDIR
  Call un.WaitUntilClosed

  !include "${STAGE_FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ; The shortcuts and the entry belong to the installation registered last; an uninstaller left
  ; in another folder leaves them to it.
  ReadRegStr $0 HKLM "${UNINST_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIf} $0 == $INSTDIR
    Delete "$SMPROGRAMS\${MENU_FOLDER}\$(ShortcutProgram).lnk"
    Delete "$SMPROGRAMS\${MENU_FOLDER}\$(ShortcutGuide).lnk"
    RMDir "$SMPROGRAMS\${MENU_FOLDER}"
    DeleteRegKey HKLM "${UNINST_KEY}"
  ${EndIf}
SectionEnd

!delfile "${STAGE_FILES}"
