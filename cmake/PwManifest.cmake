# Application manifests: every shipped program runs as the user who starts it (no installer
# detection, no elevation), declares the Windows versions it supports and uses common
# controls version 6; the programs with windows declare their display-scale awareness.
set(PW_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/app.manifest.in)
set(PW_MANIFEST_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/app_manifest.rc.in)

# A program with windows says it draws itself at every display scale, so Windows does not
# stretch its picture: per monitor (version 2 where Windows has it, then version 1), and
# system-aware on Windows before 8.1, which reads only <dpiAware>.
set(PW_MANIFEST_DPI_SETTINGS [=[
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>
    </windowsSettings>
  </application>]=])

# pw_app_manifest(<target> [description] [DPI_AWARE])
function(pw_app_manifest target)
  cmake_parse_arguments(M "DPI_AWARE" "" "" ${ARGN})
  set(PW_MANIFEST_NAME ${target})
  if(M_UNPARSED_ARGUMENTS)
    list(GET M_UNPARSED_ARGUMENTS 0 PW_MANIFEST_DESCRIPTION)
  else()
    set(PW_MANIFEST_DESCRIPTION "Pairwell Ex ${target}")
  endif()
  set(PW_MANIFEST_WINDOWS_SETTINGS "")
  if(M_DPI_AWARE)
    set(PW_MANIFEST_WINDOWS_SETTINGS "${PW_MANIFEST_DPI_SETTINGS}")
  endif()
  set(PW_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PW_MANIFEST_TEMPLATE} ${PW_MANIFEST_FILE} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  configure_file(${PW_MANIFEST_RC_TEMPLATE} ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${PW_MANIFEST_FILE})
  target_sources(${target} PRIVATE ${rc})
endfunction()
