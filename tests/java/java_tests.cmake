# The JVM probe: a Java host loads a test-only native library built on ve_engine
# and checks the engine's real JNI backend (lookups, calls, references).
if(NOT Java_JAVAC_EXECUTABLE OR NOT Java_JAVA_EXECUTABLE)
  message(STATUS "JVM tests skipped: no javac/java")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/java_host_common.cmake)

set(VE_JAVA_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/java_classes)
ve_java_classes(java_probe_classes ${VE_JAVA_CLASSES} JniProbeHost "Compiling the JVM probe host"
                ${CMAKE_CURRENT_LIST_DIR}/JniProbeHost.java)

add_library(jni_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/native/jni_probe.cpp)
target_link_libraries(jni_probe PRIVATE ve_engine)
target_compile_options(jni_probe PRIVATE ${VE_WARN})
add_dependencies(jni_probe java_probe_classes)

if(VE_TSAN)
  # TSan cannot be preloaded into a running JVM.
  message(STATUS "JVM tests skipped in the TSan build")
  return()
endif()
ve_jvm_env(VE_JAVA_ENV)

set(VE_JAVA_LIBPATH "$<TARGET_FILE_DIR:jni_probe>:$<TARGET_FILE_DIR:game>")
# The probe host run in one mode, passing on the line given; ARGN: options for the JVM.
function(ve_probe_test name mode pass)
  add_test(NAME ${name}
    COMMAND ${Java_JAVA_EXECUTABLE} ${ARGN} -Djava.library.path=${VE_JAVA_LIBPATH}
            -cp ${VE_JAVA_CLASSES} JniProbeHost ${mode})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VE_JAVA_ENV}" PASS_REGULAR_EXPRESSION "${pass}" TIMEOUT 60)
endfunction()

# -Xcheck:jni turns reference leaks and calls with a pending exception into warnings.
ve_probe_test(java_jni_probe probe "JNI probe: all checks passed" -Xcheck:jni)
set_tests_properties(java_jni_probe PROPERTIES FAIL_REGULAR_EXPRESSION "WARNING|FAIL |FATAL|Exception in thread")

# Control: the leak check above must be able to see a leak.
ve_probe_test(java_jni_probe_leak_is_reported leak "exceeds capacity" -Xcheck:jni)

# The game's shared library loads into a JVM (undefined symbols would fail here).
ve_probe_test(java_game_library_loads game "loaded libgame")
