# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Windows program needs beside it: Qt's libraries, the platform and style plug-ins, and
# MinGW's run-time. One list serves both the install (and so the installer and the zip) and the
# build folder, so that the tests run with exactly what is shipped. Tests also need Qt Test and
# the offscreen platform, which are not shipped.

# MinGW's run-time libraries, where the compiler itself finds them.
set(mingw_runtime)
foreach(library libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${library} is")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND mingw_runtime "${path}")
endforeach()

set(shipped_libraries Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Concurrent)
set(shipped_platforms Qt6::QWindowsIntegrationPlugin)
set(shipped_styles Qt6::QWindowsVistaStylePlugin)

foreach(library ${shipped_libraries})
    install(IMPORTED_RUNTIME_ARTIFACTS ${library} RUNTIME DESTINATION .)
endforeach()
install(FILES ${mingw_runtime} DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS ${shipped_platforms} LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS ${shipped_styles} LIBRARY DESTINATION styles)
# Debian's MinGW run-time and a Qt built here carry their debugging information; a stripping
# install (CPack's, with CPACK_STRIP_FILES) leaves it out, as it does for the program's own.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE libraries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(library IN LISTS libraries)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${library}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

if(NOT BUILD_TESTING)
    return()
endif()
# The programs all land in the build folder's top (CMAKE_RUNTIME_OUTPUT_DIRECTORY), and so does
# their run-time.
set(folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set(libraries ${shipped_libraries} Qt6::Test)
set(platforms ${shipped_platforms} Qt6::QOffscreenIntegrationPlugin)
set(styles ${shipped_styles})
foreach(kind libraries platforms styles)
    list(TRANSFORM ${kind} REPLACE "(.+)" "$<TARGET_FILE:\\1>")
endforeach()
add_custom_target(windows_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/platforms ${folder}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${libraries} ${mingw_runtime} ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platforms} ${folder}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${styles} ${folder}/styles
    VERBATIM)
