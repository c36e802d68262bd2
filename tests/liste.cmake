# A free list of pieces: its file, its plan, and the plan sheet, CSV and JSON
# drawn and written from it.
cadraxis_test(test_liste
  SOURCES test_liste_pieces.cpp
  LIBS cadraxis_sheets cadraxis_test_support)
