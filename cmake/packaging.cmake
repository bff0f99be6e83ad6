# Installing and packaging: `cmake --install` puts the programs where a
# distribution puts games, a manual page for each in section 6, a desktop
# entry, icons and AppStream metadata for each in the folders desktops and
# software centres look in, and the licence and changelog among the docs;
# `cpack` makes a Debian package of the same files. Every game named in the
# games file is installed alike, so nothing here names one.
include(GNUInstallDirs)
set(INSTALL_GAMESDIR games CACHE PATH
  "Where the programs are installed: relative to the prefix, or absolute")
set(PACKAGE_NAME console-games)
# Who answers for the package: the project's own address, as in its commits.
set(PROJECT_CONTACT
  "Seed 3fe3b758 maintainers <maintainers@users.noreply.c-seed-3fe3b758.example>")
set(PACKAGE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PACKAGE_NAME})
# The reverse domain name that a game's desktop entry and AppStream
# component are named with: the project's own domain.
set(APP_ID_DOMAIN example.c_seed_3fe3b758)
# Where the AppStream metadata finds the screenshots: the pictures in
# docs/pictures, as the repository serves its files on the main branch.
set(PICTURES_URL ${PROJECT_HOMEPAGE_URL}/raw/main/docs/pictures)

# The licence as Debian's machine-readable copyright file: the LICENSE
# text's permission and warranty paragraphs as the Expat licence's text.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(copyright_holders ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*\nPermission" "Permission" licence_text "${licence}")
string(REGEX REPLACE "\n+$" "" licence_text "${licence_text}")
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/package/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PACKAGE_NAME}
Upstream-Contact: ${PROJECT_CONTACT}
Source: ${PROJECT_HOMEPAGE_URL}

Files: *
Copyright: ${copyright_holders}
License: Expat
${licence_text}
")

# The icons as packaging/icons holds them (drawn by tests/pictures from
# the games' own screens): NAME.svg and SIZExSIZE/NAME.png.
set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
file(GLOB icon_sizes RELATIVE ${icons} ${icons}/*x*)
set(hicolor ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
foreach(program ${GAME_PROGRAMS})
  install(TARGETS ${program} RUNTIME DESTINATION ${INSTALL_GAMESDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/${program}.6
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${program}.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
    RENAME ${APP_ID_DOMAIN}.${program}.desktop)
  set(metainfo ${CMAKE_BINARY_DIR}/package/${APP_ID_DOMAIN}.${program}.metainfo.xml)
  set(template ${PROJECT_SOURCE_DIR}/packaging/${program}.metainfo.xml.in)
  # The screenshots it names are drawn by this build (the pictures target),
  # so a missing one is the test MetainfoScreenshots's to report.
  configure_file(${template} ${metainfo} @ONLY)
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  install(FILES ${icons}/${program}.svg DESTINATION ${hicolor}/scalable/apps)
  foreach(size ${icon_sizes})
    install(FILES ${icons}/${size}/${program}.png
      DESTINATION ${hicolor}/${size}/apps)
  endforeach()
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/package/copyright
  ${PROJECT_SOURCE_DIR}/packaging/changelog DESTINATION ${PACKAGE_DOCDIR})

# The package's description: what each game is, from the NAME line of its
# manual page, as one paragraph wrapped as Debian shows it.
set(description "Single-player games that run in any modern terminal, with the \
PC's 16 colours and line drawing, each with its own manual page:")
foreach(program ${GAME_PROGRAMS})
  file(READ ${PROJECT_SOURCE_DIR}/docs/${program}.6 page)
  if(NOT page MATCHES "\n\\.SH NAME\n[^ ]+ \\\\- ([^.][^\n]*(\n[^.][^\n]*)*)")
    message(FATAL_ERROR "docs/${program}.6 has no NAME line")
  endif()
  string(REPLACE "\n" " " what "${CMAKE_MATCH_1}")
  string(REPLACE " for a colour text console" "" what "${what}")
  # A semicolon would split the list of words below, so it waits as "|".
  string(APPEND description " ${program}, ${what}|")
endforeach()
string(REGEX REPLACE "\\|$" "." description "${description}")
string(REPLACE " " ";" words "${description}")
set(wrapped "")
set(line "")
foreach(word ${words})
  string(LENGTH "${line} ${word}" length)
  if(line AND length GREATER 72)
    string(APPEND wrapped "${line}\n")
    set(line "${word}")
  elseif(line)
    string(APPEND line " ${word}")
  else()
    set(line "${word}")
  endif()
endforeach()
string(APPEND wrapped "${line}")
string(REPLACE "|" ";" wrapped "${wrapped}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "games for a PC-style colour text console")
set(CPACK_PACKAGE_DESCRIPTION "${wrapped}")
set(CPACK_PACKAGE_CONTACT ${PROJECT_CONTACT})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Folders as Debian makes them, whatever the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
# The manual pages and changelog compressed, the programs fully stripped,
# in the staging tree just before it is packed.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/compress_docs.cmake)
set(CPACK_STRIP ${CMAKE_STRIP})
set(CPACK_PACKAGE_DOCDIR ${PACKAGE_DOCDIR})
set(CPACK_GAMES_DIR ${INSTALL_GAMESDIR})
set(CPACK_MAN_DIR ${CMAKE_INSTALL_MANDIR})
include(CPack)
