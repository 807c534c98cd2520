# `cmake --install build --prefix P` lays the game out as a desktop expects it: P/bin/palette-parlor and,
# found beside it, what the game loads at run time in P/share/palette-parlor/ (fonts included), with the
# desktop file, icons, AppStream metainfo and the man page. scripts/package makes a Debian package of it.
include(GNUInstallDirs)
# The documents go under the package's name, whatever the project is called.
set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/palette-parlor")

set(PARLOR_APP_ID "com.paletteparlor.game")
set(PARLOR_PROJECT_URL "https://paletteparlor.example" CACHE STRING "The game's home page, named in the metainfo")
set(PARLOR_SCREENSHOT_URL "${PARLOR_PROJECT_URL}/raw/main/docs/screens" CACHE STRING
    "Where the metainfo's screenshots are published: the README's pictures in docs/screens")
# The date of the release; SOURCE_DATE_EPOCH pins it for a reproducible package.
string(TIMESTAMP PARLOR_RELEASE_DATE "%Y-%m-%d" UTC)
set(parlor_share "${CMAKE_INSTALL_DATADIR}/palette-parlor")

install(PROGRAMS "$<TARGET_FILE:parlor>" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME palette-parlor)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/Local" "${PROJECT_SOURCE_DIR}/assets/Resources"
        DESTINATION "${parlor_share}")
install(FILES "${PROJECT_SOURCE_DIR}/assets/settings.json" DESTINATION "${parlor_share}")
# Of the art sources the game reads only the character's layer list.
install(FILES "${PROJECT_SOURCE_DIR}/assets/art/juese_03/layers.json" DESTINATION "${parlor_share}/art/juese_03")
install(DIRECTORY "${PARLOR_BUILD_ASSETS_DIR}/fonts" DESTINATION "${parlor_share}")

set(parlor_packaging "${PROJECT_SOURCE_DIR}/packaging")
install(FILES "${parlor_packaging}/${PARLOR_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY "${parlor_packaging}/icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
configure_file("${parlor_packaging}/${PARLOR_APP_ID}.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/packaging/${PARLOR_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/${PARLOR_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
configure_file("${parlor_packaging}/palette-parlor.6.in" "${PROJECT_BINARY_DIR}/packaging/palette-parlor.6" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/palette-parlor.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${parlor_packaging}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${parlor_packaging}/changelog" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The Debian package (scripts/package): CPack's DEB generator over the same install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME palette-parlor)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "The Palette Parlor developers <games@paletteparlor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual makeover game of colour mixing and painting")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A customer tells you in a short chat what she would like; you mix the
shade on a colour-mixing board, paint it onto her eyelids or lips, dress
her up and see how well you matched. In English, Chinese and Thai.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PARLOR_PROJECT_URL}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_FILE_NAME "palette-parlor_${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}")
find_program(PARLOR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PARLOR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # SDL2_mixer is opened when sound starts, not linked, so the look-up cannot see it.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libcurl4, libsqlite3-0, libssl3, libdeflate0")
endif()
# The staged tree is laid out as Debian wants before it is packed (games in /usr/games, compressed
# documents, a stripped program).
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DebianStaging.cmake")
include(CPack)
