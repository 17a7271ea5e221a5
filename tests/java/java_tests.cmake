# The JVM probe: a Java host loads a test-only native library built on ve_engine
# and checks the engine's real JNI backend (lookups, calls, references).
if(NOT Java_JAVAC_EXECUTABLE OR NOT Java_JAVA_EXECUTABLE)
  message(STATUS "JVM tests skipped: no javac/java")
  return()
endif()

set(VE_JAVA_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/java_classes)
set(VE_JAVA_SOURCES ${CMAKE_CURRENT_LIST_DIR}/JniProbeHost.java)
add_custom_command(
  OUTPUT ${VE_JAVA_CLASSES}/JniProbeHost.class
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VE_JAVA_CLASSES}
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${VE_JAVA_CLASSES} ${VE_JAVA_SOURCES}
  DEPENDS ${VE_JAVA_SOURCES}
  COMMENT "Compiling the JVM probe host")
add_custom_target(java_probe_classes ALL DEPENDS ${VE_JAVA_CLASSES}/JniProbeHost.class)

add_library(jni_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/native/jni_probe.cpp)
target_link_libraries(jni_probe PRIVATE ve_engine)
target_compile_options(jni_probe PRIVATE ${VE_WARN})
add_dependencies(jni_probe java_probe_classes)

set(VE_JAVA_ENV "")
if(VE_TSAN)
  # TSan cannot be preloaded into a running JVM.
  message(STATUS "JVM tests skipped in the TSan build")
  return()
elseif(VE_SANITIZE)
  # The JVM is not instrumented: preload the runtimes; the JVM handles its own SEGVs.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE VE_LIBASAN OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
                  OUTPUT_VARIABLE VE_LIBUBSAN OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(VE_JAVA_ENV "LD_PRELOAD=${VE_LIBASAN} ${VE_LIBUBSAN}"
      "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0")
endif()

set(VE_JAVA_LIBPATH "$<TARGET_FILE_DIR:jni_probe>:$<TARGET_FILE_DIR:game>")
# -Xcheck:jni turns reference leaks and calls with a pending exception into warnings.
add_test(NAME java_jni_probe
  COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.library.path=${VE_JAVA_LIBPATH}
          -cp ${VE_JAVA_CLASSES} JniProbeHost probe)
set_tests_properties(java_jni_probe PROPERTIES
  ENVIRONMENT "${VE_JAVA_ENV}"
  PASS_REGULAR_EXPRESSION "JNI probe: all checks passed"
  FAIL_REGULAR_EXPRESSION "WARNING|FAIL |FATAL|Exception in thread"
  TIMEOUT 60)

# Control: the leak check above must be able to see a leak.
add_test(NAME java_jni_probe_leak_is_reported
  COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.library.path=${VE_JAVA_LIBPATH}
          -cp ${VE_JAVA_CLASSES} JniProbeHost leak)
set_tests_properties(java_jni_probe_leak_is_reported PROPERTIES
  ENVIRONMENT "${VE_JAVA_ENV}"
  PASS_REGULAR_EXPRESSION "exceeds capacity"
  TIMEOUT 60)

# The game's shared library loads into a JVM (undefined symbols would fail here).
add_test(NAME java_game_library_loads
  COMMAND ${Java_JAVA_EXECUTABLE} -Djava.library.path=${VE_JAVA_LIBPATH}
          -cp ${VE_JAVA_CLASSES} JniProbeHost game)
set_tests_properties(java_game_library_loads PROPERTIES
  ENVIRONMENT "${VE_JAVA_ENV}"
  PASS_REGULAR_EXPRESSION "loaded libgame"
  TIMEOUT 60)
