# tavo_logging_category(target header namespace function category)
# Each program's logging category, declared one way: the header (named as
# its sources include it, e.g. monitor/core/monitorlog.h) is made from
# cmake/logcategory.h.in in the build folder, holds namespace::function()
# returning the category, and is on the target's include path and on that
# of everything that links it.
set(TAVO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
function(tavo_logging_category target header namespace function category)
  set(TAVO_LOG_NAMESPACE ${namespace})
  set(TAVO_LOG_FUNCTION ${function})
  set(TAVO_LOG_CATEGORY ${category})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/logcategory.h.in ${TAVO_GENERATED_DIR}/${header} @ONLY)
  target_sources(${target} PRIVATE ${TAVO_GENERATED_DIR}/${header})
  target_include_directories(${target} PUBLIC ${TAVO_GENERATED_DIR})
endfunction()
