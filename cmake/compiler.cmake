# Picks clang when no compiler has been chosen. Read before project().
if(NOT DEFINED CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
  find_program(POINTMAN_CLANG NAMES clang++-16 clang++)
  if(POINTMAN_CLANG)
    set(CMAKE_CXX_COMPILER "${POINTMAN_CLANG}")
  endif()
endif()
