# The two parameter windows (CONFIG, CONFIGPRIX). test_parametres_main.cpp
# supplies main() with a QApplication around the tests.
cadraxis_test(test_ui_parametres
  SOURCES test_parametres_main.cpp test_parametres_config.cpp test_parametres_prix.cpp
          test_parametres_navigation.cpp test_parametres_barres.cpp
  LIBS cadraxis_ui cadraxis_platform Qt6::Test
  QT)

# A walk through both windows on a real display, saving a picture of each
# step (for looking at, not a test): xvfb-run build/bin/apercu_parametres DIR
add_executable(apercu_parametres EXCLUDE_FROM_ALL apercu_parametres.cpp)
target_link_libraries(apercu_parametres PRIVATE cadraxis_ui cadraxis_platform_qt Qt6::Test)
target_compile_definitions(apercu_parametres PRIVATE CADRAXIS_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
