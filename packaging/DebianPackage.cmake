# `cpack -G DEB` in the build tree: a Debian package of what `cmake --install`
# lays out, with its dependencies found from the binaries by dpkg-shlibdeps.
# Configure it with -DCMAKE_INSTALL_PREFIX=/usr (the menu entry names the
# installed book's folder) and -DUCHEBNIK_HARDENING=ON: the preset "package" does.
set(CPACK_PACKAGE_NAME ${UCHEBNIK_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Uchebnik maintainers")
set(CPACK_PACKAGE_CONTACT "Uchebnik maintainers <uchebnik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "electronic textbook on occupational safety and life safety (Russian)")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_SOURCE_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/CPackOptions.cmake)
set(CPACK_STRIP_FILES ON)
# Only the program's own files: no development files, no tests.
set(CPACK_COMPONENTS_ALL Unspecified)
set(CPACK_DEB_COMPONENT_INSTALL OFF)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The page view module links the program's own library in the same folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ./${CMAKE_INSTALL_PREFIX}/lib/${UCHEBNIK_PACKAGE})
# Beside what the binaries link: the plugin that draws the windows' SVG
# pictures, Qt's Russian texts for its own dialogs, and the faces the
# textbook's style sheet asks for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n")
# Reading aloud: Qt's speech-dispatcher plugin is loaded at run time, and it
# does not itself depend on speech-dispatcher or a voice.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
