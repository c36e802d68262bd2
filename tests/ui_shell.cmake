# Application shell: home window, navigation, screen fitting, sheet windows.
if(CADRAXIS_COEUR_SEUL)
  return()
endif()
cadraxis_test(test_ui_shell
  SOURCES test_ui_ajustement.cpp test_ui_plateforme.cpp test_ui_accueil.cpp test_ui_feuilles.cpp test_ui_apercu.cpp
          test_ui_apparence.cpp test_ui_export_csv.cpp
  LIBS cadraxis_ui cadraxis_test_support Qt6::Test
  QT)
