# Writes the machine-readable copyright file of the Linux packages, its
# licence text taken from LICENSE, so that the licence lives in one file.
#   cmake -DVELORIN_SOURCE_DIR=<tree> -DVELORIN_COPYRIGHT=<output> -P Copyright.cmake
if(NOT VELORIN_SOURCE_DIR OR NOT VELORIN_COPYRIGHT)
  message(FATAL_ERROR "Copyright.cmake: set VELORIN_SOURCE_DIR and VELORIN_COPYRIGHT")
endif()
file(READ "${VELORIN_SOURCE_DIR}/LICENSE" licence)
string(REGEX REPLACE "\n+$" "" licence "${licence}")
set(text "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Corvane
Upstream-Contact: Velorin developers <developers@velorin.invalid>
Comment: The licence text below is taken from the file LICENSE of the source.

Files: *
Copyright: 2026 Velorin Games
License: Velorin-licence

License: Velorin-licence
")
# The text of a licence paragraph is indented by one space, blank lines are " ."
# (read as text, not as a list of lines, so that semicolons stay as they are).
string(REPLACE "\n" "\n " licence " ${licence}")
string(REPLACE "\n \n" "\n .\n" licence "${licence}")
string(REPLACE "\n \n" "\n .\n" licence "${licence}")
string(APPEND text "${licence}\n")
file(WRITE "${VELORIN_COPYRIGHT}" "${text}")
