if(LECTORIO_SANITIZE)
  # Null and alignment checks are left to the address sanitizer (a null
  # dereference faults there with its stack; x86 reads unaligned data): their
  # per-site records, and the guards around them, were three quarters of each
  # library's writable data, which every test process copies in when it loads.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
