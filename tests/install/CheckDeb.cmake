cmake_minimum_required(VERSION 3.25)
# Builds the Debian package from this build and reads it back: its name, what
# it depends on and where it puts the game.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${OUT}
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${log}")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${OUT}/ostrevane_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${OUT}/*.deb)
  message(FATAL_ERROR "expected ${deb}, cpack made: ${made}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${deb}")
endif()
string(REGEX REPLACE "\\([^)]*\\)" "" names "${depends}")
string(REGEX REPLACE "[ \n]" "" names "${names}")
string(REPLACE "," ";" names "${names}")
foreach(need libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6multimediawidgets6 libqt6svg6
             qt6-image-formats-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
             fonts-noto-cjk fonts-noto-color-emoji)
  if(NOT need IN_LIST names)
    message(FATAL_ERROR "Depends lacks ${need}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents)
foreach(path ./usr/bin/ostrevane ./usr/bin/ostrevane-sim ./usr/share/ostrevane/assets/factions/diamond.png
             ./usr/share/applications/${APP_ID}.desktop ./usr/share/doc/ostrevane/copyright)
  string(FIND "${contents}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}")
  endif()
endforeach()
