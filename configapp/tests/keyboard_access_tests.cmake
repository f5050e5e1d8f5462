# The configuration program worked by keyboard alone and read by an accessibility client:
# pwlinkex.exe in simulated PCs through pwl_uidriver (key messages only, the client in the
# driver's process), and the grids' and frame's accessible objects and focus events in
# process.
pw_add_test(config_keyboard_e2e_test SOURCES keyboard_e2e_test.cpp
  LIBS pw_config_test_support pw_prefs TIMEOUT 1200)
add_dependencies(config_keyboard_e2e_test ${PW_CONFIG_TEST_DEPENDENCIES})

# The grids by keyboard and their accessible objects, in process under Wine's null graphics
# driver. May use: configapp/'s library.
pw_add_test(config_grid_access_test SOURCES grid_access_test.cpp LIBS pw_configapp oleacc
  oleaut32 ole32)
