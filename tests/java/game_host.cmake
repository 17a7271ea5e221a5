# The game library in a real JVM: a Java host with stand-ins for the app's
# activity, the bridge class and the renderer starts the game, plays it through frames
# and touches from Java, and fires the callbacks.
if(NOT Java_JAVAC_EXECUTABLE OR NOT Java_JAVA_EXECUTABLE)
  message(STATUS "Game JVM tests skipped: no javac/java")
  return()
endif()
if(VE_TSAN)
  message(STATUS "Game JVM tests skipped in the TSan build")
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/java_host_common.cmake)

set(VE_GAME_HOST_DIR ${CMAKE_CURRENT_LIST_DIR}/game)
set(VE_GAME_HOST_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/game_host_classes)
set(VE_GAME_HOST_SOURCES
  ${VE_GAME_HOST_DIR}/GameHost.java
  ${VE_GAME_HOST_DIR}/com/velmora/makeover/AppActivity.java
  ${VE_GAME_HOST_DIR}/com/velmora/makeover/AndroidJNI.java
  ${VE_GAME_HOST_DIR}/com/velmora/engine/EngineRenderer.java)
ve_java_classes(game_host_classes ${VE_GAME_HOST_CLASSES} GameHost "Compiling the Java game host"
                ${VE_GAME_HOST_SOURCES})
add_dependencies(game game_host_classes)

ve_jvm_env(VE_GAME_HOST_ENV)

set(_common_expect
  "TEst1 Done GALXY S4"
  "90 View Scale"
  "0 View Scale"
  "-5 View Scale"
  "2147483647 View Scale"
  "33 View Scale"
  "Sharing Done"
  "nativeStep: not on the frame loop's thread.*"
  "Back Key Click"
  "game host: played the title, its back key, a makeup session and its share")
foreach(mode first stored)
  if(mode STREQUAL "first")
    set(_expect ${_common_expect} "Value of language id is 13" "game host: all checks passed \\(first\\)")
  else()
    set(_expect ${_common_expect} "Value of language id is 10" "game host: all checks passed \\(stored\\)")
  endif()
  # Lists travel as "@@"-joined text; the script splits them again.
  string(REPLACE ";" "@@" _expect_arg "${_expect}")
  string(REPLACE ";" "@@" _env_arg "${VE_GAME_HOST_ENV}")
  add_test(NAME java_game_host_${mode}
    COMMAND ${CMAKE_COMMAND}
      -DJAVA=${Java_JAVA_EXECUTABLE}
      -DCLASSES=${VE_GAME_HOST_CLASSES}
      -DLIBPATH=$<TARGET_FILE_DIR:game>
      -DMODE=${mode}
      -DDIR=${CMAKE_CURRENT_BINARY_DIR}/game_host_writable_${mode}
      "-DENV=${_env_arg}"
      "-DEXPECT=${_expect_arg}"
      -P ${VE_GAME_HOST_DIR}/run_game_host.cmake)
  set_tests_properties(java_game_host_${mode} PROPERTIES TIMEOUT 60)
endforeach()
