# The sync target and sync mode pages end to end: pwlinkex.exe in simulated PCs, driven
# through pwl_uidriver as a user would, then HotSyncs with the testbed host.
# May use: prefs/ (to read pwxuser.xml), support/ and the testbed (simulated PC).
set(PW_SYNC_PAGES_TEST_DEPENDENCIES pwlinkex pwl_uidriver PWAddrEx PWDateEx PWTodoEx PWMemoEx)

add_library(pw_sync_pages_test_support STATIC sync_pages_test_support.cpp)
target_link_libraries(pw_sync_pages_test_support PUBLIC pw_testbed_scenario pw_support)
target_compile_definitions(pw_sync_pages_test_support PRIVATE
  PW_UIDRIVER_PATH="$<TARGET_FILE:pwl_uidriver>")

pw_add_test(sync_pages_e2e_test SOURCES sync_pages_e2e_test.cpp
  LIBS pw_sync_pages_test_support pw_prefs TIMEOUT 1200)
add_dependencies(sync_pages_e2e_test ${PW_SYNC_PAGES_TEST_DEPENDENCIES})

pw_add_test(sync_pages_screenshot_test SOURCES sync_pages_screenshot_test.cpp
  LIBS pw_sync_pages_test_support SCREEN TIMEOUT 600)
target_compile_definitions(sync_pages_screenshot_test PRIVATE
  PW_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
add_dependencies(sync_pages_screenshot_test ${PW_SYNC_PAGES_TEST_DEPENDENCIES})
