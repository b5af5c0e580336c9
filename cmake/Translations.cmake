# The interface's English. Chinese is the source and needs nothing; the
# English is compiled from translations/ostrevane_en.ts and embedded in the
# core library as :/i18n/ostrevane_en.qm, so the game, the tests and an
# installed package all have it without a file to install.
#
# `cmake --build <dir> --target update_translations` rescans every source
# folder into the .ts (no source locations, so moving a line never changes
# the file; texts gone from the code leave it). The suite's translations
# test fails while the .ts is behind the code or has an unfinished message.
file(GLOB_RECURSE OSTREVANE_TRANSLATED_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(OSTREVANE_LUPDATE_OPTIONS -locations none -no-obsolete -silent)
qt_add_translations(ostrevane_core
  TS_FILES ${CMAKE_SOURCE_DIR}/translations/ostrevane_en.ts
  SOURCES ${OSTREVANE_TRANSLATED_SOURCES}
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src
  LUPDATE_OPTIONS ${OSTREVANE_LUPDATE_OPTIONS}
  RESOURCE_PREFIX /i18n)
