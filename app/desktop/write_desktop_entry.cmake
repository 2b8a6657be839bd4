# Run by `cmake --install`: writes the desktop entry with the path the game is installed at,
# which is known only now (`--prefix` may change it), and installs it.
#   in:  WRENCHLY_DESKTOP_TEMPLATE, WRENCHLY_DESKTOP_WORK (a folder of the build),
#        WRENCHLY_BINDIR, WRENCHLY_DATADIR (relative to the prefix, or absolute)
if(IS_ABSOLUTE "${WRENCHLY_BINDIR}")
  set(game "${WRENCHLY_BINDIR}/wrenchly")
else()
  set(game "${CMAKE_INSTALL_PREFIX}/${WRENCHLY_BINDIR}/wrenchly")
endif()
if(game MATCHES "[\n\r]")
  message(FATAL_ERROR "The game's path holds a line break, which a desktop entry cannot name: ${game}")
endif()
# The path is quoted, as the desktop entry specification asks of one that may hold blanks:
# inside the quotes ", `, $ and \ take a backslash; then the value, a string, doubles every
# backslash once more; a literal % is written %%.
string(REPLACE "\\" "\\\\" quoted "${game}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(WRENCHLY_DESKTOP_EXEC "\"${quoted}\"")
configure_file("${WRENCHLY_DESKTOP_TEMPLATE}" "${WRENCHLY_DESKTOP_WORK}/wrenchly.desktop" @ONLY)
if(IS_ABSOLUTE "${WRENCHLY_DATADIR}")
  set(applications "${WRENCHLY_DATADIR}/applications")
else()
  set(applications "${CMAKE_INSTALL_PREFIX}/${WRENCHLY_DATADIR}/applications")
endif()
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${WRENCHLY_DESKTOP_WORK}/wrenchly.desktop")
