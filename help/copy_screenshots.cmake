# Copies the screenshots that the help shows from the tests' output into docs/screenshots/.
#   -DFROM=<build>/screenshots -DTO=<source>/docs/screenshots
set(PW_HELP_PICTURES start.png sync_target.png sync_mode.png sync_mode_note.png options.png
    advanced.png progress.png setup_dialog.png)
foreach(picture IN LISTS PW_HELP_PICTURES)
  if(EXISTS ${FROM}/${picture})
    file(COPY ${FROM}/${picture} DESTINATION ${TO})
    message(STATUS "help picture: ${picture}")
  endif()
endforeach()
