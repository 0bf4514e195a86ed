# Each test declares how long it runs, so that ctest starts the longest first:
# a clone without ctest's own record of earlier runs otherwise starts them in
# the order declared, and the last long test runs alone at the end.
# Figures: seconds in the sanitizer build, ctest -j8 on 8 cores (2027-01-01);
# the tests not named ran under 25 s.
set(LECTORIO_TEST_SECONDS_DEFAULT 10)
set(LECTORIO_TEST_SECONDS
  journeys_taps=145 journeys_reading=140 journeys_practice=114 journeys_tagged=120
  journeys_proxied=60 journeys_accounts=110 journeys_assistant=125
  journeys_studies=145 journeys_pairs=60 journeys=93 journeys_words=110 services=45 services_sync=30 insights_editions=85
  journeys_reader=92 hymns=74 journeys_scenes=74 journeys_orbits=72
  bench_assistant_search_bench=72 tools=75 install_package=68 study=77 journeys_libraries=72
  shell_screens=62 journeys_insights=76 study_screens=59 journeys_content=110 journeys_content_hebrew=140 journeys_collections=60 journeys_listening=90 journeys_desktop=150 journeys_keys=60 x11_reader_taps=53 x11_desktop=80 x11_chronology_peek=25 x11_hymn_download=40
  lexicon_real_data=51 bible_reader=52 lexicon=46 journeys_kit=40 journal=38
  bench_study_store_bench=38 paths=34 onboarding=33 services_lookup=31 devotional_passage=31
  devotional_sheets=31 reader_core=33 shared=30 letters=30 bible_text=30 bench_sync_bench=30
  services_commentary=29 journeys_tours=28 study_detail=27 services_lexicon=27
  services_lexicon_providers=26 services_sign_ins=50 services_kept_topics=15 auth=26 bench_memory_bench=45 bench_idle_cpu_bench=35 hosted_backend=5)

# Declares the cost of every test of the calling directory.
function(lectorio_declare_test_cost)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  foreach(_test IN LISTS _tests)
    set(_seconds ${LECTORIO_TEST_SECONDS_DEFAULT})
    foreach(_entry IN LISTS LECTORIO_TEST_SECONDS)
      if(_entry MATCHES "^${_test}=([0-9]+)$")
        set(_seconds ${CMAKE_MATCH_1})
      endif()
    endforeach()
    set_tests_properties(${_test} PROPERTIES COST ${_seconds})
  endforeach()
endfunction()
