# The installed game and the release archive, end to end: install into a
# fresh prefix (and pack and unpack the TGZ), then start each copy from an
# unrelated folder, once by path and once through PATH, and check that it
# reads its own installed art and levels and can open a level.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DMODE=install|archive -P install_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)

if(MODE STREQUAL "install")
  set(prefix ${WORK_DIR}/prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc})")
  endif()
  foreach(f share/applications/blockwright.desktop share/icons/hicolor/256x256/apps/blockwright.png
            share/blockwright/assets/manifest.json share/blockwright/levels/a01.alv)
    if(NOT EXISTS ${prefix}/${f})
      message(FATAL_ERROR "the install lacks ${f}")
    endif()
  endforeach()
else()
  execute_process(COMMAND cpack -G TGZ -B ${WORK_DIR}/pack WORKING_DIRECTORY ${BUILD_DIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(GLOB archive ${WORK_DIR}/pack/blockwright-*.tar.gz)
  if(NOT rc EQUAL 0 OR NOT archive)
    message(FATAL_ERROR "cpack made no archive (${rc}): ${out}")
  endif()
  file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${archive} WORKING_DIRECTORY ${WORK_DIR}/unpacked
                  RESULT_VARIABLE rc)
  file(GLOB prefix LIST_DIRECTORIES true ${WORK_DIR}/unpacked/blockwright-*)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${prefix}/bin/blockwright)
    message(FATAL_ERROR "the archive holds no bin/blockwright")
  endif()
endif()
# The built-in fallbacks point into the build tree; hide nothing, but check
# that the copy names its own folders.
file(REAL_PATH ${prefix} prefix)

execute_process(COMMAND ${prefix}/bin/blockwright --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^blockwright [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version gave (${rc}) '${out}'")
endif()
execute_process(COMMAND ${prefix}/bin/blockwright --help OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "usage: blockwright" OR NOT out MATCHES "--version")
  message(FATAL_ERROR "--help gave (${rc}) '${out}'")
endif()

# Frame 40: the L key opens a01.alv through the (scripted) file dialog.
file(WRITE ${WORK_DIR}/open_level.txt "39 answer_file a01.alv\n40 key_down 76\n41 key_up 76\n")
foreach(how path PATH)
  if(how STREQUAL "path")
    set(cmd ${prefix}/bin/blockwright)
  else()
    set(cmd ${CMAKE_COMMAND} -E env PATH=${prefix}/bin:/usr/bin:/bin blockwright)
  endif()
  execute_process(COMMAND ${cmd} --headless --log --frames 150 --script ${WORK_DIR}/open_level.txt
                  WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "started by ${how}, the game failed (${rc}): ${out}")
  endif()
  foreach(line "assets: ${prefix}/share/blockwright/assets" "levels: ${prefix}/share/blockwright/levels" "LOADED")
    string(FIND "${out}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "started by ${how}, the log lacks '${line}':\n${out}")
    endif()
  endforeach()
endforeach()
message(STATUS "${MODE}: the copy in ${prefix} runs from any folder")
