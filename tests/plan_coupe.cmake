# The cutting plan sheet drawn on the recording surface.
cadraxis_test(test_feuille_plan_coupe
  SOURCES test_feuille_plan_coupe.cpp
  LIBS cadraxis_sheets cadraxis_test_support)
