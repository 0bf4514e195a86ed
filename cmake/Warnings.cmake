# Warnings every target of ours gets.
function(lectorio_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
    # Designated initialisers leave defaulted members out on purpose.
    -Wno-missing-field-initializers)
endfunction()
