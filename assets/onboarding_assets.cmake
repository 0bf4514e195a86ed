# The welcome carousel's pictures, drawn by us as SVG (its emblem is the seal of
# icon_assets.cmake): a monogram medallion for every historical voice the orbit
# and the library wall name, and the three scenes behind the wall's hymn cards.
set(_onboarding_out ${LECTORIO_ASSETS_OUT}/onboarding)
set(_onboarding_pictures)

# key, initials, hue of the medallion, era line
set(_onboarding_voices
  "calvin|JC|28|GENEVA" "luther|ML|8|WITTENBERG" "rutherford|SR|200|ANWOTH" "augustine|AH|270|HIPPO"
  "spurgeon|CHS|16|LONDON" "edwards|JE|160|NORTHAMPTON" "henry|MH|36|CHESTER" "watts|IW|330|SOUTHAMPTON"
  "newton|JN|210|OLNEY" "gill|JG|48|SOUTHWARK" "owen|JO|120|OXFORD" "geneva|GN|4|1560"
  "ignatius|IA|300|ANTIOCH" "poole|MP|90|LONDON" "baxter|RB|180|KIDDERMINSTER" "wesley|CW|350|BRISTOL"
  "trapp|JT|60|WESTON" "cyprian|CC|240|CARTHAGE" "bonar|HB|140|EDINBURGH")
foreach(_voice IN LISTS _onboarding_voices)
  string(REPLACE "|" ";" _fields "${_voice}")
  list(GET _fields 0 _key)
  list(GET _fields 1 INITIALS)
  list(GET _fields 2 HUE)
  list(GET _fields 3 ERA)
  set(_svg ${LECTORIO_ASSETS_WORK}/onboarding/portrait_${_key}.svg)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/onboarding/portrait_medallion.svg.in ${_svg} @ONLY)
  set(_jpg ${_onboarding_out}/portrait_${_key}.jpg)
  add_custom_command(
    OUTPUT ${_jpg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_onboarding_out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:svg_render> ${_svg} ${_jpg} 192
    DEPENDS svg_render ${_svg} ${CMAKE_CURRENT_SOURCE_DIR}/onboarding/portrait_medallion.svg.in
    VERBATIM)
  list(APPEND _onboarding_pictures ${_jpg})
endforeach()

foreach(_tradition IN ITEMS lutheran reformed anglican)
  set(_jpg ${_onboarding_out}/scene_${_tradition}.jpg)
  add_custom_command(
    OUTPUT ${_jpg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_onboarding_out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:svg_render>
      ${CMAKE_CURRENT_SOURCE_DIR}/onboarding/scene_${_tradition}.svg ${_jpg} 400
    DEPENDS svg_render ${CMAKE_CURRENT_SOURCE_DIR}/onboarding/scene_${_tradition}.svg
    VERBATIM)
  list(APPEND _onboarding_pictures ${_jpg})
endforeach()
add_custom_target(onboarding_pictures DEPENDS ${_onboarding_pictures})
add_dependencies(lectorio_assets onboarding_pictures)

# The home-screen widgets' pictures of the widgets tour, at twice the size of
# their shapes, and the hymn tile of the libraries tour, copied as drawn.
foreach(_widget IN ITEMS "letter|1736x818" "verse|818x814" "streak|818x814" "hymn|1736x818" "lords_day|1120x526")
  string(REPLACE "|" ";" _fields "${_widget}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _size)
  set(_png ${_onboarding_out}/widget_${_name}.png)
  add_custom_command(
    OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_onboarding_out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:svg_render>
      ${CMAKE_CURRENT_SOURCE_DIR}/onboarding/widget_${_name}.svg ${_png} ${_size}
    DEPENDS svg_render ${CMAKE_CURRENT_SOURCE_DIR}/onboarding/widget_${_name}.svg
    VERBATIM)
  list(APPEND _onboarding_tour_pictures ${_png})
endforeach()
add_custom_command(
  OUTPUT ${_onboarding_out}/hymn_tile.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/onboarding/hymn_tile.svg ${_onboarding_out}/hymn_tile.svg
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/onboarding/hymn_tile.svg
  VERBATIM)
list(APPEND _onboarding_tour_pictures ${_onboarding_out}/hymn_tile.svg)
# The night landscape behind the analyze tour's "I am" graph.
add_custom_command(
  OUTPUT ${_onboarding_out}/i_am_scene.jpg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_onboarding_out}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:svg_render>
    ${CMAKE_CURRENT_SOURCE_DIR}/onboarding/i_am_scene.svg ${_onboarding_out}/i_am_scene.jpg 1600x1000
  DEPENDS svg_render ${CMAKE_CURRENT_SOURCE_DIR}/onboarding/i_am_scene.svg
  VERBATIM)
list(APPEND _onboarding_tour_pictures ${_onboarding_out}/i_am_scene.jpg)
add_custom_target(onboarding_tour_pictures DEPENDS ${_onboarding_tour_pictures})
add_dependencies(lectorio_assets onboarding_tour_pictures)
