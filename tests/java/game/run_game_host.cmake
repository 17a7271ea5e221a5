# Runs the Java game host and checks the native log lines it produces.
# Inputs: JAVA, CLASSES, LIBPATH, MODE, DIR, ENV ("@@"-joined, may be empty),
# EXPECT ("@@"-joined regexes, each matched against whole lines).
string(REPLACE "@@" ";" ENV "${ENV}")
string(REPLACE "@@" ";" EXPECT "${EXPECT}")
file(REMOVE_RECURSE "${DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "VE_WRITABLE_DIR=${DIR}" ${ENV}
          ${JAVA} -Xcheck:jni -Djava.library.path=${LIBPATH} -cp ${CLASSES} GameHost ${MODE}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 50)
set(all "\n${out}\n${err}\n")
message("${all}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game host exited with ${rc}")
endif()
foreach(re IN LISTS EXPECT)
  if(NOT all MATCHES "\n${re}\r?\n")
    message(FATAL_ERROR "missing in the output: ${re}")
  endif()
endforeach()
# The glue keeps the engine's thread rules: nothing frame-loop-only runs on a host thread.
foreach(re "WARNING" "FAIL " "FATAL" "Exception in thread" "called off the frame loop")
  if(all MATCHES "${re}")
    message(FATAL_ERROR "unexpected in the output: ${re}")
  endif()
endforeach()
