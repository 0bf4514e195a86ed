# Run by the build (cmake -P): fails when a source includes a feature across an
# edge that no DEPENDS file declares, or when a source below the composition root
# includes bootstrap/ or routes/, else marks the check done.
#   -DLECTORIO_SOURCE_DIR=<src> -DLECTORIO_STAMP=<file written when the includes hold>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/FeatureGraph.cmake)
lectorio_feature_include_faults(${LECTORIO_SOURCE_DIR} _faults)
if(_faults)
  # One line each, unwrapped, so that an editor can jump to the file and line.
  foreach(_fault IN LISTS _faults)
    message(NOTICE "${_fault}")
  endforeach()
  list(LENGTH _faults _count)
  message(FATAL_ERROR "${_count} include(s) cross an undeclared edge: add the feature to the DEPENDS file "
    "if the edge belongs in the graph, or move the shared piece lower; what only the composition root "
    "knows reaches a lower folder through AppServices (shared/app/) or a hook bootstrap/ fills.")
endif()
file(TOUCH ${LECTORIO_STAMP})
