# Application shell: home window, navigation, screen fitting, sheet windows.
# test_ui_main.cpp supplies main() (a QApplication around the tests), which
# takes the place of the one gtest_main would give.
cadraxis_test(test_ui_shell
  SOURCES test_ui_main.cpp test_ui_ajustement.cpp test_ui_plateforme.cpp test_ui_accueil.cpp test_ui_feuilles.cpp test_ui_apercu.cpp test_ui_apparence.cpp
  LIBS cadraxis_ui cadraxis_platform cadraxis_platform_qt Qt6::Test
  QT)

# The home window's button faces on a real display, saved as pictures (for
# looking at, not a test): xvfb-run build/bin/apercu_accueil DIR
add_executable(apercu_accueil EXCLUDE_FROM_ALL apercu_accueil.cpp)
target_link_libraries(apercu_accueil PRIVATE cadraxis_ui cadraxis_platform_qt Qt6::Test)
target_compile_definitions(apercu_accueil PRIVATE CADRAXIS_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
