# The insights dashboard's book files: the topic links of every book,
# inverted from the topic detail files, with the commentary summary of the
# imported Concise Commentary, and the commentator directory.
set(_insights_stamp ${LECTORIO_ASSETS_OUT}/insights/.imported)
add_custom_command(
  OUTPUT ${_insights_stamp}
  BYPRODUCTS ${LECTORIO_ASSETS_OUT}/insights/commentators.json
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    ${LECTORIO_IMPORTER} --insights ${LECTORIO_ASSETS_OUT} ${LECTORIO_TEST_COMMENTARY_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${_insights_stamp}
  DEPENDS ${LECTORIO_IMPORTER} ${_topic_stamp} ${LECTORIO_TEST_COMMENTARY_OUT}
  COMMENT "Writing the insights dashboard's book files"
  VERBATIM)
add_custom_target(insights_assets DEPENDS ${_insights_stamp})
add_dependencies(insights_assets topic_assets test_commentary_fixture)
add_dependencies(lectorio_assets insights_assets)
