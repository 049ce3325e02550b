# The installed program folder: `cmake --install BUILD_DIR --component portable --prefix PREFIX` lays out ixoran, manual.html, the two
# pools in data/ and an empty review/, and nothing else; the program started there finds its data folder beside
# it (it would show an error and end with 1 otherwise) and ends with 0 once its main window is shown and idle.
# The folder is then moved as a whole and started again, as a candidate may keep it anywhere.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
foreach(variable BUILD_DIR PREFIX)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check_install.cmake needs -D${variable}=...")
  endif()
endforeach()
set(moved "${PREFIX}-moved")
file(REMOVE_RECURSE "${PREFIX}" "${moved}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component portable --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

# Exactly the program folder, with the pools and the manual as the build made them.
file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT found)
set(expected data data/argue.dat data/issue.dat ixoran manual.html review)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "The installed folder holds [${found}], not [${expected}]")
endif()
if(NOT IS_DIRECTORY "${PREFIX}/review")
  message(FATAL_ERROR "review is not a folder in ${PREFIX}")
endif()
foreach(file data/argue.dat data/issue.dat manual.html)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${BUILD_DIR}/program/${file}" "${PREFIX}/${file}"
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${PREFIX}/${file} differs from the build's ${BUILD_DIR}/program/${file}")
  endif()
endforeach()

# Started from another working folder, so that only the folder beside the executable can be found.
function(start_program folder)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen IXO_QUIT_WHEN_IDLE=1 "${folder}/ixoran"
    WORKING_DIRECTORY /
    TIMEOUT 60
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result STREQUAL "0")
    message(FATAL_ERROR "${folder}/ixoran ended with '${result}', not 0:\n${output}")
  endif()
  message(STATUS "${folder}/ixoran started, showed its main window and ended with 0")
endfunction()

start_program("${PREFIX}")
file(RENAME "${PREFIX}" "${moved}")
start_program("${moved}")
file(REMOVE_RECURSE "${moved}")
