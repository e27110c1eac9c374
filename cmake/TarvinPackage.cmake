# The Debian package (tools/package.sh): what `cmake --install` puts in place, with the
# dependencies that dpkg-shlibdeps works out from the two programs, plus what the window loads
# at run time that no linker sees: Qt's platform plugins, Qt's Russian translations, and the
# system's time zones, which iCalendar files name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Тарвин")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "календарь месяца картинкой для фона телефона Sony Ericsson T300")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Тарвин собирает календарь одного месяца картинкой 101 × 80 точек и сохраняет её в GIF для фона "
    "телефона Sony Ericsson T300: окно (Qt 6) и программа командной строки tarvin-cli, которая "
    "записывает те же байты, месяц или весь год.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarvin developers <tarvin@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, tzdata")
include(CPack)
