# What `cmake --install` lays out, and the packages CPack makes of it. The
# layout follows GNUInstallDirs, so `--prefix` or DESTDIR put it anywhere.

set(OSTREVANE_HOMEPAGE_URL "https://ostrevane.example" CACHE STRING
  "Home page named by the metainfo and the package; the metainfo's screenshots are its screenshots/ folder (docs/screenshots)")
set(OSTREVANE_MAINTAINER "The Ostrevane developers <maintainers@ostrevane.example>" CACHE STRING
  "Maintainer named in the Debian package")

# The release date as a changelog writes it ("Wed, 30 Dec 2026 00:00:00 +0000");
# the weekday by Zeller's rule, since CMake formats only the current time.
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${OSTREVANE_RELEASE_DATE}")
set(_y ${CMAKE_MATCH_1})
math(EXPR _m "${CMAKE_MATCH_2}")
math(EXPR _d "${CMAKE_MATCH_3}")
set(_zm ${_m})
set(_zy ${_y})
if(_m LESS 3)
  math(EXPR _zm "${_m} + 12")
  math(EXPR _zy "${_y} - 1")
endif()
math(EXPR _wd "(${_d} + (13 * (${_zm} + 1)) / 5 + ${_zy} + ${_zy} / 4 - ${_zy} / 100 + ${_zy} / 400) % 7")
set(_wdays Sat Sun Mon Tue Wed Thu Fri)
list(GET _wdays ${_wd} _wday)
math(EXPR _mi "${_m} - 1")
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _months ${_mi} _mon)
set(OSTREVANE_RELEASE_RFC2822 "${_wday}, ${_d} ${_mon} ${_y} 00:00:00 +0000")

set(dist_out ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/ostrevane.desktop.in ${dist_out}/${OSTREVANE_APP_ID}.desktop @ONLY)
configure_file(dist/metainfo.xml.in ${dist_out}/${OSTREVANE_APP_ID}.metainfo.xml @ONLY)

# Manual pages and the changelog go in compressed, as Debian keeps them;
# -n keeps the time out of the file so a rebuild gives the same bytes.
set(compressed_outputs)
foreach(page ostrevane.6 ostrevane-sim.1 changelog)
  configure_file(dist/${page}.in ${dist_out}/${page} @ONLY)
  add_custom_command(OUTPUT ${dist_out}/${page}.gz
    COMMAND gzip -9nc ${dist_out}/${page} > ${dist_out}/${page}.gz
    DEPENDS ${dist_out}/${page} VERBATIM)
  list(APPEND compressed_outputs ${dist_out}/${page}.gz)
endforeach()
add_custom_target(ostrevane_compressed_docs ALL DEPENDS ${compressed_outputs})

install(TARGETS ostrevane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ostrevane-sim)
  install(TARGETS ostrevane-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The contact sheet is for reviewing the art; the game never reads it.
install(DIRECTORY assets DESTINATION ${OSTREVANE_INSTALL_DATADIR} PATTERN contact_sheet.png EXCLUDE)

install(FILES ${dist_out}/${OSTREVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist_out}/${OSTREVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(OSTREVANE_ICON_SIZES 16 24 32 48 64 128 256 512)
foreach(size ${OSTREVANE_ICON_SIZES})
  install(FILES dist/icons/${size}x${size}.png RENAME ${OSTREVANE_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES dist/icons/scalable.svg RENAME ${OSTREVANE_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${dist_out}/ostrevane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist_out}/ostrevane-sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE README.md docs/assets.md dist/copyright ${dist_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES dist/lintian/ostrevane DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# tools/package: `cpack` in a Release build makes both.
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME ostrevane)
set(CPACK_PACKAGE_VENDOR "The Ostrevane developers")
set(CPACK_PACKAGE_CONTACT "${OSTREVANE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "ostrevane-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sandbox of ore nations that grow, ally and go to war")
set(CPACK_PACKAGE_DESCRIPTION "Nations of seventeen ore factions grow cell by cell on a grid of land,
meet, ally, go to war, surrender and cede land, and travel between the
overworld, the nether and the end through portals. You shape the land, place
nations, stage events and, in play mode, command one nation yourself.
The interface is in Simplified Chinese.
.
Includes ostrevane-sim, which runs a world without a display.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OSTREVANE_HOMEPAGE_URL}")
# The Qt and C++ libraries come from dpkg-shlibdeps; what is only loaded at
# run time is named here: image plugins (WebP, TGA in custom events), the
# GStreamer elements that play the music (MP3) and the videos (Ogg/Theora),
# the fonts the interface is written in (CJK text, colour emoji), and Qt's SVG
# image plugin, which the linker drops from the binary's own needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-image-formats-plugins, gstreamer1.0-plugins-base, \
gstreamer1.0-plugins-good, fonts-noto-cjk, fonts-noto-color-emoji")
# Other video formats play through libav or are converted by ffmpeg first;
# Qt's own dialogs speak Chinese with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-libav, ffmpeg, qt6-translations-l10n")
include(CPack)
