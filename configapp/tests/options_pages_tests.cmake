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
