# The sync target and sync mode pages end to end: pwlinkex.exe in simulated PCs, driven
# through pwl_uidriver as a user would, then HotSyncs with the testbed host.
# May use: prefs/ (to read pwxuser.xml), support/ and the testbed (simulated PC).
pw_add_test(sync_pages_e2e_test SOURCES sync_pages_e2e_test.cpp
  LIBS pw_config_test_support pw_prefs TIMEOUT 1200)
add_dependencies(sync_pages_e2e_test ${PW_CONFIG_TEST_DEPENDENCIES})

# On a real display: the PNGs land in <build>/screenshots/ for a person to look at.
pw_add_test(sync_pages_screenshot_test SOURCES sync_pages_screenshot_test.cpp
  LIBS pw_config_test_support pw_support SCREEN TIMEOUT 600)
target_compile_definitions(sync_pages_screenshot_test PRIVATE
  PW_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
add_dependencies(sync_pages_screenshot_test ${PW_CONFIG_TEST_DEPENDENCIES})
