; The installer of KRVN-IE for Windows, made on Linux by Debian's makensis. The build passes
; VERSION (the project's), STAGING (the folder of the files it installs), OUTFILE and ICON:
;   makensis -DVERSION=0.3.0.0 -DSTAGING=... -DOUTFILE=...-setup.exe -DICON=krvn-ie.ico krvn-ie.nsi
;
; Started by a user, it installs for that user alone, into the user's programs folder, and needs
; no administrator; started as an administrator, it installs for every user, into Program Files.
; /CURRENTUSER asks for the first whoever starts it. /S installs without a window, /D=FOLDER
; (last on the line) names the folder. Both forms register the same keys, under HKCU or HKLM:
;   Software\Microsoft\Windows\CurrentVersion\Uninstall\KRVN-IE   the entry in Apps
;   Software\Classes\Applications\krvn-ie.exe                     Explorer's "Open with"
;   Software\Classes\.txt\OpenWithList\krvn-ie.exe                lists it for .txt files
; and the uninstaller removes every file and key the installer made, nothing else: not the
; settings and the journal of unsaved values that the editor keeps in the user's own folder.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include FileFunc.nsh
!include LogicLib.nsh
!include MUI2.nsh

!define PRODUCT "KRVN-IE"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KRVN-IE"
!define APPLICATION_KEY "Software\Classes\Applications\krvn-ie.exe"
!define OPEN_WITH_KEY "Software\Classes\.txt\OpenWithList\krvn-ie.exe"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "CompanyName" "Korvane"
VIAddVersionKey "LegalCopyright" "Copyright 2026 Korvane"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\krvn-ie.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/CURRENTUSER" $1
    ${If} ${Errors}
        UserInfo::GetAccountType
        Pop $1
    ${Else}
        StrCpy $1 "User"
    ${EndIf}
    ${If} $1 == "Admin"
        SetShellVarContext all
        StrCpy $2 "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
        SetShellVarContext current
        StrCpy $2 "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
    ; /D= has set the folder already.
    ${If} $INSTDIR == ""
        StrCpy $INSTDIR $2
    ${EndIf}
FunctionEnd

Section "${PRODUCT}, the editor" SectionEditor
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "${STAGING}\krvn-ie.exe"
    File "${STAGING}\README.md"
    File "${STAGING}\copyright.txt"
    File "${STAGING}\dejavu-fonts-licence.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\krvn-ie.exe"

    ; "Open with" offers the editor for .txt files; the default program stays as it was.
    WriteRegStr SHCTX "${APPLICATION_KEY}" "FriendlyAppName" "${PRODUCT}"
    WriteRegStr SHCTX "${APPLICATION_KEY}\DefaultIcon" "" '"$INSTDIR\krvn-ie.exe",0'
    WriteRegStr SHCTX "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\krvn-ie.exe" "%1"'
    WriteRegStr SHCTX "${APPLICATION_KEY}\SupportedTypes" ".txt" ""
    WriteRegStr SHCTX "${OPEN_WITH_KEY}" "" ""

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Korvane"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\krvn-ie.exe",0'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "krvn-rules, the command-line companion" SectionCommandLine
    SetOutPath "$INSTDIR"
    File "${STAGING}\krvn-rules.exe"
SectionEnd

; Once the files are in place, the size Apps shows.
Section "-Size"
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The uninstaller's folder is the one installed; the key in HKLM that names it tells an install
; for every user from one for the user alone.
Function un.onInit
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${APPLICATION_KEY}"
    DeleteRegKey SHCTX "${OPEN_WITH_KEY}"
    ; The keys above them only where nothing else is in them (Windows made them, or another
    ; program has put its own there).
    DeleteRegKey /ifempty SHCTX "Software\Classes\.txt\OpenWithList"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.txt"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    Delete "$INSTDIR\krvn-ie.exe"
    Delete "$INSTDIR\krvn-rules.exe"
    Delete "$INSTDIR\README.md"
    Delete "$INSTDIR\copyright.txt"
    Delete "$INSTDIR\dejavu-fonts-licence.txt"
    Delete "$INSTDIR\uninstall.exe"
    ; Last, and only when empty: a file of the user's in the folder stays, and with it the folder.
    RMDir "$INSTDIR"
SectionEnd
