# Install rules and the Debian package. `cmake --install` lays out:
#   bin/nivetta                                       (games/nivetta in the Debian package)
#   share/man/man6/nivetta.6.gz, share/doc/nivetta/{copyright,changelog.gz}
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

# The manual page, made from the program's own --help (cmake/ManualPage.cmake), and the licence and
# changelog in the form Debian reads them.
set(NIVETTA_MANUAL ${PROJECT_BINARY_DIR}/packaging/nivetta.6.gz)
set(NIVETTA_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${NIVETTA_MANUAL}
  COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-suppressions.txt
          ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:nivetta> -DCHANGELOG=${PROJECT_SOURCE_DIR}/packaging/changelog
          -DOUTPUT=${NIVETTA_MANUAL} -P ${PROJECT_SOURCE_DIR}/cmake/ManualPage.cmake
  DEPENDS nivetta ${PROJECT_SOURCE_DIR}/cmake/ManualPage.cmake ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Writing the manual page from nivetta --help"
  VERBATIM)
add_custom_command(
  OUTPUT ${NIVETTA_CHANGELOG}
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/changelog ${NIVETTA_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package-docs ALL DEPENDS ${NIVETTA_MANUAL} ${NIVETTA_CHANGELOG})
install(FILES ${NIVETTA_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${NIVETTA_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/nivetta)

# Debian keeps games in /usr/games: the package moves the program there (CPACK_CUSTOM_INSTALL_VARIABLES
# below), while `cmake --install` keeps bin/ so a ~/.local prefix stays on PATH. From either place the
# program finds its files in ../share/nivetta.
install(CODE [[
  if(NIVETTA_GAMES_FOLDER)
    set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(MAKE_DIRECTORY "${prefix}/games")
    file(RENAME "${prefix}/bin/nivetta" "${prefix}/games/nivetta")
    file(GLOB left "${prefix}/bin/*")
    if(NOT left)
      file(REMOVE_RECURSE "${prefix}/bin")
    endif()
  endif()
]])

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
set(CPACK_CUSTOM_INSTALL_VARIABLES NIVETTA_GAMES_FOLDER=ON)
include(CPack)
