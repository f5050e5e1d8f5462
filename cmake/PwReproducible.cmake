# Reproducible builds: two builds of one commit, at any time and in any folder, give the
# same files. Every time stamp that a tool would take from the clock comes from
# PW_SOURCE_DATE_EPOCH (the commit's time, seconds since 1970; the Makefile passes it;
# outside a git checkout, the time of the top CMakeLists.txt, which a source archive keeps),
# and no file names the folders it was built in.
set(PW_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}" CACHE STRING
  "Time stamp of every shipped file, in seconds since 1970 (default: the commit's time)")
if(NOT PW_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT commit_time MATCHES "^[0-9]+$")
    file(TIMESTAMP ${CMAKE_SOURCE_DIR}/CMakeLists.txt commit_time "%s" UTC)
    message(STATUS "No commit time: the build's time stamps are those of CMakeLists.txt")
  endif()
  set(PW_SOURCE_DATE_EPOCH ${commit_time} CACHE STRING "" FORCE)
endif()

# __FILE__ and debug information name the sources relative to the tree.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)

# pw_reproducible_link(<target>): the linker writes the PE header's and the export table's
# time stamps from PW_SOURCE_DATE_EPOCH (GNU ld reads SOURCE_DATE_EPOCH) and the checksum
# over the result.
function(pw_reproducible_link target)
  foreach(lang C CXX)
    set_property(TARGET ${target} PROPERTY ${lang}_LINKER_LAUNCHER
      ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PW_SOURCE_DATE_EPOCH})
  endforeach()
endfunction()
