cmake_minimum_required(VERSION 3.25)
# Every file a desktop and a package manager look for, at its place.
set(expected
  ${BINDIR}/ostrevane
  ${BINDIR}/ostrevane-sim
  ${DATADIR}/assets/factions/diamond.png
  ${DATADIR}/assets/audio/bgm/bgm_01.mp3
  ${DATADIR}/assets/audio/ui/click.wav
  ${SHARE}/applications/${APP_ID}.desktop
  ${SHARE}/metainfo/${APP_ID}.metainfo.xml
  ${SHARE}/icons/hicolor/scalable/apps/${APP_ID}.svg
  ${MANDIR}/man1/ostrevane-sim.1.gz
  ${MANDIR}/man6/ostrevane.6.gz
  ${DOCDIR}/LICENSE
  ${DOCDIR}/copyright
  ${DOCDIR}/assets.md
  ${DOCDIR}/changelog.gz)
foreach(size ${ICON_SIZES})
  list(APPEND expected ${SHARE}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

set(missing)
foreach(f ${expected})
  if(NOT EXISTS ${STAGE}/${f})
    list(APPEND missing ${f})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "missing from the install: ${missing}")
endif()
# The review sheet is not for players.
if(EXISTS ${STAGE}/${DATADIR}/assets/contact_sheet.png)
  message(FATAL_ERROR "the contact sheet was installed")
endif()
