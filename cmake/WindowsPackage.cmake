# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer (`cpack -G NSIS`, Debian's nsis package) and the portable zip
# (`cpack -G ZIP`), both voltmere-<version>-win64.
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Voltmere)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Voltmere)
set(CPACK_PACKAGE_EXECUTABLES voltmere Voltmere) # the Start-menu entry
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME Voltmere)
set(CPACK_NSIS_DISPLAY_NAME "Voltmere ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/windows/voltmere.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/windows/voltmere.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME voltmere.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "https://voltmere.example/")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# What follows holds backslashes and quotes for the installer's script, to be passed on as written.
set(CPACK_VERBATIM_VARIABLES ON)
# A board file opens in the program from Explorer, with the program's icon: for all users, or for
# the one who installs where the installer has no administrator's rights (SHCTX follows them). The
# uninstaller takes the extension back only while it is still ours.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  WriteRegStr SHCTX "Software\Classes\.voltmere" "" "Voltmere.Board"
  WriteRegStr SHCTX "Software\Classes\Voltmere.Board" "" "Voltmere board"
  WriteRegStr SHCTX "Software\Classes\Voltmere.Board\DefaultIcon" "" "$INSTDIR\voltmere.exe,0"
  WriteRegStr SHCTX "Software\Classes\Voltmere.Board\shell\open\command" "" '"$INSTDIR\voltmere.exe" "%1"'
]=])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  DeleteRegKey SHCTX "Software\Classes\Voltmere.Board"
  ReadRegStr $0 SHCTX "Software\Classes\.voltmere" ""
  StrCmp $0 "Voltmere.Board" 0 +2
  DeleteRegKey SHCTX "Software\Classes\.voltmere"
]=])
# A 64-bit installer for a 64-bit program: it installs into the 64-bit program files, and Wine
# without its 32-bit half runs it.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

# CPack's own installer script asks for an administrator always. Asking for the user's highest
# rights instead lets an administrator install for all users and anyone else for themselves,
# into their own programs folder rather than their documents. The script is CPack's, changed in
# those two places only, and found before CPack's own through CPACK_MODULE_PATH.
set(template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${template} script)
foreach(change "RequestExecutionLevel admin|RequestExecutionLevel highest"
               "$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@|$LOCALAPPDATA\\Programs\\@CPACK_PACKAGE_INSTALL_DIRECTORY@")
    string(REPLACE "|" ";" change "${change}")
    list(GET change 0 from)
    list(GET change 1 to)
    string(FIND "${script}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${template} has no '${from}': see whether a user can still install")
    endif()
    string(REPLACE "${from}" "${to}" script "${script}")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/nsis/NSIS.template.in "${script}")
set(CPACK_MODULE_PATH ${CMAKE_BINARY_DIR}/nsis ${CMAKE_MODULE_PATH})

# The zip has no licence page, so the licences go beside the program: the program's, and the
# LGPL that the Qt libraries beside it come under (Debian's copy of its text).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION . RENAME LICENSE-Qt-LGPL-3.0.txt)
