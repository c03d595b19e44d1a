# SPDX-License-Identifier: MIT
# What `cmake --install` puts where a Linux desktop finds it, and the Debian package of it.
include(GNUInstallDirs)

set(KROMALO_RELEASE_DATE 2026-12-13)
configure_file(resources/${KROMALO_APP_ID}.metainfo.xml.in ${KROMALO_APP_ID}.metainfo.xml @ONLY)

# The icon theme's pictures are the generated icon's own images.
set(icons ${PROJECT_BINARY_DIR}/icons/hicolor)
add_custom_command(
  OUTPUT ${icons}/16x16/apps/${KROMALO_APP_ID}.png ${icons}/32x32/apps/${KROMALO_APP_ID}.png
         ${icons}/48x48/apps/${KROMALO_APP_ID}.png
  COMMAND extract_icons ${PROJECT_SOURCE_DIR}/resources/kromalo.ico ${icons} ${KROMALO_APP_ID}
  DEPENDS extract_icons ${PROJECT_SOURCE_DIR}/resources/kromalo.ico
  COMMENT "Taking the icon theme's pictures from kromalo.ico")
add_custom_target(kromalo_icons ALL DEPENDS ${icons}/48x48/apps/${KROMALO_APP_ID}.png)

install(TARGETS kromalo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/${KROMALO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${KROMALO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kromalo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Ulvby)
set(CPACK_PACKAGE_CONTACT "Tessmar <post@tessmar.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "färgväljare för den som skriver HTML för hand")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
# dpkg-shlibdeps finds the libraries the program links (Qt 6 Widgets among them); the font
# that stands in for Arial it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_STRIP_FILES ON)
include(CPack)
