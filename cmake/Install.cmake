# Installs the program: the executable to bin/, its built-in assets (the
# imported Bible texts among them) to share/lectorio/assets/, where it finds
# them when none lie beside it. The local backend is a component of its own,
# installed only on request (cmake --install <build> --component local_backend);
# the tests and benchmarks are never installed.
install(TARGETS lectorio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The font faces Debian's font packages hold are linked to theirs, not copied.
get_property(_system_font_faces GLOBAL PROPERTY LECTORIO_SYSTEM_FONT_FACES)
set(_system_font_patterns)
foreach(_entry IN LISTS _system_font_faces)
  string(REGEX REPLACE "=.*" "" _installed "${_entry}")
  get_filename_component(_name ${_installed} NAME)
  list(APPEND _system_font_patterns PATTERN ${_name} EXCLUDE)
endforeach()
# The assets folder is also the build's own folder for assets/: its CMake files
# and the steps' stamps stay behind.
install(DIRECTORY ${LECTORIO_ASSETS_OUT}/ DESTINATION ${LECTORIO_INSTALL_DATA_DIR}/assets
  PATTERN ".*" EXCLUDE
  PATTERN "CMakeFiles" EXCLUDE
  PATTERN "cmake_install.cmake" EXCLUDE
  PATTERN "CTestTestfile.cmake" EXCLUDE
  PATTERN "Makefile" EXCLUDE
  ${_system_font_patterns})
# Relative links, as Debian's policy wants them inside /usr, measured from the installed prefix.
foreach(_entry IN LISTS _system_font_faces)
  string(REGEX REPLACE "=.*" "" _installed "${_entry}")
  string(REGEX REPLACE "^[^=]*=" "" _system "${_entry}")
  set(_link_dir ${LECTORIO_INSTALL_DATA_DIR}/assets/${_installed})
  get_filename_component(_link_dir ${_link_dir} DIRECTORY)
  get_filename_component(_name ${_installed} NAME)
  install(CODE "file(RELATIVE_PATH _target \"\${CMAKE_INSTALL_PREFIX}/${_link_dir}\" ${_system})
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_link_dir}\")
    file(CREATE_LINK \"\${_target}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_link_dir}/${_name}\" SYMBOLIC)")
endforeach()
install(TARGETS lectorio_local_backend_server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT local_backend EXCLUDE_FROM_ALL)

if(LECTORIO_SHARED_LIBS)
  # The shared core and UI are the program's private libraries: no other
  # program links them, so they stay out of the system's library folder.
  set(_private_libs ${CMAKE_INSTALL_LIBDIR}/lectorio)
  install(TARGETS lectorio_core lectorio_ui LIBRARY DESTINATION ${_private_libs})
  file(RELATIVE_PATH _libs_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${_private_libs})
  set_target_properties(lectorio PROPERTIES INSTALL_RPATH "$ORIGIN/${_libs_from_bin}")
  set_target_properties(lectorio_core lectorio_ui PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
