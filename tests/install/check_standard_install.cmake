# The install for all users: `cmake --install BUILD_DIR --prefix PREFIX` puts the program in bin/, the pools and the
# manual in share/ixoran/, and the desktop entry, the metainfo and the icons in share/, and nothing else. The
# installed program, started from another working folder, finds its pools there (it would show an error and end
# with 1 otherwise), ends with 0 once its main window is shown and idle, and writes nothing under PREFIX: its user's
# folders are made in the home folder it is given.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DDESKTOP_ID=... -DICON_SIZES=... -P check_standard_install.cmake
foreach(variable BUILD_DIR PREFIX DESKTOP_ID ICON_SIZES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check_standard_install.cmake needs -D${variable}=...")
  endif()
endforeach()
set(home "${PREFIX}-home")
file(REMOVE_RECURSE "${PREFIX}" "${home}")
file(MAKE_DIRECTORY "${home}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(expected bin bin/ixoran share share/applications share/applications/${DESKTOP_ID}.desktop share/icons
  share/icons/hicolor share/icons/hicolor/scalable share/icons/hicolor/scalable/apps
  share/icons/hicolor/scalable/apps/${DESKTOP_ID}.svg share/ixoran share/ixoran/data share/ixoran/data/argue.dat
  share/ixoran/data/issue.dat share/ixoran/manual.html share/metainfo share/metainfo/${DESKTOP_ID}.metainfo.xml)
foreach(size ${ICON_SIZES})
  list(APPEND expected share/icons/hicolor/${size}x${size} share/icons/hicolor/${size}x${size}/apps
    share/icons/hicolor/${size}x${size}/apps/${DESKTOP_ID}.png)
endforeach()
list(SORT expected)
function(installed_files out)
  file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE "${PREFIX}" "${PREFIX}/*")
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
installed_files(found)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "The install holds [${found}], not [${expected}]")
endif()
foreach(file data/argue.dat data/issue.dat manual.html)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${BUILD_DIR}/program/${file}"
    "${PREFIX}/share/ixoran/${file}" RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${PREFIX}/share/ixoran/${file} differs from the build's ${BUILD_DIR}/program/${file}")
  endif()
endforeach()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME "HOME=${home}"
    QT_QPA_PLATFORM=offscreen IXO_QUIT_WHEN_IDLE=1 "${PREFIX}/bin/ixoran"
  WORKING_DIRECTORY /
  TIMEOUT 60
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result STREQUAL "0")
  message(FATAL_ERROR "${PREFIX}/bin/ixoran ended with '${result}', not 0:\n${output}")
endif()
# --help names the user's own folders in use.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME "HOME=${home}"
    "${PREFIX}/bin/ixoran" --help
  RESULT_VARIABLE result OUTPUT_VARIABLE help ERROR_VARIABLE help)
foreach(line "settings: ${home}/.config/ixoran/conf.dat"
    "autosaves, saved reports, practice history: ${home}/.local/share/ixoran/review"
    "topic pools: ${PREFIX}/share/ixoran/data" "(topics you change: ${home}/.local/share/ixoran/data)")
  string(FIND "${help}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "ixoran --help does not say '${line}':\n${help}")
  endif()
endforeach()
installed_files(after)
if(NOT after STREQUAL expected)
  message(FATAL_ERROR "The program changed the install: it holds [${after}]")
endif()
foreach(folder .config/ixoran .local/share/ixoran/review)
  if(NOT IS_DIRECTORY "${home}/${folder}")
    message(FATAL_ERROR "The program made no folder ${folder} in its user's home ${home}")
  endif()
endforeach()
message(STATUS "${PREFIX}/bin/ixoran started, showed its main window and ended with 0; the install is unchanged")
file(REMOVE_RECURSE "${PREFIX}" "${home}")
