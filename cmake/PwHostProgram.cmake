# Programs that run on the build machine while the product is built (the picture and icon
# generators): compiled with the build machine's own compiler, not the cross compiler.
find_program(PW_HOST_CXX NAMES c++ g++ clang++ REQUIRED)

# pw_host_program(<output> SOURCES ... [HEADERS ...] [INCLUDES ...] COMMENT <text>)
# Builds <output> from the sources; it is built again when a source or a header changes.
function(pw_host_program output)
  cmake_parse_arguments(H "" "COMMENT" "SOURCES;HEADERS;INCLUDES" ${ARGN})
  set(includes "")
  foreach(dir IN LISTS H_INCLUDES)
    list(APPEND includes -I${dir})
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND ${PW_HOST_CXX} -std=c++17 -O1 ${includes} -o ${output} ${H_SOURCES}
    DEPENDS ${H_SOURCES} ${H_HEADERS}
    COMMENT "${H_COMMENT}"
    VERBATIM)
endfunction()
