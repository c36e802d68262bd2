# The calculation engine, and the export tool run on the delivered sheet (a
# Qt program: left out of a core-only build).
cadraxis_test(test_calc
  SOURCES test_calcul_fabrication.cpp test_calcul_debit.cpp test_calcul_prix.cpp
  LIBS cadraxis_calc)
if(NOT CADRAXIS_COEUR_SEUL)
  target_sources(test_calc PRIVATE test_calcul_export.cpp)
  add_dependencies(test_calc cadraxis-export)
endif()

# The cutting plan, apart: it needs no export tool.
cadraxis_test(test_plan_coupe SOURCES test_calcul_plan_coupe.cpp test_plan_coupe_sac_a_dos.cpp test_plan_coupe_moteur.cpp
  LIBS cadraxis_calc)
# The pricing knapsack, the bounds and the search at the bound are tested on
# their own, from inside the engine.
target_include_directories(test_plan_coupe PRIVATE ${CMAKE_SOURCE_DIR}/src/calc)
