# The content folder a hand-run local backend serves with --content: what we
# really have to offer for download. commentaries/ holds the imported Scofield
# notes and Treasury of David, bibles/translations/ the Reina-Valera 1909,
# hymnals/sample/ the sample hymns' words (index.json) with each hymn's
# engraved score, score map and recordings in a folder named by its id,
# confessions/ the hand-made creed texts the program has no text of,
# letters/sample.json the sample letters the tests read. The
# Bible import adds asset-packs/tagged-corpus/ and the WLC and SBLGNT texts.
file(GLOB _rv1909_files CONFIGURE_DEPENDS ${LECTORIO_SWORD_PATH}/mods.d/spaRV1909eb.conf
  ${LECTORIO_SWORD_PATH}/modules/texts/ztext/spaRV1909eb/*)
set(_rv1909_index ${LECTORIO_CONTENT_OUT}/bibles/translations/rv1909/index.json)
add_custom_command(
  OUTPUT ${_rv1909_index}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${LECTORIO_IMPORTER} --downloadable-translations
    ${LECTORIO_SWORD_PATH} ${LECTORIO_CONTENT_OUT}/bibles/translations
  DEPENDS ${LECTORIO_IMPORTER} ${_rv1909_files}
  COMMENT "Importing the Reina-Valera 1909 for download"
  VERBATIM)
set(_content_commentaries ${LECTORIO_CONTENT_OUT}/commentaries/scofield.compact.json
  ${LECTORIO_CONTENT_OUT}/commentaries/tdavid.compact.json)
add_custom_command(
  OUTPUT ${_content_commentaries}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LECTORIO_CONTENT_OUT}/commentaries
  COMMAND ${CMAKE_COMMAND} -E copy ${LECTORIO_TEST_COMMENTARY_DIR}/scofield.compact.json
    ${LECTORIO_TEST_COMMENTARY_DIR}/tdavid.compact.json ${LECTORIO_CONTENT_OUT}/commentaries/
  DEPENDS ${LECTORIO_TEST_COMMENTARY_DIR}/scofield.compact.json ${LECTORIO_TEST_COMMENTARY_DIR}/tdavid.compact.json
  COMMENT "Copying the imported commentaries into the content folder"
  VERBATIM)
set(_content_hymnal ${LECTORIO_CONTENT_OUT}/hymnals/sample/index.json)
add_custom_command(
  OUTPUT ${_content_hymnal}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LECTORIO_CONTENT_OUT}/hymnals/sample
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LECTORIO_HYMN_SCORES_OUT} ${LECTORIO_CONTENT_OUT}/hymnals/sample
  COMMAND ${CMAKE_COMMAND} -E rename ${LECTORIO_CONTENT_OUT}/hymnals/sample/hymnal.json ${_content_hymnal}
  DEPENDS ${LECTORIO_HYMN_SCORES_OUT}/.made
  COMMENT "Copying the sample hymnal into the content folder"
  VERBATIM)
file(GLOB _offered_confessions CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/offered/confessions/*.json)
set(_content_confessions)
foreach(_source IN LISTS _offered_confessions)
  get_filename_component(_name ${_source} NAME)
  list(APPEND _content_confessions ${LECTORIO_CONTENT_OUT}/confessions/${_name})
endforeach()
add_custom_command(
  OUTPUT ${_content_confessions}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LECTORIO_CONTENT_OUT}/confessions
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LECTORIO_CONTENT_OUT}/confessions
  COMMAND ${CMAKE_COMMAND} -E copy ${_offered_confessions} ${LECTORIO_CONTENT_OUT}/confessions/
  DEPENDS ${_offered_confessions}
  COMMENT "Copying the offered creed texts into the content folder"
  VERBATIM)
set(_content_letters ${LECTORIO_CONTENT_OUT}/letters/sample.json)
add_custom_command(
  OUTPUT ${_content_letters}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LECTORIO_CONTENT_OUT}/letters
  COMMAND ${CMAKE_COMMAND} -E copy ${LECTORIO_TEST_LETTERS_DIR}/apostolic.compact.json ${_content_letters}
  DEPENDS ${LECTORIO_TEST_LETTERS_DIR}/apostolic.compact.json
  COMMENT "Copying the sample letters into the content folder"
  VERBATIM)
add_custom_target(local_backend_content DEPENDS ${_rv1909_index} ${_content_commentaries} ${_content_hymnal}
  ${_content_confessions} ${_content_letters})
add_dependencies(local_backend_content bible_importer bible_assets test_commentary_fixture hymn_score_fixtures
  test_letter_fixtures)
add_dependencies(lectorio_local_backend_server local_backend_content)
