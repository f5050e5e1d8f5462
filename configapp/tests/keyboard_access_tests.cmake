# The configuration program worked by keyboard alone and read by an accessibility client:
# pwlinkex.exe in simulated PCs through pwl_uidriver (key messages only, the client in the
# driver's process), and the grids' and frame's accessible objects and focus events in
# process.
pw_add_test(config_keyboard_e2e_test SOURCES keyboard_e2e_test.cpp
  LIBS pw_config_test_support pw_prefs oleacc oleaut32 ole32 TIMEOUT 1200)
add_dependencies(config_keyboard_e2e_test ${PW_CONFIG_TEST_DEPENDENCIES})

# The grids by keyboard and their accessible objects, in process under Wine's null graphics
# driver. May use: configapp/'s library.
pw_add_test(config_grid_access_test SOURCES grid_access_test.cpp LIBS pw_configapp oleacc
  oleaut32 ole32)

# On a real display: the focus cue before and after the first key, as PNGs in
# <build>/screenshots/ for a person to look at.
pw_add_test(config_keyboard_screenshot_test SOURCES keyboard_screenshot_test.cpp
  LIBS pw_config_test_support pw_support SCREEN TIMEOUT 600)
target_compile_definitions(config_keyboard_screenshot_test PRIVATE
  PW_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
add_dependencies(config_keyboard_screenshot_test ${PW_CONFIG_TEST_DEPENDENCIES})
