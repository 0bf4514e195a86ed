# The reading fonts: every family of the reading-font catalogue but "system"
# and "KJV1611", and "Noto Serif Hebrew" for Hebrew and Aramaic texts. Each
# family gets a folder under assets/fonts/ (its name in lower case, spaces as
# hyphens) with its faces and its licence as LICENSE.txt. Debian's packages
# are copied as they are into the build (the install links them instead, and
# the package depends on theirs: LECTORIO_SYSTEM_FONT_FACES, _PACKAGES); the npm families (installed by scripts/setup.sh into
# LECTORIO_NPM_DIR) are turned from WOFF2 into TrueType, their latin and
# latin-ext subsets merged and named after the family.
set(LECTORIO_FONT_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with Debian's fontTools")
find_program(LECTORIO_WOFF2_DECOMPRESS woff2_decompress REQUIRED)

set(_fonts_out ${LECTORIO_ASSETS_OUT}/fonts)
set(_fonts_work ${LECTORIO_ASSETS_WORK}/reading-fonts)
set(_face_tool ${CMAKE_SOURCE_DIR}/tools/fonts/reading_font_face.py)
set(_reading_font_outputs)

function(_reading_font_dir family out_var)
  string(TOLOWER "${family}" _dir)
  string(REPLACE " " "-" _dir "${_dir}")
  set(${out_var} ${_fonts_out}/${_dir} PARENT_SCOPE)
endfunction()

# A family from a Debian package: its faces copied, its licence cut from the
# package's copyright file.
function(reading_font_debian family package licence)
  _reading_font_dir("${family}" _dir)
  set(_copyright /usr/share/doc/${package}/copyright)
  set_property(GLOBAL APPEND PROPERTY LECTORIO_SYSTEM_FONT_PACKAGES ${package})
  set(_outputs ${_dir}/LICENSE.txt)
  set(_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir})
  foreach(_face IN LISTS ARGN)
    if(NOT EXISTS ${_face})
      message(FATAL_ERROR "${_face} is missing: run scripts/setup.sh")
    endif()
    get_filename_component(_name ${_face} NAME)
    list(APPEND _outputs ${_dir}/${_name})
    file(RELATIVE_PATH _installed ${LECTORIO_ASSETS_OUT} ${_dir}/${_name})
    set_property(GLOBAL APPEND PROPERTY LECTORIO_SYSTEM_FONT_FACES "${_installed}=${_face}")
    list(APPEND _commands COMMAND ${CMAKE_COMMAND} -E copy ${_face} ${_dir}/${_name})
  endforeach()
  add_custom_command(
    OUTPUT ${_outputs}
    ${_commands}
    COMMAND ${CMAKE_COMMAND} -DCOPYRIGHT=${_copyright} -DLICENCE=${licence} -DOUT=${_dir}/LICENSE.txt
      -P ${CMAKE_CURRENT_SOURCE_DIR}/font_licence.cmake
    DEPENDS ${ARGN} ${_copyright} ${CMAKE_CURRENT_SOURCE_DIR}/font_licence.cmake
    COMMENT "Copying the reading font ${family}"
    VERBATIM)
  set(_reading_font_outputs ${_reading_font_outputs} ${_outputs} PARENT_SCOPE)
endfunction()

