# Reliability: faults while saving, the replay of the fuzz corpora
# (fuzz/corpus) through the checks of the fuzz programs, and the whole path
# from a sheet to the four drawn sheets at the edges of the 16-bit range.
set(CADRAXIS_FUZZ_DIR ${CMAKE_SOURCE_DIR}/fuzz)

cadraxis_test(test_fiabilite
  SOURCES test_fiabilite_ecritures.cpp test_fiabilite_corpus.cpp ${CADRAXIS_FUZZ_DIR}/cibles_lecteurs.cpp
  LIBS cadraxis_etat)
target_include_directories(test_fiabilite PRIVATE ${CADRAXIS_FUZZ_DIR})
target_compile_definitions(test_fiabilite PRIVATE CADRAXIS_CORPUS_DIR="${CADRAXIS_FUZZ_DIR}/corpus")

cadraxis_test(test_fiabilite_chemin
  SOURCES test_fiabilite_chemin.cpp test_fiabilite_corpus.cpp ${CADRAXIS_FUZZ_DIR}/cible_chemin_complet.cpp
  LIBS cadraxis_sheets cadraxis_test_support)
target_include_directories(test_fiabilite_chemin PRIVATE ${CADRAXIS_FUZZ_DIR})
target_compile_definitions(test_fiabilite_chemin PRIVATE
  CADRAXIS_CORPUS_DIR="${CADRAXIS_FUZZ_DIR}/corpus" CADRAXIS_CHEMIN_COMPLET)
