; SPDX-FileCopyrightText: 2026 The Tavrel authors
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer: the program's folder for the user who runs it, in that user's own
; programs folder, with a Start-menu entry and an uninstaller that Windows' "Installed apps"
; lists. No administrator is asked for: nothing is written outside the user's own folders and
; registry. `/S` installs and uninstalls silently; `/D=FOLDER`, last on the line, installs
; elsewhere.
;
; Made by data/windows/dist.sh, which defines VERSION, HOMEPAGE, ICON, SIZE_KB, OUTFILE and
; FILES: the folder's files written out one by one, so that the uninstaller removes exactly what
; was installed, and never a file of the user's that happens to lie in the same folder.

Unicode true
; The 64-bit stub: the program is 64-bit, and wine64 runs it alone.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
BrandingText "Tavrel ${VERSION}"

!include MUI2.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel"

Name "Tavrel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tavrel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey ProductName "Tavrel"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey FileDescription "Tavrel ${VERSION} setup"
VIAddVersionKey CompanyName "The Tavrel authors"
VIAddVersionKey LegalCopyright "2026 The Tavrel authors, GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tavrel.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

Section
    !insertmacro TavrelInstallFiles
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tavrel.lnk" "$INSTDIR\tavrel.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "Tavrel"
    WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "The Tavrel authors"
    WriteRegStr HKCU "${UNINSTALL_KEY}" URLInfoAbout "${HOMEPAGE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\tavrel.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" EstimatedSize ${SIZE_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
SectionEnd

Section Uninstall
    Delete "$SMPROGRAMS\Tavrel.lnk"
    !insertmacro TavrelRemoveFiles
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
