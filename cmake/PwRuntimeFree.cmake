# Libraries without runtime start-up. HotSync Manager loads the dispatchers, and through them
# Palm Desktop's user library and the target conduits, at every synchronisation, for months
# in one process: what runs at load is paid every time, and whatever a load takes and its
# unload does not give back (the toolchain's static runtimes take a TLS slot, a record of the
# loading thread with two handles, the exception runtime's emergency pool) adds up until the
# process dies. Such a library has its own entry point (DllMain), no static constructors or
# destructors, no thread-local storage, no exceptions, no run-time type information, no
# unwind tables, and refuses exit handlers.
set(PW_RUNTIME_FREE_COMPILE_OPTIONS
  -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-unwind-tables
  -fno-threadsafe-statics)
set(PW_RUNTIME_FREE_IMAGE_CHECK ${CMAKE_CURRENT_LIST_DIR}/runtime_free_image_check.cmake)

# pw_runtime_free_copy(<target> <static libraries...>): a static library of those libraries'
# sources compiled once more with the options above, with their include directories; the
# originals keep the toolchain's defaults for the programs. Only the members a library
# refers to are linked in.
function(pw_runtime_free_copy target)
  set(sources "")
  foreach(lib IN LISTS ARGN)
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(lib_sources ${lib} SOURCES)
    foreach(source IN LISTS lib_sources)
      if(NOT IS_ABSOLUTE ${source})
        set(source ${dir}/${source})
      endif()
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  add_library(${target} STATIC ${sources})
  target_compile_options(${target} PRIVATE ${PW_RUNTIME_FREE_COMPILE_OPTIONS})
  foreach(lib IN LISTS ARGN)
    target_include_directories(${target} PUBLIC
      $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

# pw_runtime_free_library(<target> <map file>): builds the shared library <target> without
# start-up files, DllMain@12 its entry point, with the allocation functions and the refused
# exit handler of support/, and writes the link map that the image check reads.
function(pw_runtime_free_library target map)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:pw_runtime_free>)
  target_compile_options(${target} PRIVATE ${PW_RUNTIME_FREE_COMPILE_OPTIONS})
  target_link_options(${target} PRIVATE -nostartfiles -Wl,-e,_DllMain@12 -Wl,-Map,${map})
endfunction()
