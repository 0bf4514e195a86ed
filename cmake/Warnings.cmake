# Warnings every target of ours gets.
function(lectorio_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
    # Designated initialisers leave defaulted members out on purpose.
    -Wno-missing-field-initializers)
  if(CMAKE_UNITY_BUILD)
    # In a unity batch GCC takes each included .cpp for a header and flags the
    # anonymous-namespace types its coroutine frames hold.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
