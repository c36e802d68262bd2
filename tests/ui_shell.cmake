# Application shell: home window, navigation, screen fitting, sheet windows.
if(CADRAXIS_COEUR_SEUL)
  return()
endif()
cadraxis_test(test_ui_shell
  SOURCES test_ui_ajustement.cpp test_ui_plateforme.cpp test_ui_accueil.cpp test_ui_feuilles.cpp test_ui_apercu.cpp
          test_ui_apparence.cpp test_ui_export_csv.cpp
  LIBS cadraxis_ui cadraxis_test_support Qt6::Test
  QT)

# Starting the program: its command line, and one program per user's folder,
# with real processes of the program.
cadraxis_test(test_ui_lancement
  SOURCES test_ui_lancement.cpp
  LIBS cadraxis_ui cadraxis_test_support Qt6::Test
  QT)
add_dependencies(test_ui_lancement cadraxis)
