# SPDX-License-Identifier: MIT
# What `cmake --install` puts where a Linux desktop finds it, and the Debian package of it.
include(GNUInstallDirs)

set(KROMALO_RELEASE_DATE 2026-12-13)
configure_file(resources/${KROMALO_APP_ID}.metainfo.xml.in ${KROMALO_APP_ID}.metainfo.xml @ONLY)

install(TARGETS kromalo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kromalo_window LIBRARY DESTINATION lib/kromalo)  # where the program looks, from bin
install(FILES resources/${KROMALO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${KROMALO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/kromalo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/kromalo.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME kromalo)
# The icon theme's pictures are the star icon's own images.
foreach(size 16 32 48)
  install(FILES ${KROMALO_ICON_PICTURES}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${KROMALO_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kromalo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Ulvby)
set(CPACK_PACKAGE_CONTACT "Tessmar <post@tessmar.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "färgväljare för den som skriver HTML för hand")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
# dpkg-shlibdeps finds the libraries the program links (Qt 6 Widgets among them); the font
# that stands in for Arial and the file of Qt's own Swedish texts it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
