# Run by CPack on the files it is about to pack, to lay them out as a Debian
# package of the games section has them:
# - the game and its online helper move from usr/bin to usr/games, where the
#   games section keeps its programs; from there ../share/quentariso is the
#   same data folder, and the game finds the helper beside itself;
# - the menu entry names it by its whole path, as /usr/games is not on every
#   session's PATH;
# - its .comment section goes, as the Debian tools strip it;
# - the copied font becomes a relative link to the same font in its own
#   package, which the game's package depends on, so the system keeps one
#   copy of it under that package's licence.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${usr}/bin/quentariso" OR NOT EXISTS "${usr}/share/quentariso/game-font.ttf")
  message(FATAL_ERROR "debian_tree.cmake: no bin/quentariso or share/quentariso/game-font.ttf in ${usr}")
endif()

file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/quentariso" "${usr}/games/quentariso")
if(EXISTS "${usr}/bin/quentariso-online")
  file(RENAME "${usr}/bin/quentariso-online" "${usr}/games/quentariso-online")
endif()
file(GLOB left_in_bin "${usr}/bin/*")
if(left_in_bin)
  message(FATAL_ERROR "debian_tree.cmake: more than the game and its helper in bin: ${left_in_bin}")
endif()
file(REMOVE_RECURSE "${usr}/bin")
set(desktop "${usr}/share/applications/quentariso.desktop")
file(READ "${desktop}" entry)
string(REPLACE "\nExec=quentariso\n" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/quentariso\n" games_entry "${entry}")
if(games_entry STREQUAL entry)
  message(FATAL_ERROR "debian_tree.cmake: the menu entry has no line Exec=quentariso")
endif()
file(WRITE "${desktop}" "${games_entry}")

execute_process(COMMAND "${CPACK_GAME_OBJCOPY}" --remove-section=.comment "${usr}/games/quentariso"
  RESULT_VARIABLE objcopy_failed)
if(objcopy_failed)
  message(FATAL_ERROR "debian_tree.cmake: objcopy could not take the .comment section out of the game")
endif()

file(REMOVE "${usr}/share/quentariso/game-font.ttf")
file(RELATIVE_PATH font "${CPACK_PACKAGING_INSTALL_PREFIX}/share/quentariso" "${CPACK_GAME_FONT}")
file(CREATE_LINK "${font}" "${usr}/share/quentariso/game-font.ttf" SYMBOLIC)
