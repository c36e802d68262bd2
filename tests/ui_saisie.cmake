# Entry window: the grid's rules without a window, and the window driven
# through its controls.
if(CADRAXIS_COEUR_SEUL)
  return()
endif()
cadraxis_test(test_ui_saisie
  SOURCES test_saisie_fenetre.cpp test_boutons_types.cpp test_saisie_clavier.cpp
  LIBS cadraxis_ui cadraxis_test_support Qt6::Test
  QT)
