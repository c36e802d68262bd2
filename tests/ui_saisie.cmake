# Entry window: the grid's rules without a window, and the window driven
# through its controls.
cadraxis_test(test_ui_saisie
  SOURCES test_saisie_lignes.cpp test_saisie_fenetre.cpp
  LIBS cadraxis_ui cadraxis_platform Qt6::Test
  QT)
