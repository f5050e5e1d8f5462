# The configuration program's pictures (icon 102, cursor 103, logo 104, skin 105), drawn at
# build time by make_config_art on the build machine. Sets PW_CONFIG_ART_RC, the resource
# script to add to the program's sources.
set(PW_CONFIG_ART_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PW_CONFIG_ART_OUT ${CMAKE_CURRENT_BINARY_DIR}/art)
set(PW_CONFIG_ART_GENERATOR ${CMAKE_CURRENT_BINARY_DIR}/make_config_art)
set(PW_CONFIG_ART_SOURCES
  ${PW_CONFIG_ART_DIR}/make_config_art.cpp
  ${PW_CONFIG_ART_DIR}/art_files.cpp
  ${PW_CONFIG_ART_DIR}/art_palette.cpp
  ${PW_CONFIG_ART_DIR}/skin_art.cpp
  ${PW_CONFIG_ART_DIR}/logo_art.cpp
  ${PW_CONFIG_ART_DIR}/cursor_art.cpp
  ${PW_CONFIG_ART_DIR}/icon_art.cpp)
set(PW_CONFIG_ART_HEADERS
  ${PW_CONFIG_ART_DIR}/art_files.h
  ${PW_CONFIG_ART_DIR}/art_palette.h
  ${PW_CONFIG_ART_DIR}/art_pictures.h
  ${PW_CONFIG_ART_DIR}/art_raster.h
  ${PROJECT_SOURCE_DIR}/ux/skin_layout.h)
set(PW_CONFIG_ART_FILES
  ${PW_CONFIG_ART_OUT}/program.ico
  ${PW_CONFIG_ART_OUT}/hand.cur
  ${PW_CONFIG_ART_OUT}/logo.bmp
  ${PW_CONFIG_ART_OUT}/skin.bmp)
# The logo and the skin drawn again for the larger display scales.
foreach(percent 125 150 175 200)
  list(APPEND PW_CONFIG_ART_FILES
    ${PW_CONFIG_ART_OUT}/logo_${percent}.bmp ${PW_CONFIG_ART_OUT}/skin_${percent}.bmp)
endforeach()

pw_host_program(${PW_CONFIG_ART_GENERATOR}
  SOURCES ${PW_CONFIG_ART_SOURCES}
  HEADERS ${PW_CONFIG_ART_HEADERS}
  INCLUDES ${PROJECT_SOURCE_DIR}/ux
  COMMENT "Building the configuration program's picture generator for the build machine")
add_custom_command(OUTPUT ${PW_CONFIG_ART_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PW_CONFIG_ART_OUT}
  COMMAND ${PW_CONFIG_ART_GENERATOR} ${PW_CONFIG_ART_OUT}
  DEPENDS ${PW_CONFIG_ART_GENERATOR}
  COMMENT "Drawing the configuration program's icon, cursor, logos and skins"
  VERBATIM)

set(PW_CONFIG_ART_RC ${CMAKE_CURRENT_BINARY_DIR}/config_art.rc)
configure_file(${PW_CONFIG_ART_DIR}/config_art.rc.in ${PW_CONFIG_ART_RC} @ONLY)
set_source_files_properties(${PW_CONFIG_ART_RC} PROPERTIES OBJECT_DEPENDS "${PW_CONFIG_ART_FILES}")
