# Run by cpack between the install into its staging folder and the packaging: moves the binary
# from usr/bin to usr/games, where Debian wants a game's programs. The game finds its content
# from its own location (../share/mirthbay), so either place works, and so does the desktop
# entry's plain "mirthbay": /usr/games is on every Debian user's PATH.
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${stage}/bin/mirthbay")
  file(MAKE_DIRECTORY "${stage}/games")
  file(RENAME "${stage}/bin/mirthbay" "${stage}/games/mirthbay")
  file(GLOB rest "${stage}/bin/*")
  if(NOT rest)
    file(REMOVE_RECURSE "${stage}/bin")
  endif()
endif()
