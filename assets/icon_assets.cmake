# The navigation's icons: the Material icon fonts from @fontsource (installed
# by scripts/setup.sh into LECTORIO_NPM_DIR) turned from WOFF2 into TrueType,
# our own SVG glyphs copied, and the seal image drawn from the program's icon.
set(_icon_fonts_out ${LECTORIO_ASSETS_OUT}/fonts/icons)
set(_icon_outputs)
foreach(_style material-icons material-icons-outlined material-icons-round)
  set(_woff2 ${LECTORIO_NPM_DIR}/node_modules/@fontsource/${_style}/files/${_style}-latin-400-normal.woff2)
  if(NOT EXISTS ${_woff2})
    message(FATAL_ERROR "${_woff2} is missing: run scripts/setup.sh")
  endif()
  set(_work ${LECTORIO_ASSETS_WORK}/icon-fonts/${_style})
  add_custom_command(
    OUTPUT ${_icon_fonts_out}/${_style}.ttf ${_icon_fonts_out}/${_style}-LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_work} ${_icon_fonts_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${_woff2} ${_work}/${_style}.woff2
    COMMAND ${LECTORIO_WOFF2_DECOMPRESS} ${_work}/${_style}.woff2
    COMMAND ${CMAKE_COMMAND} -E copy ${_work}/${_style}.ttf ${_icon_fonts_out}/${_style}.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${LECTORIO_NPM_DIR}/node_modules/@fontsource/${_style}/LICENSE
      ${_icon_fonts_out}/${_style}-LICENSE.txt
    DEPENDS ${_woff2}
    COMMENT "Converting the icon font ${_style}"
    VERBATIM)
  list(APPEND _icon_outputs ${_icon_fonts_out}/${_style}.ttf ${_icon_fonts_out}/${_style}-LICENSE.txt)
endforeach()

file(GLOB _icon_svgs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/icons/*.svg)
foreach(_svg IN LISTS _icon_svgs)
  get_filename_component(_name ${_svg} NAME)
  add_custom_command(
    OUTPUT ${LECTORIO_ASSETS_OUT}/icons/${_name}
    COMMAND ${CMAKE_COMMAND} -E copy ${_svg} ${LECTORIO_ASSETS_OUT}/icons/${_name}
    DEPENDS ${_svg}
    VERBATIM)
  list(APPEND _icon_outputs ${LECTORIO_ASSETS_OUT}/icons/${_name})
endforeach()

set(_seal ${LECTORIO_ASSETS_OUT}/images/app_v4.png)
add_custom_command(
  OUTPUT ${_seal}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LECTORIO_ASSETS_OUT}/images
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    $<TARGET_FILE:svg_render> ${CMAKE_CURRENT_SOURCE_DIR}/images/app_icon.svg ${_seal} 256
  DEPENDS svg_render ${CMAKE_CURRENT_SOURCE_DIR}/images/app_icon.svg
  COMMENT "Drawing the seal image"
  VERBATIM)
list(APPEND _icon_outputs ${_seal})

add_custom_target(icon_assets DEPENDS ${_icon_outputs})
add_dependencies(lectorio_assets icon_assets)
