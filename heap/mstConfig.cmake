# SPDX-License-Identifier: MIT
# find_package(mst CONFIG) lands here: mst::heap, header only, no
# dependencies of its own.
include(${CMAKE_CURRENT_LIST_DIR}/mstTargets.cmake)
