if(LECTORIO_SANITIZE)
  # Null and alignment checks are left to the address sanitizer (a null
  # dereference faults there with its stack; x86 reads unaligned data): their
  # per-site records, and the guards around them, were three quarters of each
  # library's writable data, which every test process copies in when it loads.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The tests' and benchmarks' own code keeps the address sanitizer and leaves out
# the undefined-behaviour checks, which the program's code keeps: those checks
# were a sixth of the harness's compile time.
macro(lectorio_harness_sanitizers)
  if(LECTORIO_SANITIZE)
    add_compile_options(-fno-sanitize=undefined)
  endif()
endmacro()

# Program sources that a test compiles into itself keep every check.
function(lectorio_program_sanitizers target)
  if(LECTORIO_SANITIZE)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
      PROPERTIES COMPILE_OPTIONS "-fsanitize=undefined;-fno-sanitize=null,alignment")
  endif()
endfunction()
