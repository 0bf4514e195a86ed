# Every feature declares, in the one line of features/<f>/DEPENDS, the
# features its sources may include. The configure reads the declarations (a
# missing one, a name that is no feature, or a circle stops it) and writes
# them to one file for the feature_graph test; the build checks every include
# of a feature against them before it compiles.

set(_lectorio_feature_graph_script ${CMAKE_CURRENT_LIST_DIR}/CheckFeatureIncludes.cmake)

# The features under source_dir, sorted, in `out`.
function(_lectorio_features source_dir out)
  file(GLOB _entries LIST_DIRECTORIES true RELATIVE ${source_dir}/features ${source_dir}/features/*)
  list(SORT _entries)
  set(_features "")
  foreach(_entry IN LISTS _entries)
    if(IS_DIRECTORY ${source_dir}/features/${_entry})
      list(APPEND _features ${_entry})
    endif()
  endforeach()
  set(${out} ${_features} PARENT_SCOPE)
endfunction()

# The features that features/<feature>/DEPENDS names, in `out`.
function(_lectorio_declared_features source_dir feature out)
  set(_declaration ${source_dir}/features/${feature}/DEPENDS)
  if(NOT EXISTS ${_declaration})
    message(FATAL_ERROR "features/${feature} has no DEPENDS file: write the features it includes on its one line")
  endif()
  file(READ ${_declaration} _content)
  string(STRIP "${_content}" _content)
  string(REGEX REPLACE "[ \t\r\n]+" ";" _targets "${_content}")
  foreach(_target IN LISTS _targets)
    if(NOT IS_DIRECTORY ${source_dir}/features/${_target})
      message(FATAL_ERROR "features/${feature}/DEPENDS names \"${_target}\", which is no feature")
    endif()
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Stops the configure when the declared edges close a circle, naming it.
# Features whose declared features are all placed are placed, round by round;
# what stays unplaced reaches a circle, which a walk along unplaced edges finds.
function(_lectorio_refuse_feature_circle features)
  set(_unplaced ${features})
  while(_unplaced)
    set(_placed_now "")
    foreach(_feature IN LISTS _unplaced)
      set(_ready TRUE)
      foreach(_target IN LISTS _edges_${_feature})
        if(_target IN_LIST _unplaced)
          set(_ready FALSE)
          break()
        endif()
      endforeach()
      if(_ready)
        list(APPEND _placed_now ${_feature})
      endif()
    endforeach()
    if(NOT _placed_now)
      list(GET _unplaced 0 _at)
      set(_walk "")
      while(NOT _at IN_LIST _walk)
        list(APPEND _walk ${_at})
        foreach(_target IN LISTS _edges_${_at})
          if(_target IN_LIST _unplaced)
            set(_at ${_target})
            break()
          endif()
        endforeach()
      endwhile()
      list(FIND _walk ${_at} _start)
      list(SUBLIST _walk ${_start} -1 _circle)
      list(APPEND _circle ${_at})
      list(JOIN _circle " -> " _shown)
      message(FATAL_ERROR "The features' DEPENDS files close a circle: ${_shown}. "
        "Move what they share lower, or let bootstrap/ hand the higher piece in.")
    endif()
    list(REMOVE_ITEM _unplaced ${_placed_now})
  endwhile()
endfunction()

function(lectorio_write_feature_edges source_dir out_file)
  _lectorio_features(${source_dir} _features)
  set(_text "")
  foreach(_feature IN LISTS _features)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_dir}/features/${_feature}/DEPENDS)
    _lectorio_declared_features(${source_dir} ${_feature} _edges_${_feature})
    list(JOIN _edges_${_feature} " " _line)
    string(APPEND _text "${_feature}: ${_line}\n")
  endforeach()
  _lectorio_refuse_feature_circle("${_features}")
  file(CONFIGURE OUTPUT ${out_file} CONTENT "${_text}" @ONLY)
endfunction()

# "<file>:<line>" of the first line of `file` that holds `text`, in `out`.
function(_lectorio_line_of source_dir file text out)
  file(READ ${file} _content)
  string(FIND "${_content}" "${text}" _at)
  string(SUBSTRING "${_content}" 0 ${_at} _before)
  string(REGEX MATCHALL "\n" _breaks "${_before}")
  list(LENGTH _breaks _line)
  math(EXPR _line "${_line} + 1")
  file(RELATIVE_PATH _relative ${source_dir} ${file})
  set(${out} "src/${_relative}:${_line}" PARENT_SCOPE)
endfunction()

# The includes of features in `file` that cross an undeclared edge, appended to the list `out`:
# `feature` is the file's feature and `allowed` what its DEPENDS file names; an empty `feature`
# is a folder below the features, which may include none.
function(_lectorio_file_include_faults source_dir file feature allowed out)
  file(STRINGS ${file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"features/[^/\"]+/")
  set(_faults ${${out}})
  foreach(_line IN LISTS _lines)
    string(REGEX MATCH "\"features/([^/\"]+)/" _ignored "${_line}")
    set(_target ${CMAKE_MATCH_1})
    if(feature AND (_target STREQUAL feature OR _target IN_LIST allowed))
      continue()
    endif()
    _lectorio_line_of(${source_dir} ${file} "${_line}" _where)
    if(feature)
      list(APPEND _faults "${_where}: features/${feature} includes features/${_target}, which features/${feature}/DEPENDS does not name")
    else()
      file(RELATIVE_PATH _relative ${source_dir} ${file})
      string(REGEX MATCH "^[^/]+" _folder "${_relative}")
      list(APPEND _faults "${_where}: ${_folder}/ lies below the features and includes features/${_target}")
    endif()
  endforeach()
  set(${out} ${_faults} PARENT_SCOPE)
endfunction()

# The includes of the composition root (bootstrap/, routes/) in `file`, a source below it,
# appended to the list `out`.
function(_lectorio_file_root_include_faults source_dir file out)
  file(STRINGS ${file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(bootstrap|routes)/")
  set(_faults ${${out}})
  foreach(_line IN LISTS _lines)
    string(REGEX MATCH "\"((bootstrap|routes)/[^\"]*)\"" _ignored "${_line}")
    set(_target ${CMAKE_MATCH_1})
    _lectorio_line_of(${source_dir} ${file} "${_line}" _where)
    file(RELATIVE_PATH _relative ${source_dir} ${file})
    string(REGEX MATCH "^features/[^/]+|^[^/]+" _folder "${_relative}")
    list(APPEND _faults "${_where}: ${_folder}/ lies below the composition root and includes ${_target}")
  endforeach()
  set(${out} ${_faults} PARENT_SCOPE)
endfunction()

# Every include that crosses an undeclared edge, one message each, in `out`: a
# feature including a feature its DEPENDS file does not name, a folder below
# the features (anything but app/, bootstrap/ and routes/) including a feature,
# or anything below the composition root including bootstrap/ or routes/.
function(lectorio_feature_include_faults source_dir out)
  _lectorio_features(${source_dir} _features)
  set(_faults "")
  foreach(_feature IN LISTS _features)
    _lectorio_declared_features(${source_dir} ${_feature} _allowed)
    file(GLOB_RECURSE _files ${source_dir}/features/${_feature}/*.h ${source_dir}/features/${_feature}/*.cpp)
    foreach(_file IN LISTS _files)
      _lectorio_file_include_faults(${source_dir} ${_file} ${_feature} "${_allowed}" _faults)
      _lectorio_file_root_include_faults(${source_dir} ${_file} _faults)
    endforeach()
  endforeach()
  file(GLOB _folders LIST_DIRECTORIES true RELATIVE ${source_dir} ${source_dir}/*)
  list(REMOVE_ITEM _folders features app bootstrap routes)
  foreach(_folder IN LISTS _folders)
    if(NOT IS_DIRECTORY ${source_dir}/${_folder})
      continue()
    endif()
    file(GLOB_RECURSE _files ${source_dir}/${_folder}/*.h ${source_dir}/${_folder}/*.cpp)
    foreach(_file IN LISTS _files)
      _lectorio_file_include_faults(${source_dir} ${_file} "" "" _faults)
      _lectorio_file_root_include_faults(${source_dir} ${_file} _faults)
    endforeach()
  endforeach()
  set(${out} ${_faults} PARENT_SCOPE)
endfunction()

# A target that checks the includes whenever a source or a declaration changes;
# every target named after it waits for the check, so an undeclared edge fails the build.
function(lectorio_check_feature_includes source_dir)
  file(GLOB_RECURSE _checked CONFIGURE_DEPENDS ${source_dir}/*.h ${source_dir}/*.cpp ${source_dir}/features/*/DEPENDS)
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/feature_includes.checked)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DLECTORIO_SOURCE_DIR=${source_dir} -DLECTORIO_STAMP=${_stamp}
      -P ${_lectorio_feature_graph_script}
    DEPENDS ${_checked} ${_lectorio_feature_graph_script} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Checking the features' includes against their DEPENDS files"
    VERBATIM)
  add_custom_target(feature_includes DEPENDS ${_stamp})
  foreach(_target IN LISTS ARGN)
    add_dependencies(${_target} feature_includes)
  endforeach()
endfunction()
