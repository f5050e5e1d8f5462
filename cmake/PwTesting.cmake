# Test programs: GoogleTest, one program per suite, one ctest entry per program.
# Cross builds run them through scripts/wine-run.sh (the toolchain's emulator), which
# gives every program a Wine prefix of its own so `ctest -j` is safe.
if(WIN32)
  set(PW_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PW_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(PW_GTEST_LIBS gtest gtest_main)
else()
  find_package(GTest REQUIRED)
  set(PW_GTEST_LIBS GTest::gtest GTest::gtest_main)
endif()

# The Windows that end-to-end tests run in, each a template prefix of scripts/wine-template.sh:
# a 32-bit Windows, and a 64-bit one where HotSync Manager, Palm Desktop and the product run
# under WoW64 ("Program Files (x86)", the registry's 32-bit view).
set(PW_WINE_ARCHES win32 win64)

# Whether any of the libraries, or what they link in turn, is the simulated-PC builder: such
# a test works end to end in a PC, and what it finds differs between the two Windows.
function(pw_links_simulated_pc result)
  set(pending ${ARGN})
  set(seen "")
  set(${result} FALSE PARENT_SCOPE)
  while(pending)
    list(POP_FRONT pending lib)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib STREQUAL "pw_testbed_scenario")
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${lib})
      get_target_property(type ${lib} TYPE)
      get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
      if(deps)
        list(APPEND pending ${deps})
      endif()
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(deps ${lib} LINK_LIBRARIES)
        if(deps)
          list(APPEND pending ${deps})
        endif()
      endif()
    endif()
  endwhile()
endfunction()

# pw_add_test(<name> SOURCES ... [LIBS ...] [SCREEN] [ONE_AT_A_TIME] [TIMEOUT s])
# SCREEN: the program needs a real display (Xvfb) instead of Wine's null driver.
# A cross-built test that builds a simulated PC runs once in each Windows of PW_WINE_ARCHES,
# as <name>.win32 and <name>.win64, side by side; any other test runs once, as <name>, in the
# 32-bit one. Each run has a prefix of its own, but the program's folder in the build tree is
# shared: ONE_AT_A_TIME, for a program that keeps files beside itself, makes its runs take
# turns.
function(pw_add_test name)
  cmake_parse_arguments(T "SCREEN;ONE_AT_A_TIME" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${PW_GTEST_LIBS})
  if(WIN32)
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(arches "")
  if(CMAKE_CROSSCOMPILING)
    pw_links_simulated_pc(endToEnd ${T_LIBS})
    if(endToEnd)
      set(arches ${PW_WINE_ARCHES})
    endif()
  endif()
  if(arches)
    foreach(arch IN LISTS arches)
      pw_register_test(${name}.${arch} ${name} ${T_TIMEOUT} "${T_SCREEN}" ${arch})
      if(T_ONE_AT_A_TIME)
        set_tests_properties(${name}.${arch} PROPERTIES RESOURCE_LOCK ${name})
      endif()
    endforeach()
  else()
    pw_register_test(${name} ${name} ${T_TIMEOUT} "${T_SCREEN}" win32)
  endif()
endfunction()

# One ctest entry of a test program, in the given Windows.
function(pw_register_test test program timeout screen arch)
  add_test(NAME ${test} COMMAND ${program} --gtest_brief=1)
  set(environment "PW_WINE_ARCH=${arch}")
  if(screen)
    list(APPEND environment "PW_WINE_SCREEN=1")
  endif()
  set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${environment}")
endfunction()
