# Entry window: the grid's rules without a window, and the window driven
# through its controls. test_saisie_main.cpp supplies main() (a QApplication
# around the tests), in place of gtest_main's.
cadraxis_test(test_ui_saisie
  SOURCES test_saisie_main.cpp test_saisie_lignes.cpp test_saisie_fenetre.cpp
  LIBS cadraxis_ui cadraxis_platform Qt6::Test
  QT)

# A walk through the entry window on a real display, saving a picture of
# each step (for looking at, not a test): xvfb-run build/bin/apercu_saisie DIR
add_executable(apercu_saisie EXCLUDE_FROM_ALL apercu_saisie.cpp)
target_link_libraries(apercu_saisie PRIVATE cadraxis_ui cadraxis_platform_qt Qt6::Test)
target_compile_definitions(apercu_saisie PRIVATE CADRAXIS_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
