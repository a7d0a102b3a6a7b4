# Runs at install time (install(SCRIPT) in CMakeLists.txt): writes the desktop entry, with the full
# path of the installed executable, straight into the prefix. Needs CORALVANE_BINDIR,
# CORALVANE_DESKTOP_IN and CORALVANE_DESKTOP_DIR (relative to the prefix).
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(exe "${prefix}/${CORALVANE_BINDIR}/coralvane2")
# Exec takes the path as one quoted argument: ", `, $ and \ get a backslash, then the entry's own
# string escaping doubles every backslash, and % is written %%.
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" CORALVANE_EXEC "${exe}")
string(REPLACE "\\" "\\\\" CORALVANE_EXEC "${CORALVANE_EXEC}")
string(REPLACE "%" "%%" CORALVANE_EXEC "${CORALVANE_EXEC}")
set(CORALVANE_EXEC "\"${CORALVANE_EXEC}\"")
# TryExec is a plain string: only the backslashes are doubled.
string(REPLACE "\\" "\\\\" CORALVANE_TRYEXEC "${exe}")
get_filename_component(name "${CORALVANE_DESKTOP_IN}" NAME_WLE)
set(out "$ENV{DESTDIR}${prefix}/${CORALVANE_DESKTOP_DIR}/${name}")
message(STATUS "Installing: ${out}")
configure_file("${CORALVANE_DESKTOP_IN}" "${out}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${out}")
