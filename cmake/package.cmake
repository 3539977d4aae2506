# The Debian package, made by CPack from the install rules above:
#   cpack -G DEB --config <build>/CPackConfig.cmake
# writes quentariso_<version>_<arch>.deb, its Depends read by dpkg-shlibdeps
# from the libraries the game links, plus the font it links to.

# The manual page and the changelog go in compressed, without a time stamp,
# so that two builds of one source make the same files.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(packed_docs)
foreach(doc quentariso.6 changelog)
  set(plain ${CMAKE_BINARY_DIR}/package/${doc})
  set(packed ${plain}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tools/package/${doc} ${plain}
    COMMAND ${GZIP_PROGRAM} -9 -n -f ${plain}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/package/${doc}
    VERBATIM)
  list(APPEND packed_docs ${packed})
endforeach()
add_custom_target(packed_docs ALL DEPENDS ${packed_docs})

install(FILES tools/desktop/org.quentariso.quentariso.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/package/quentariso.6.gz DESTINATION share/man/man6)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz tools/package/copyright
  DESTINATION share/doc/quentariso)

# Its symbols bound at start and their table then made read-only, as Debian
# links its programs.
target_link_options(quentariso PRIVATE LINKER:-z,relro,-z,now)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quentariso)
set(CPACK_PACKAGE_VENDOR "Seed 585591d5 maintainers")
set(CPACK_PACKAGE_CONTACT
  "Seed 585591d5 maintainers <maintainers@users.noreply.c-seed-585591d5.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arena game where up to four fighters lay bombs")
set(CPACK_PACKAGE_DESCRIPTION
  "Up to four fighters share one screen. They walk a 17 x 15 grid, lay bombs
whose blasts run along rows and columns, break blocks, collect power-ups and
try to be the last one standing. Each fighter is played from the keyboard,
a joypad or by the computer, and up to four machines can play one match over
the network. Matches can be recorded and played again.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The packed tree is laid out the Debian way by tools/package/debian_tree.cmake:
# the game in /usr/games, its font a link to the system's copy.
# The font library is opened by name at the first text, so it is named
# here: dpkg-shlibdeps cannot see it among the linked ones.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-ttf-2.0-0 (>= 2.0.12)")
set(CPACK_GAME_FONT ${GAME_FONT})
set(CPACK_GAME_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/tools/package/debian_tree.cmake)
include(CPack)
