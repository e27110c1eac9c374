# The Debian package (tools/package.sh): what `cmake --install` puts in place, with the
# dependencies that dpkg-shlibdeps works out from the two programs, plus what the window loads
# at run time that no linker sees: Qt's platform plugins, Qt's Russian translations, and the
# system's time zones, which iCalendar files name. Its version is the project's; the archive's
# times come from SOURCE_DATE_EPOCH, which tools/package.sh takes from the last commit.
include(GNUInstallDirs)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Тарвин")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "календарь месяца картинкой для фона телефона Sony Ericsson T300")
# Lines of the long description stay within the 80 columns that dpkg and lintian allow.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Тарвин собирает календарь одного месяца картинкой 101 × 80 точек"
    "и сохраняет её в GIF для фона телефона Sony Ericsson T300: окно (Qt 6)"
    "и программа командной строки tarvin-cli, которая записывает те же байты,"
    "месяц или весь год.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarvin developers <tarvin@tarvin.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, tzdata")

# What Debian asks beside the programs: the licence in the machine-readable copyright format, and
# the changelog of a native package, compressed as Debian ships it (gzip -9n: no name, no time).
set(TARVIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
execute_process(COMMAND date -u -R -d "${TARVIN_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE TARVIN_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
tarvin_gzip(${PROJECT_BINARY_DIR}/packaging/changelog tarvin_changelog)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${TARVIN_DOC_DIR})
include(CPack)
