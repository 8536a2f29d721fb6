# Lets a target, and whatever links it, include a folder as "<folder>/...", without seeing the folders beside it.
# That is what keeps an include from pointing up a floor.
function(expose_folder target folder)
  get_filename_component(name "${folder}" NAME)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" "${root}/${name}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# A library of every source file below a folder, linked whole: components register themselves, and nothing else
# refers to some of them. Others link the name given; the sources are in "<name>_objects".
function(add_floor name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name}_objects STATIC ${sources})
  expose_folder(${name}_objects "${folder}")
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_objects>")
endfunction()

# Programs look for their content beside themselves.
file(RELATIVE_PATH content_from_build "${PROJECT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}/content")
file(RELATIVE_PATH tests_from_build "${PROJECT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}/tests")
file(CREATE_LINK "${content_from_build}" "${PROJECT_BINARY_DIR}/content" SYMBOLIC)
file(CREATE_LINK "${tests_from_build}" "${PROJECT_BINARY_DIR}/test-files" SYMBOLIC)
