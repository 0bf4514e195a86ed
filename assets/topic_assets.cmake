# The topic assets: a detail file per built-in topic with the verses Nave's
# Topical Bible cites for it and the committed confessional proof texts, the
# counts file and the topic cloud, written by the importer after the Bible
# import (it reads the KJV books).
set(_topic_proof_texts ${CMAKE_SOURCE_DIR}/tools/bible_import/data/confessional_proof_texts.json)
file(GLOB _nave_module_files CONFIGURE_DEPENDS ${LECTORIO_SWORD_PATH}/mods.d/nave.conf
  ${LECTORIO_SWORD_PATH}/modules/lexdict/zld/nave/*)
set(_topic_stamp ${LECTORIO_ASSETS_OUT}/topics/.imported)
add_custom_command(
  OUTPUT ${_topic_stamp}
  BYPRODUCTS ${LECTORIO_ASSETS_OUT}/topics/counts.json ${LECTORIO_ASSETS_OUT}/topics/topic_cloud.json
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    ${LECTORIO_IMPORTER} --topics ${LECTORIO_SWORD_PATH} ${_topic_proof_texts} ${LECTORIO_ASSETS_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${_topic_stamp}
  DEPENDS ${LECTORIO_IMPORTER} ${_bible_stamp} ${_topic_proof_texts} ${_nave_module_files}
  COMMENT "Importing the topic verses from Nave's Topical Bible"
  VERBATIM)
add_custom_target(topic_assets DEPENDS ${_topic_stamp})
add_dependencies(topic_assets bible_importer)
add_dependencies(lectorio_assets topic_assets)

# The topics hero pictures, drawn by us; the hero covers its box with them, centred.
set(_topics_hero_outputs)
foreach(_hero IN ITEMS topics_hero.png:1600 topics_hero_mobile.jpg:900)
  string(REPLACE ":" ";" _pair ${_hero})
  list(GET _pair 0 _name)
  list(GET _pair 1 _size)
  set(_out ${LECTORIO_ASSETS_OUT}/topics/${_name})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LECTORIO_ASSETS_OUT}/topics
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:svg_render> ${CMAKE_CURRENT_SOURCE_DIR}/topics/${_name}.svg ${_out} ${_size}
    DEPENDS svg_render ${CMAKE_CURRENT_SOURCE_DIR}/topics/${_name}.svg
    VERBATIM)
  list(APPEND _topics_hero_outputs ${_out})
endforeach()
add_custom_target(topics_hero_pictures DEPENDS ${_topics_hero_outputs})
add_dependencies(lectorio_assets topics_hero_pictures)
