# cmake -DBUILD_DIR=<build tree> -DWORK=<folder> -P CheckInstall.cmake
# Installs the build tree into WORK (as DESTDIR) under a prefix with a space in it, and checks
# what lies where.
cmake_minimum_required(VERSION 3.25)
set(prefix "/opt/durnix and sefrin")
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${WORK}" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(root "${WORK}${prefix}")
set(helper "${prefix}/Resources/tools/sefrin_privileged/sefrin_privileged")
foreach(file bin/durnix bin/sefrin Help/pgtoc.xml Resources/navback.png
             Resources/tools/redo_prebinding/redo_prebinding Resources/tools/sefrin_privileged/sefrin_privileged)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "not installed: ${prefix}/${file}")
  endif()
endforeach()

set(action "${WORK}/usr/share/polkit-1/actions/org.durnix.sefrin.privileged.policy")
if(NOT EXISTS "${action}")
  message(FATAL_ERROR "Sefrin's polkit action is not installed where polkit reads actions")
endif()
file(READ "${action}" text)
foreach(wanted "<annotate key=\"org.freedesktop.policykit.exec.path\">${helper}</annotate>"
               "<allow_any>auth_admin</allow_any>" "<allow_inactive>auth_admin</allow_inactive>"
               "<allow_active>auth_admin</allow_active>" "$(command_line)")
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Sefrin's polkit action lacks ${wanted}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
