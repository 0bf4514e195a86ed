# Each test declares the memory it peaks at, as the ctest resource "memory" in
# units of 100 MB, so that scripts/test.sh runs as many tests at once as its
# memory budget holds: the heavy areas apart, the small ones beside them.
# Figures: the peak private resident memory (RssAnon, children included) of
# each area in the sanitizer build, measured with ctest -j3.
set(LECTORIO_TEST_MEMORY_DEFAULT_MB 1500)
set(LECTORIO_TEST_MEMORY_MB)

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
