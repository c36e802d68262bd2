# The three parameter windows (CONFIG, CONFIGPRIX, BARRES), and the window of
# a free list of pieces (LISTECOUPE) with its plan window.
if(CADRAXIS_COEUR_SEUL)
  return()
endif()
cadraxis_test(test_ui_parametres
  SOURCES test_parametres_config.cpp test_parametres_prix.cpp
          test_parametres_navigation.cpp test_parametres_barres.cpp test_parametres_abandon.cpp
          test_ui_liste.cpp test_ui_etiquettes.cpp
  LIBS cadraxis_ui cadraxis_test_support Qt6::Test
  QT)
