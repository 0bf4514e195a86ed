# The confession emblems, drawn by us as SVG: the one-colour marks are copied
# (the program tints them gold), the coloured marks and the two pictures are
# rendered from their drawings (NAME.png.svg, NAME.jpg.svg) to NAME.png or NAME.jpg.
set(_emblems_in ${CMAKE_CURRENT_SOURCE_DIR}/confessions/emblems)
set(_emblems_out ${LECTORIO_ASSETS_OUT}/confessions/emblems)
file(GLOB _emblem_drawings CONFIGURE_DEPENDS ${_emblems_in}/*.svg)
set(_emblem_outputs)
foreach(_drawing IN LISTS _emblem_drawings)
  get_filename_component(_name ${_drawing} NAME)
  if(_name MATCHES "^(.+)\\.(png|jpg)\\.svg$")
    set(_out ${_emblems_out}/${CMAKE_MATCH_1}.${CMAKE_MATCH_2})
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_emblems_out}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:svg_render> ${_drawing} ${_out} 256
      DEPENDS svg_render ${_drawing}
      VERBATIM)
  else()
    set(_out ${_emblems_out}/${_name})
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_emblems_out}
      COMMAND ${CMAKE_COMMAND} -E copy ${_drawing} ${_out}
      DEPENDS ${_drawing}
      VERBATIM)
  endif()
  list(APPEND _emblem_outputs ${_out})
endforeach()
add_custom_target(confession_emblems DEPENDS ${_emblem_outputs})
add_dependencies(lectorio_assets confession_emblems)

# The confessions hero pictures, drawn by us and rendered square (the hero
# covers its box with them, aligned to the top edge).
set(_hero_outputs)
foreach(_hero IN ITEMS hero:1600 hero_mobile:900)
  string(REPLACE ":" ";" _pair ${_hero})
  list(GET _pair 0 _name)
  list(GET _pair 1 _size)
  set(_out ${LECTORIO_ASSETS_OUT}/confessions/${_name}.jpg)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LECTORIO_ASSETS_OUT}/confessions
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:svg_render> ${CMAKE_CURRENT_SOURCE_DIR}/confessions/${_name}.jpg.svg ${_out} ${_size}
    DEPENDS svg_render ${CMAKE_CURRENT_SOURCE_DIR}/confessions/${_name}.jpg.svg
    VERBATIM)
  list(APPEND _hero_outputs ${_out})
endforeach()
add_custom_target(confession_hero_pictures DEPENDS ${_hero_outputs})
add_dependencies(lectorio_assets confession_hero_pictures)
