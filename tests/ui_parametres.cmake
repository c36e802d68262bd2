# The two parameter windows (CONFIG, CONFIGPRIX).
cadraxis_test(test_ui_parametres
  SOURCES test_parametres_config.cpp test_parametres_prix.cpp
          test_parametres_navigation.cpp test_parametres_barres.cpp
  LIBS cadraxis_ui cadraxis_platform Qt6::Test
  QT)
