# Install rules and the Debian package. `cmake --install` lays out:
#   bin/nivetta
#   share/nivetta/assets, share/nivetta/content      (found by the program, engine/app/ShippedFiles.h)
#   share/applications/com.nivetta.game.desktop
#   share/icons/hicolor/<n>x<n>/apps/com.nivetta.game.png
#   share/metainfo/com.nivetta.game.metainfo.xml
set(NIVETTA_APP_ID com.nivetta.game)
set(NIVETTA_ICON_SIZES 48 64 128 256 512)  # as drawn by tools/artgen (Icon.cpp)

include(GNUInstallDirs)
install(TARGETS nivetta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Contact sheets are for reviewing the art, not for playing.
install(DIRECTORY ${NIVETTA_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nivetta/assets
        PATTERN sheets EXCLUDE PATTERN README.md EXCLUDE PATTERN ".*" EXCLUDE)
install(DIRECTORY ${NIVETTA_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nivetta/content
        PATTERN README.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${NIVETTA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${NIVETTA_ICON_SIZES})
  install(FILES ${NIVETTA_ASSET_DIR}/Icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${NIVETTA_APP_ID}.png)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/${NIVETTA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${NIVETTA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${NIVETTA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# `cpack -G DEB` (or the `package` target): library dependencies come from dpkg-shlibdeps; the font
# and the GL drivers are loaded at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nivetta)
set(CPACK_PACKAGE_VENDOR "The Nivetta team")
set(CPACK_PACKAGE_CONTACT "The Nivetta team <team@nivetta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nail-art salon game for children")
set(CPACK_PACKAGE_DESCRIPTION "Paint each nail of a themed hand with a finger-sized brush, add stickers,
gems, rings and a tattoo, photograph the hand, frame the pictures and keep
them in a gallery.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.nivetta.example")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, libegl-mesa0, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
