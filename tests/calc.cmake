# The calculation engine, and the export tool run on the delivered sheet.
cadraxis_test(test_calc
  SOURCES test_calcul_fabrication.cpp test_calcul_debit.cpp test_calcul_prix.cpp test_calcul_export.cpp
  LIBS cadraxis_calc)
add_dependencies(test_calc cadraxis-export)

# The cutting plan, apart: it needs no export tool.
cadraxis_test(test_plan_coupe SOURCES test_calcul_plan_coupe.cpp LIBS cadraxis_calc)
