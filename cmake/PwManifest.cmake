# Application manifests: every shipped program runs as the user who starts it (no installer
# detection, no elevation), declares the Windows versions it supports and uses common
# controls version 6.
set(PW_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/app.manifest.in)
set(PW_MANIFEST_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/app_manifest.rc.in)

# pw_app_manifest(<target> [description])
function(pw_app_manifest target)
  set(PW_MANIFEST_NAME ${target})
  if(ARGC GREATER 1)
    set(PW_MANIFEST_DESCRIPTION "${ARGV1}")
  else()
    set(PW_MANIFEST_DESCRIPTION "Pairwell Ex ${target}")
  endif()
  set(PW_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PW_MANIFEST_TEMPLATE} ${PW_MANIFEST_FILE} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  configure_file(${PW_MANIFEST_RC_TEMPLATE} ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${PW_MANIFEST_FILE})
  target_sources(${target} PRIVATE ${rc})
endfunction()
