# Encodes the rendered music tracks to Ogg Vorbis and points the catalogue at
# them: music is minutes long and the game streams it, so it ships
# compressed (a few MB instead of 69) and is decoded only while it plays.
# Short effects stay PCM. Run by the bw_sounds command after bw_soundgen:
#   cmake -DOGGENC=... -DASSET_DIR=... -DNAMES=a,b -P encode_music.cmake
set(catalogue ${ASSET_DIR}/sounds.json)
file(READ ${catalogue} text)
string(REPLACE "," ";" names "${NAMES}")
foreach(name ${names})
  set(wav ${ASSET_DIR}/sounds/${name}.wav)
  set(ogg ${ASSET_DIR}/sounds/${name}.ogg)
  execute_process(COMMAND ${OGGENC} --quiet --quality=${QUALITY} --output=${ogg} ${wav}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "oggenc could not encode ${wav}")
  endif()
  file(REMOVE ${wav})
  string(REPLACE "\"sounds/${name}.wav\"" "\"sounds/${name}.ogg\"" text "${text}")
endforeach()
file(WRITE ${catalogue} "${text}")
