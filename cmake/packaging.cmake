# Installation and the Debian package (cpack -G DEB, or scripts/package.sh).
include(GNUInstallDirs)

install(TARGETS izvestai RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/izvestai.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/izvestai.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/rovelplus.ini.example ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The guides the README links to, with the pictures of the windows the user's guide shows.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME izvestai)
set(CPACK_PACKAGE_VENDOR "izvestai")
set(CPACK_PACKAGE_CONTACT "izvestai maintainers <izvestai@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Statistical forms of a primary-care practice from its PostgreSQL database")
set(CPACK_PACKAGE_DESCRIPTION
    "Produces the six periodic statistical forms (morbidity and visits) that a primary-care practice hands to the "
    "public-health institute, from the practice's PostgreSQL database: preview, print and export to PDF, RTF and "
    "CSV, on the desktop or from the batch command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the program links (Qt 6, libpq, the C++ runtime) come from dpkg-shlibdeps; the
# rest is loaded at run time: Qt's platform plugins and the faces that stand in for the forms'.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2 | fonts-liberation, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
