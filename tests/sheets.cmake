# The four sheets drawn on the recording surface: frame, fonts, numbers,
# positions of every table.
cadraxis_test(test_sheets
  SOURCES test_feuilles_cadre.cpp test_feuilles_fabrication.cpp test_feuilles_debit.cpp
          test_feuilles_quincaillerie.cpp test_feuilles_prix.cpp
  LIBS cadraxis_sheets cadraxis_platform)
