# Builds pwxhelp.chm from the pages in pages/ (run with cmake -P): each page's picture
# marker <!--picture:FILE ALT--> becomes an image when FILE is among the pictures in
# PICTURES_DIR, and disappears otherwise, so no page shows a broken image. The build fails
# when chmcmd reports an error. The file's time stamps are those of SOURCE_DATE_EPOCH
# (seconds since 1970), set by the TIMESTAMPS tool.
#   -DPAGES_DIR= -DPICTURES_DIR= -DWORK_DIR= -DCHMCMD= -DTIMESTAMPS= -DSOURCE_DATE_EPOCH= -DOUTPUT=
cmake_minimum_required(VERSION 3.20)

# The table of contents, in reading order: page and title.
set(PW_HELP_TOC
  "index.html|What Pairwell Ex does"
  "setup_dialog.html|The setup dialog"
  "start.html|The Start page"
  "sync_target.html|Sync Mode: choosing the side"
  "sync_mode.html|User Settings: sync modes per user"
  "sync_modes.html|Sync modes explained"
  "options.html|Options"
  "advanced.html|Advanced options"
  "undo_hotsync.html|Undoing a HotSync"
  "logs.html|The activity log and the detail log"
  "troubleshooting.html|Troubleshooting"
  "uninstall.html|Uninstalling Pairwell Ex")

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB pages RELATIVE ${PAGES_DIR} ${PAGES_DIR}/*.html)
list(SORT pages)
set(files style.css)
file(COPY ${PAGES_DIR}/style.css DESTINATION ${WORK_DIR})
set(pictures "")
foreach(page IN LISTS pages)
  file(READ ${PAGES_DIR}/${page} text)
  string(REGEX MATCHALL "<!--picture:[^ >]+ [^>]*-->" markers "${text}")
  foreach(marker IN LISTS markers)
    string(REGEX REPLACE "<!--picture:([^ >]+) ([^>]*)-->" "\\1" picture "${marker}")
    string(REGEX REPLACE "<!--picture:([^ >]+) ([^>]*)-->" "\\2" alt "${marker}")
    if(EXISTS ${PICTURES_DIR}/${picture})
      string(REPLACE "${marker}" "<p class=\"shot\"><img src=\"${picture}\" alt=\"${alt}\"></p>"
             text "${text}")
      list(APPEND pictures ${picture})
    else()
      string(REPLACE "${marker}" "" text "${text}")
    endif()
  endforeach()
  file(WRITE ${WORK_DIR}/${page} "${text}")
  list(APPEND files ${page})
endforeach()
list(REMOVE_DUPLICATES pictures)
foreach(picture IN LISTS pictures)
  file(COPY ${PICTURES_DIR}/${picture} DESTINATION ${WORK_DIR})
  list(APPEND files ${picture})
endforeach()

set(toc "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML><HEAD></HEAD><BODY>\n")
string(APPEND toc "<OBJECT type=\"text/site properties\"><param name=\"ImageType\" value=\"Folder\"></OBJECT>\n<UL>\n")
foreach(entry IN LISTS PW_HELP_TOC)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 page)
  list(GET parts 1 title)
  if(NOT EXISTS ${WORK_DIR}/${page})
    message(FATAL_ERROR "the table of contents names ${page}, which is not in ${PAGES_DIR}")
  endif()
  string(APPEND toc "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"${title}\">"
                    "<param name=\"Local\" value=\"${page}\"></OBJECT>\n")
endforeach()
string(APPEND toc "</UL>\n</BODY></HTML>\n")
file(WRITE ${WORK_DIR}/toc.hhc "${toc}")

string(REPLACE ";" "\n" file_lines "${files}")
file(WRITE ${WORK_DIR}/pwxhelp.hhp "[OPTIONS]
Compatibility=1.1 or later
Compiled file=pwxhelp.chm
Contents file=toc.hhc
Default topic=index.html
Display compile progress=No
Full-text search=Yes
Language=0x409 English (United States)
Title=Pairwell Ex Help

[FILES]
${file_lines}
")

execute_process(COMMAND ${CHMCMD} pwxhelp.hhp WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCHALL "[^\n]*[Ee]rror[^\n]*" errors "${output}")
if(NOT result EQUAL 0 OR errors OR NOT EXISTS ${WORK_DIR}/pwxhelp.chm)
  message(FATAL_ERROR "chmcmd failed (${result}):\n${output}")
endif()
execute_process(COMMAND ${TIMESTAMPS} ${WORK_DIR}/pwxhelp.chm ${SOURCE_DATE_EPOCH}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the help file's time stamps could not be set (${result}):\n${output}")
endif()
file(COPY_FILE ${WORK_DIR}/pwxhelp.chm ${OUTPUT})
