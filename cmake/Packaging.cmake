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
# The libraries the program links, as dpkg-shlibdeps finds them (libcurl4, which
# carries every HTTP request, among them), and what it reads by path or family
# name at run time: the Bible texts, lexicons and commentaries come imported in
# share/lectorio, and the reading fonts too, but for the faces Debian's font
# packages hold, which the install links to theirs; the journal's PDF faces
# (Noto Sans), the Greek and colour-emoji fallbacks and the generic serif and
# sans families come from Debian's font packages; a large WebP note picture is
# decoded by a Qt plugin no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
get_property(_depends GLOBAL PROPERTY LECTORIO_SYSTEM_FONT_PACKAGES)
list(APPEND _depends fonts-noto-core fonts-noto-color-emoji fonts-dejavu-core qt6-image-formats-plugins)
list(REMOVE_DUPLICATES _depends)
list(JOIN _depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The pronunciation control's speech engine is a Qt plugin no library names.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-speech-flite-plugin")
# The signed-in session is kept in the preference file without a keyring; with a
# Secret Service or KWallet daemon (Debian names them by no virtual package: the
# providers its keychain library recommends, and KeePassXC's) it is kept there.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring | kwalletmanager | keepassxc")
include(CPack)
