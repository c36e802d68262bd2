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
cadraxis_test(test_plan_coupe SOURCES test_calcul_plan_coupe.cpp LIBS cadraxis_calc)
