# The Debian package: `cpack -G DEB` in a build tree makes
# lectorio_<version>_amd64.deb of what the install rules install under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lectorio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${LECTORIO_APP_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bible study with lexicons, commentaries and notes")
# Lines within the 80 columns a package's description keeps to.
set(CPACK_PACKAGE_DESCRIPTION "Lectorio opens the Bible in one or two translations, marks and annotates it,
builds studies of passages, topics and references, and looks words up in
Hebrew and Greek lexicons aligned with the English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LECTORIO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${LECTORIO_WEBSITE_HOST}/")
# The libraries the program links, as dpkg-shlibdeps finds them, and what it
# reads by path or family name at run time: the Bible texts, lexicons and
# commentaries come imported in share/lectorio, the reading fonts too, but
# the journal's PDF faces (Noto Sans), the Greek and colour-emoji fallbacks
# and the generic serif and sans families come from Debian's font packages;
# a large WebP note picture is decoded by a Qt plugin no library names.
# libcurl4 (OpenSSL flavour) carries every HTTP request; named here too, as
# the flavour the program is built against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-noto-core, fonts-noto-color-emoji, fonts-dejavu-core, qt6-image-formats-plugins")
# The pronunciation control's speech engine is a Qt plugin no library names;
# the signed-in session is kept by a Secret Service or KWallet daemon, which
# Debian names by no virtual package: the providers its keychain library
# recommends, and KeePassXC's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-speech-flite-plugin, gnome-keyring | kwalletmanager | keepassxc")
include(CPack)
