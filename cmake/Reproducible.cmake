# Builds that do not depend on when or where they ran: two builds of one commit
# give the same bytes. PE files get no link time stamp, and debug information
# names the source and build folders by fixed names instead of their paths.
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
  # Resource scripts for the version records, in whichever folder a target is.
  enable_language(RC)
endif()
add_compile_options(
  $<$<COMPILE_LANGUAGE:C,CXX>:-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=/velorin/src>
  $<$<COMPILE_LANGUAGE:C,CXX>:-fdebug-prefix-map=${CMAKE_BINARY_DIR}=/velorin/build>)
# Programs find the libraries of the build tree by a path relative to
# themselves, so that the folder of the build leaves no trace in them.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
