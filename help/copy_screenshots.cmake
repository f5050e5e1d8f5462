# Copies the screenshots that the help shows from the tests' output into docs/screenshots/.
#   -DFROM=<build>/screenshots/win64 -DTO=<source>/docs/screenshots
set(PW_HELP_PICTURES start.png sync_target.png sync_mode.png sync_mode_note.png
    sync_mode_once.png options.png advanced.png progress.png setup_dialog.png restore_backup.png
    restore_question.png)
# Pictures the help shows under a name of their own: the installer's second page is its
# folder page.
set(PW_RENAMED_HELP_PICTURES "installer-2.png=install_folder.png")
foreach(picture IN LISTS PW_HELP_PICTURES)
  if(EXISTS ${FROM}/${picture})
    file(COPY ${FROM}/${picture} DESTINATION ${TO})
    message(STATUS "help picture: ${picture}")
  endif()
endforeach()
foreach(pair IN LISTS PW_RENAMED_HELP_PICTURES)
  string(REPLACE "=" ";" names "${pair}")
  list(GET names 0 taken)
  list(GET names 1 shown)
  if(EXISTS ${FROM}/${taken})
    file(COPY_FILE ${FROM}/${taken} ${TO}/${shown})
    message(STATUS "help picture: ${shown} (${taken})")
  endif()
endforeach()
