# Installing the game and packing release archives.
#
#   cmake --install build --prefix ~/.local     (or /usr/local, as root)
#   cd build && cpack                            (blockwright-<version>-Linux.tar.gz)
#
# Layout under the prefix: bin/blockwright; share/blockwright/assets (the
# generated atlas, manifest and sounds) and share/blockwright/levels; the
# menu entry and icons under share/applications and share/icons. The binary
# finds its data as ../share/blockwright from its own folder, so a copy
# unpacked anywhere runs as it is.
include(GNUInstallDirs)

# App icons, drawn by code like the rest of the art.
add_executable(bw_icongen ${CMAKE_SOURCE_DIR}/tools/icongen/icongen.cpp)
target_link_libraries(bw_icongen PRIVATE stb)
set(BW_ICON_SIZES 48 128 192 256 512)
set(BW_ICON_FILES)
foreach(size IN LISTS BW_ICON_SIZES)
  list(APPEND BW_ICON_FILES ${BW_ASSET_DIR}/icons/blockwright-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${BW_ICON_FILES}
  COMMAND bw_icongen ${BW_ASSET_DIR}/icons ${BW_ICON_SIZES}
  DEPENDS bw_icongen
  COMMENT "Drawing the app icons into ${BW_ASSET_DIR}/icons"
  VERBATIM)
add_custom_target(bw_icons ALL DEPENDS ${BW_ICON_FILES})

install(TARGETS blockwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Everything the generators wrote (atlas, manifest, sound catalogue and the
# sounds and music), whatever form the sounds take.
install(DIRECTORY ${BW_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/blockwright/assets
        PATTERN icons EXCLUDE PATTERN "*.tmp" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/levels/ DESTINATION ${CMAKE_INSTALL_DATADIR}/blockwright/levels)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/blockwright.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS BW_ICON_SIZES)
  install(FILES ${BW_ASSET_DIR}/icons/blockwright-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME blockwright.png)
endforeach()

set(CPACK_PACKAGE_NAME blockwright)
set(CPACK_PACKAGE_VENDOR "Blockwright team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A puzzle-platformer: place blocks, then play to the door")
set(CPACK_GENERATOR TGZ)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_PACKAGE_FILE_NAME blockwright-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
