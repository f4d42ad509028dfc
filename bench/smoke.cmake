# Runs each benchmark once on the smallest collection, and the viewer and the floor program to
# their first paint, failing when any of them fails or hangs. Timings are not looked at.

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors TIMEOUT 120)
  # A benchmark that could not run says so and still exits with 0.
  if(NOT result EQUAL 0 OR output MATCHES "ERROR OCCURRED" OR errors MATCHES "Failed to match")
    message(FATAL_ERROR "${what} failed (${result}):\n${output}\n${errors}")
  endif()
  message(STATUS "${what}: ok")
endfunction()

# One collection of 1,000 topics, made by the tool and found there by both benchmarks.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/1000)
run("making a collection" ${MAKE_COLLECTION} ${WORK}/1000/data 1000)
set(ENV{ORVIK_BENCH_COLLECTIONS} ${WORK})

set(once --benchmark_filter=/1000/ --benchmark_min_time=0.001)
run("loading benchmark" ${LOAD} ${once})
run("refresh benchmark" ${REFRESH} ${once})
run("search benchmark" ${SEARCH} 1000)

# The viewer looks for its collection beside itself. One round of the whole-process timings: the
# floor, the viewer to its first paint, and to its tree.
file(COPY ${VIEWER} DESTINATION ${WORK}/1000)
get_filename_component(viewer_name ${VIEWER} NAME)
run("floor, viewer and viewer with its tree, taking turns"
  ${RUNS} 1 0 ${WORK}/start.csv
  floor ${FLOOR} ${WORK}/1000/data/title.html ::
  viewer ORVIK_EXIT_AFTER_FIRST_PAINT=1 ${WORK}/1000/${viewer_name} ::
  tree ORVIK_EXIT_AFTER_FIRST_PAINT=tree ${WORK}/1000/${viewer_name})
file(STRINGS ${WORK}/start.csv timed)
list(LENGTH timed lines)
if(NOT lines EQUAL 4)
  message(FATAL_ERROR "the timed runs wrote ${lines} lines instead of 4:\n${timed}")
endif()
file(REMOVE_RECURSE ${WORK})
