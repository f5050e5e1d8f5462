# The options and advanced options pages in process, as children of a plain window. Each
# program reads corvane.ini beside itself, so each gets a folder of its own (ctest -j runs
# them side by side).
add_library(pw_configapp_page_test_support STATIC page_test_support.cpp)
target_link_libraries(pw_configapp_page_test_support PUBLIC pw_configapp gtest)

function(pw_configapp_page_test name)
  pw_add_test(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name})
endfunction()

pw_configapp_page_test(configapp_option_form_test SOURCES option_form_test.cpp
  LIBS pw_configapp_page_test_support)
pw_configapp_page_test(configapp_adv_option_form_test SOURCES adv_option_form_test.cpp
  LIBS pw_configapp_page_test_support)

# End to end: pwlinkex.exe in a simulated PC through the UI driver, and a recording
# program that a .log file association names, standing in for the user's viewer.
add_executable(shell_open_recorder WIN32 shell_open_recorder.cpp)
target_link_libraries(shell_open_recorder PRIVATE pw_testbed_support)

pw_add_test(config_options_e2e_test SOURCES options_e2e_test.cpp options_e2e_support.cpp
  LIBS pw_config_test_support TIMEOUT 900)
target_compile_definitions(config_options_e2e_test PRIVATE
  PW_SHELL_OPEN_RECORDER_PATH="$<TARGET_FILE:shell_open_recorder>")
add_dependencies(config_options_e2e_test pwlinkex pwl_uidriver shell_open_recorder PWAddrEx
  PWDateEx PWTodoEx PWMemoEx)

# The Restore Backup dialog of the advanced page, and the HotSyncs after a restore.
pw_add_test(config_restore_e2e_test SOURCES restore_e2e_test.cpp options_e2e_support.cpp
  LIBS pw_config_test_support pw_common TIMEOUT 900)
target_compile_definitions(config_restore_e2e_test PRIVATE
  PW_SHELL_OPEN_RECORDER_PATH="$<TARGET_FILE:shell_open_recorder>")
add_dependencies(config_restore_e2e_test pwlinkex pwl_uidriver shell_open_recorder PWAddrEx
  PWDateEx PWTodoEx PWMemoEx)

# On a real display: the pictures land in <build>/screenshots/ for a person to look at.
pw_add_test(config_options_screenshot_test SOURCES options_screenshot_test.cpp
  options_e2e_support.cpp LIBS pw_config_test_support pw_common SCREEN TIMEOUT 300)
target_compile_definitions(config_options_screenshot_test PRIVATE
  PW_SHELL_OPEN_RECORDER_PATH="$<TARGET_FILE:shell_open_recorder>"
  PW_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
add_dependencies(config_options_screenshot_test pwlinkex pwl_uidriver PWAddrEx PWDateEx
  PWTodoEx PWMemoEx)
