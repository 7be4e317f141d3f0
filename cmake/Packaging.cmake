# What `cmake --install` lays out and what the Debian package holds: the program under games/,
# its read-only data under share/games/pairfall (where the program looks for it, beside its own
# folder), the message catalogues, the desktop entry, the AppStream metadata, the theme's icons,
# the manual page and the package's documents. `cmake --build --preset release --target package` makes the .deb.

# Publisher settings: the address the metadata and the package point at, the desktop's name
# for the game (reverse-DNS of that address) and who answers for the package.
set(PAIRFALL_HOMEPAGE "https://pairfall.example")
set(PAIRFALL_APP_ID "example.pairfall.Pairfall")
set(PAIRFALL_MAINTAINER "The Pairfall developers <packages@pairfall.example>")
# The metadata's screenshots are the repository's own files under docs/screenshots/screens/,
# published at this address with the same names.
set(PAIRFALL_SCREENSHOTS_URL "${PAIRFALL_HOMEPAGE}/docs/screenshots/screens")

# The manual page and the package's changelog carry the release's date.
execute_process(COMMAND env LC_ALL=C date -u -R -d "${PAIRFALL_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE PAIRFALL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(PAIRFALL_METAINFO ${packaging_out}/${PAIRFALL_APP_ID}.metainfo.xml)
configure_file(packaging/pairfall.metainfo.xml.in ${PAIRFALL_METAINFO} @ONLY)
configure_file(packaging/pairfall.6.in ${packaging_out}/pairfall.6 @ONLY)
configure_file(packaging/changelog.in ${packaging_out}/changelog @ONLY)

# Manual pages and changelogs are installed compressed, without a time stamp in the file.
set(packaging_gz)
# The player's documents go with them: the README (keys, options, saved progress) and the script
# driver's commands, which `pairfall --help` points at.
foreach(doc ${packaging_out}/pairfall.6 ${packaging_out}/changelog ${CMAKE_SOURCE_DIR}/README.md
            ${CMAKE_SOURCE_DIR}/docs/script-driver.md)
  get_filename_component(name ${doc} NAME)
  add_custom_command(
    OUTPUT ${packaging_out}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -DINPUT=${doc} -DOUTPUT=${packaging_out}/${name}.gz
            -P ${CMAKE_SOURCE_DIR}/cmake/gzip.cmake
    DEPENDS ${doc} ${CMAKE_SOURCE_DIR}/cmake/gzip.cmake
    COMMENT "Compressing ${name}")
  list(APPEND packaging_gz ${packaging_out}/${name}.gz)
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${packaging_gz})

install(TARGETS pairfall RUNTIME DESTINATION ${PAIRFALL_INSTALL_BIN})
install(DIRECTORY assets DESTINATION ${PAIRFALL_INSTALL_DATA})
install(FILES package/GameV1.lib DESTINATION ${PAIRFALL_INSTALL_DATA})
install(FILES ${PAIRFALL_WINDOW_ICON} DESTINATION ${PAIRFALL_INSTALL_DATA} RENAME icon.png)
install(FILES packaging/pairfall.desktop DESTINATION share/applications RENAME ${PAIRFALL_APP_ID}.desktop)
install(FILES ${PAIRFALL_METAINFO} DESTINATION share/metainfo)
install(DIRECTORY packaging/icons/hicolor DESTINATION share/icons)
install(FILES ${packaging_out}/pairfall.6.gz DESTINATION share/man/man6)
install(FILES packaging/copyright ${packaging_out}/changelog.gz ${packaging_out}/README.md.gz
              ${packaging_out}/script-driver.md.gz DESTINATION ${PAIRFALL_INSTALL_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pairfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait card-pairing solitaire")
set(CPACK_PACKAGE_DESCRIPTION "Each level of Pairfall deals a hand-designed pattern of cards; a card
covered by one dealt later shows its back. Draw cards two at a time and clear
the table by taking pairs of equal rank, a joker pairing with anything. Combos
earn extra draws, gold buys more draws, a joker or an undo, and every pair
fills a bar worth up to three stars. A hundred levels wait in five maps.")
set(CPACK_PACKAGE_CONTACT "${PAIRFALL_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PAIRFALL_HOMEPAGE}")
# The libraries come from what the program links; FFmpeg's, which the video player loads when a
# video opens, by their ABI versions; the Chinese text needs a CJK font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(pairfall_ffmpeg_depends "")
foreach(lib avformat avcodec swscale avutil)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${lib}_VERSION}")
  list(APPEND pairfall_ffmpeg_depends "lib${lib}${major}")
endforeach()
list(JOIN pairfall_ffmpeg_depends ", " pairfall_ffmpeg_depends)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${pairfall_ffmpeg_depends}, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
