# Checks that each program imports only libraries of Windows' KnownDLLs list: Windows maps
# those from the system folder, while any other imported name is looked for in the program's
# own folder first, where a planted copy would run inside the program.
#   cmake -DOBJDUMP=... -DPROGRAMS="a.exe;b.exe" -P program_imports_check.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PwPeImports.cmake)
set(known_libraries
  advapi32 clbcatq combase comdlg32 coml2 difxapi gdi32 gdiplus imagehlp imm32 kernel32 msctf
  msvcrt normaliz nsi ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32 shlwapi
  user32 wldap32 ws2_32)
set(failures "")
foreach(program ${PROGRAMS})
  get_filename_component(name ${program} NAME)
  pw_pe_imports(${OBJDUMP} ${program} headers imports error)
  if(error)
    string(APPEND failures "${name}: ${error}\n")
    continue()
  endif()
  if(NOT imports)
    string(APPEND failures "${name}: no imports listed\n")
  endif()
  foreach(library ${imports})
    string(TOLOWER "${library}" lower)
    string(REGEX REPLACE "\\.dll$" "" lower "${lower}")
    list(FIND known_libraries "${lower}" found)
    if(found LESS 0)
      string(APPEND failures "${name}: imports ${library}, not a known library\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${PROGRAMS}: only known libraries imported")
