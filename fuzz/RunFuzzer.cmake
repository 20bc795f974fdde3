# Runs one fuzz target for a bounded time over its seed corpus; fails on any crash, leak,
# sanitizer report or timeout that libFuzzer finds.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
# Further seeds that live elsewhere in the source tree (files separated by '|').
if(EXTRA_SEEDS)
    string(REPLACE "|" ";" extra "${EXTRA_SEEDS}")
    file(COPY ${extra} DESTINATION ${WORK}/corpus)
endif()
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=65536
            -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a failure (exit ${result}); the input is in ${WORK}")
endif()
