# Version resources: every shipped module carries product name, description and versions.
set(PW_VERSION_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version.rc.in)

# pw_version_resource(<target> <description> <original file name> <DLL|APP> [extra rc files...])
function(pw_version_resource target description original kind)
  set(PW_FILE_DESCRIPTION "${description}")
  set(PW_ORIGINAL_FILENAME "${original}")
  if(kind STREQUAL "DLL")
    set(PW_FILE_TYPE "VFT_DLL")
  else()
    set(PW_FILE_TYPE "VFT_APP")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PW_VERSION_RC_TEMPLATE} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# pw_dist(<target>): copy the built module into build/dist/ under its shipped name, linked
# with the build's fixed time stamp. A release build ships it without symbols: besides being
# smaller, the file's length is then a whole number of file-alignment blocks, so signing adds
# no padding and a signed file with its signature removed is the unsigned file byte for byte.
function(pw_dist target)
  pw_reproducible_link(${target})
  target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${PW_DIST_DIR}/
    VERBATIM)
endfunction()
