# Installing and packaging: the program, its data, a desktop entry that starts
# it where the data went, icons, AppStream metadata, a manual page, the
# licences and changelog, and a Debian package made by CPack.

set(CHAOS_SUMMARY "${PROJECT_DESCRIPTION}")
set(CHAOS_DESCRIPTION "A point jumps halfway towards a randomly chosen corner of a polygon, again and
again, one pixel per jump, and a fractal appears. Chaos Game shows it happen in
one window driven with the mouse: Sierpinski's triangle from three or up to
ten placed points, five restricted games on a square and a pentagon, and a
game whose point must avoid a Mandelbrot set, with an explanation page and
animated credits.")
set(CHAOS_MAINTAINER "The chaos-game developers <chaos-game@users.noreply.invalid>"
    CACHE STRING "The package's maintainer, as Name <address>")

set(CHAOS_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}/chaos-game")

# The Exec key of a desktop entry: the program's path quoted, with the
# characters that quoting reserves escaped, then the escapes of every
# desktop-entry string (a backslash doubled) and of field codes (% doubled).
function(desktop_exec path out)
  string(REPLACE "\\" "\\\\" quoted "${path}")
  foreach(reserved "\"" "`" "$")
    string(REPLACE "${reserved}" "\\${reserved}" quoted "${quoted}")
  endforeach()
  string(REPLACE "\\" "\\\\" quoted "\"${quoted}\"")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

# A desktop-entry string value: backslashes doubled, a leading space kept.
function(desktop_string value out)
  string(REPLACE "\\" "\\\\" escaped "${value}")
  string(REGEX REPLACE "^ " "\\\\s" escaped "${escaped}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

desktop_exec("${CMAKE_INSTALL_FULL_BINDIR}/chaos-game" CHAOS_DESKTOP_EXEC)
desktop_string("${CHAOS_DATADIR}" CHAOS_DESKTOP_PATH)
# In the manual page a backslash is written \e and a leading dot would start a request.
string(REPLACE "\\" "\\e" CHAOS_DESKTOP_PATH_MAN "${CHAOS_DATADIR}")

set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/chaos-game.desktop.in ${generated}/${CHAOS_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/chaos-game.metainfo.xml.in ${generated}/${CHAOS_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/chaos-game.6.in ${generated}/chaos-game.6.configured @ONLY)
# The manual page's lists of rules, colourings, presets and keys are written
# from the program's tables at build time.
add_executable(write_man_page ${CMAKE_CURRENT_LIST_DIR}/write_man_page.cpp)
target_link_libraries(write_man_page PRIVATE chaos)
add_custom_command(OUTPUT ${generated}/chaos-game.6
  COMMAND write_man_page ${generated}/chaos-game.6.configured ${generated}/chaos-game.6
  DEPENDS write_man_page ${generated}/chaos-game.6.configured VERBATIM)

# The copyright file in Debian's machine-readable format, from the licence files.
function(copyright_licence file out)
  file(READ "${file}" text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()
copyright_licence(${PROJECT_SOURCE_DIR}/LICENSE mit)
copyright_licence(${PROJECT_SOURCE_DIR}/LICENSES/DejaVu.txt dejavu)
copyright_licence(${PROJECT_SOURCE_DIR}/LICENSES/DancingScript.txt dancing)
file(WRITE ${generated}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: chaos-game

Files: *
Copyright: 2026 The chaos-game developers
License: MIT
${mit}

Files: usr/bin/chaos-game
Copyright: 2026 The chaos-game developers
           2003 Bitstream, Inc. (glyphs of DejaVu Sans and DejaVu Sans Mono)
           2010 Pablo Impallari, Igino Marini (glyphs of Dancing Script)
License: MIT and Bitstream-Vera and OFL-1.1
 The program is MIT; the glyph table linked into it is rendered from the
 DejaVu and Dancing Script fonts, under the two licences below.

License: Bitstream-Vera
${dejavu}

License: OFL-1.1
${dancing}
")

find_program(GZIP gzip REQUIRED)
foreach(file changelog chaos-game.6)
  set(source ${generated}/${file})
  if(file STREQUAL "changelog")
    set(source ${CMAKE_CURRENT_LIST_DIR}/changelog)
  endif()
  # Best compression and no time stamp, so that the package is reproducible.
  add_custom_command(OUTPUT ${generated}/${file}.gz
    COMMAND ${GZIP} -9nc ${source} > ${generated}/${file}.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${generated}/${file}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS chaos-game RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/illuminatti.in data/nebunie.in DESTINATION ${CMAKE_INSTALL_DATADIR}/chaos-game)
install(FILES ${generated}/${CHAOS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${CHAOS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/chaos-game-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${CHAOS_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/chaos-game.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${CHAOS_APP_ID}.svg)
install(FILES ${generated}/chaos-game.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/copyright ${generated}/changelog.gz ${PROJECT_SOURCE_DIR}/docs/using.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME chaos-game)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CHAOS_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${CHAOS_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${CHAOS_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CHAOS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Title bars and close buttons on Wayland desktops that leave decorations to
# the application.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo")
include(CPack)