# A family from an @fontsource package, one face per weight.
function(reading_font_npm family package)
  _reading_font_dir("${family}" _dir)
  set(_package_dir ${LECTORIO_NPM_DIR}/node_modules/@fontsource/${package})
  if(NOT EXISTS ${_package_dir}/LICENSE)
    message(FATAL_ERROR "${_package_dir} is missing: run scripts/setup.sh")
  endif()
  string(REPLACE " " "" _file_family "${family}")
  set(_outputs ${_dir}/LICENSE.txt)
  add_custom_command(
    OUTPUT ${_dir}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${_package_dir}/LICENSE ${_dir}/LICENSE.txt
    DEPENDS ${_package_dir}/LICENSE
    VERBATIM)
  foreach(_weight IN LISTS ARGN)
    set(_face ${_dir}/${_file_family}-${_weight}.ttf)
    set(_work ${_fonts_work}/${package}-${_weight})
    set(_subsets)
    set(_ttfs)
    set(_commands)
    foreach(_subset latin latin-ext)
      set(_woff2 ${_package_dir}/files/${package}-${_subset}-${_weight}-normal.woff2)
      if(NOT EXISTS ${_woff2})
        continue()
      endif()
      list(APPEND _subsets ${_woff2})
      list(APPEND _commands
        COMMAND ${CMAKE_COMMAND} -E copy ${_woff2} ${_work}/${_subset}.woff2
        COMMAND ${LECTORIO_WOFF2_DECOMPRESS} ${_work}/${_subset}.woff2)
      list(APPEND _ttfs ${_work}/${_subset}.ttf)
    endforeach()
    if(NOT _subsets)
      message(FATAL_ERROR "@fontsource/${package} has no weight ${_weight}")
    endif()
    add_custom_command(
      OUTPUT ${_face}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${_work}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_work} ${_dir}
      ${_commands}
      COMMAND ${LECTORIO_FONT_PYTHON} ${_face_tool} ${_face} ${family} ${_weight} ${_ttfs}
      DEPENDS ${_subsets} ${_face_tool}
      COMMENT "Building the reading font ${family} ${_weight}"
      VERBATIM)
    list(APPEND _outputs ${_face})
  endforeach()
  set(_reading_font_outputs ${_reading_font_outputs} ${_outputs} PARENT_SCOPE)
endfunction()

set(_deb /usr/share/fonts)
reading_font_debian("Cardo" fonts-cardo SIL-OFL-1.1
  ${_deb}/truetype/cardo/Cardo104s.ttf ${_deb}/truetype/cardo/Cardob101.ttf)
reading_font_debian("EB Garamond" fonts-ebgaramond OFL-1.1
  ${_deb}/opentype/ebgaramond/EBGaramond12-Regular.otf ${_deb}/opentype/ebgaramond/EBGaramond12-Bold.otf)
reading_font_debian("Inter" fonts-inter OFL-1.1
  ${_deb}/opentype/inter/Inter-Regular.otf ${_deb}/opentype/inter/Inter-Medium.otf
  ${_deb}/opentype/inter/Inter-SemiBold.otf ${_deb}/opentype/inter/Inter-Bold.otf)
reading_font_debian("Open Sans" fonts-open-sans Apache-2.0
  ${_deb}/truetype/open-sans/OpenSans-Regular.ttf ${_deb}/truetype/open-sans/OpenSans-Semibold.ttf
  ${_deb}/truetype/open-sans/OpenSans-Bold.ttf)
reading_font_debian("PT Serif" fonts-paratype ParaType-Free-Font-License
  ${_deb}/truetype/paratype/PTF55F.ttf ${_deb}/truetype/paratype/PTF75F.ttf)
reading_font_debian("Noto Serif" fonts-noto-core OFL-1.1
  ${_deb}/truetype/noto/NotoSerif-Regular.ttf ${_deb}/truetype/noto/NotoSerif-Bold.ttf)
reading_font_debian("Noto Serif Hebrew" fonts-noto-core OFL-1.1
  ${_deb}/truetype/noto/NotoSerifHebrew-Regular.ttf ${_deb}/truetype/noto/NotoSerifHebrew-Bold.ttf)

reading_font_npm("Lora" lora 400 500 600 700)
reading_font_npm("Merriweather" merriweather 400 700)
reading_font_npm("Source Serif 4" source-serif-4 400 500 600 700)
reading_font_npm("Crimson Text" crimson-text 400 600 700)
reading_font_npm("Bitter" bitter 400 500 600 700)
reading_font_npm("Spectral" spectral 400 500 600 700)
reading_font_npm("UnifrakturMaguntia" unifrakturmaguntia 400)
# Only a bold cut exists; the font database serves the catalogue's 400 from it.
reading_font_npm("UnifrakturCook" unifrakturcook 700)
reading_font_npm("Nunito" nunito 400 500 600 700)
reading_font_npm("Poppins" poppins 400 500 600 700)

add_custom_target(reading_fonts DEPENDS ${_reading_font_outputs})
