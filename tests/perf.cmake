# Performance: a view button's redraw of a 50-line sheet within one screen
# frame, on the offscreen platform. The 50-line workshop directory is the
# benchmarks' own (bench/fiche_cinquante.h). Also the file lookup that every
# calculation runs, taken by its exact name first.
if(CADRAXIS_COEUR_SEUL)
  return()
endif()
cadraxis_test(test_perf
  SOURCES test_perf_redessin.cpp test_perf_chemins.cpp
  LIBS cadraxis_ui cadraxis_test_support Qt6::Test
  QT)
target_include_directories(test_perf PRIVATE ${CMAKE_SOURCE_DIR}/bench)
if(NOT CADRAXIS_SANITIZE)
  target_compile_definitions(test_perf PRIVATE CADRAXIS_MESURE_SANS_SANITIZER)
endif()
