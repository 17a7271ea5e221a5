# What the JVM tests share: compiling a Java host and the environment that lets
# an uninstrumented JVM load native code built with the sanitizers.
include_guard(GLOBAL)

# Compiles the sources into classes_dir with every warning an error; `target` builds
# them with ALL, and stamp_class (a class the sources make) stands for the whole output.
function(ve_java_classes target classes_dir stamp_class comment)
  set(sources ${ARGN})
  add_custom_command(
    OUTPUT ${classes_dir}/${stamp_class}.class
    COMMAND ${CMAKE_COMMAND} -E make_directory ${classes_dir}
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${classes_dir} ${sources}
    DEPENDS ${sources}
    COMMENT "${comment}")
  add_custom_target(${target} ALL DEPENDS ${classes_dir}/${stamp_class}.class)
endfunction()

# Sets out_var to the environment a JVM test runs in: empty, or with the ASan build the
# preloaded runtimes and a JVM that handles its own SEGVs.
function(ve_jvm_env out_var)
  set(env "")
  if(VE_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE asan OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
                    OUTPUT_VARIABLE ubsan OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(env "LD_PRELOAD=${asan} ${ubsan}"
        "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0")
  endif()
  set(${out_var} "${env}" PARENT_SCOPE)
endfunction()
