# Runs one fuzz target over its seed corpus and RUNS generated inputs from a fixed seed. New
# inputs go to a scratch folder (WORK), never into the corpus in the source tree; a crash is
# written there too, and named in the output.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${TARGET} -seed=1 -runs=${RUNS} -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix=${WORK}/ ${WORK} ${CORPUS}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed (${status}); the input that failed is in ${WORK}")
endif()
