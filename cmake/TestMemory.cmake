# Each test declares the memory it peaks at, as the ctest resource "memory" in
# units of 100 MB, so that scripts/test.sh runs as many tests at once as its
# memory budget holds: the heavy areas apart, the small ones beside them.
# Figures: the peak private resident memory (RssAnon, its child processes
# included) of each test in the sanitizer build, rounded up to 100 MB, as a
# sampler read it every 0.2 s through ctest -j4 (2026-12-29). The tests not
# named peaked under 1.2 GB; half of all tests peak under 650 MB. An area whose tests came out of
# another's keeps that one's figure until it is measured.
set(LECTORIO_TEST_MEMORY_DEFAULT_MB 1200)
set(LECTORIO_TEST_MEMORY_MB
  study=3400 tools=2500 services=2200 services_sync=2200 study_screens=2100 topics=2100 topics_edit=2100 bible_text=2000 journeys=2000
  journeys_practice=2000 journeys_proxied=2000 journeys_accounts=2000 journeys_words=2000 journeys_orbits=2000 journeys_reader=2000 lexicon=2000 tools_dictionary=2000 journeys_studies=1900 journeys_pairs=1900 study_detail=1900 bible_drawer=1800
  passage_picker=1800
  lexicon_text=1800 word_study=1800 reader_core=2000 verse_sheet=1400 hymns=1800 journal=1800 sermons=1800 journeys_libraries=1800 letters=1800 onboarding=1800
  paths=1800 shell_screens=1800 auth=1700 bible_reader=1700 bible_search=1700 confessions=1700
  review=1700 analyze_boot=1600 journal_boot=1600 journal_tabs_boot=1600 journeys_reading=1600 journeys_taps=1600 journeys_scenes=1600
  library=1600
  paths_boot=1600 services_lexicon_providers=1600 analytics=1500 devotional_passage=1500
  devotional_sheets=1500 lexicon_real_data=1500 services_analysis=1500 services_library=1500
  ai_chat=1400 analyze=1400 bible=1400 devotional=1400 devotional_boot=1400 insights=1400 theologian=1400
  journeys_kit=1400 journeys_assistant=1900 library_history=1400 services_lexicon=1400 settings=1400 app=1300
  install_package=2000 commentaries=1300 bible_sources=1300 services_commentary=1300 shared=1300
  shell_screens_sources=1300 bench_memory_bench=1600 hosted_backend=300)

# Declares the memory of every test of the calling directory.
function(lectorio_declare_test_memory)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  foreach(_test IN LISTS _tests)
    set(_mb ${LECTORIO_TEST_MEMORY_DEFAULT_MB})
    foreach(_entry IN LISTS LECTORIO_TEST_MEMORY_MB)
      if(_entry MATCHES "^${_test}=([0-9]+)$")
        set(_mb ${CMAKE_MATCH_1})
      endif()
    endforeach()
    math(EXPR _units "(${_mb} + 99) / 100")
    set_tests_properties(${_test} PROPERTIES RESOURCE_GROUPS "memory:${_units}")
  endforeach()
endfunction()
