# SPDX-License-Identifier: MIT
# Builds every README example in DIR (exampleN.cpp, from
# readme_examples.cmake) with the compiler CXX at C++STD, warnings as
# errors, against the header in INCLUDE; runs each program (one with an
# exampleN.out beside it) and compares what it prints with that file. WORK
# is emptied first.

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/run_step.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB sources ${DIR}/example*.cpp)
if(NOT sources)
  message(FATAL_ERROR "no example in ${DIR}")
endif()
foreach(src IN LISTS sources)
  get_filename_component(name ${src} NAME_WE)
  set(flags -std=c++${STD} -Wall -Wextra -Wpedantic -Werror -I${INCLUDE})
  if(EXISTS ${DIR}/${name}.out)
    run(${CXX} ${flags} ${src} -o ${WORK}/${name})
    run(${WORK}/${name})
    file(READ ${DIR}/${name}.out want)
    if(NOT out STREQUAL want)
      message(FATAL_ERROR "README ${name} printed:\n${out}the README says:\n${want}")
    endif()
  else()
    run(${CXX} ${flags} -c ${src} -o ${WORK}/${name}.o)
  endif()
  message(STATUS "${name}: built")
endforeach()
