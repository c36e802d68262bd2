# Every window at each screen size and scale of the workshop's screens: one
# run of the same program per screen, the test platform given that screen
# (its size in device pixels) and Qt that scale.
if(CADRAXIS_COEUR_SEUL)
  return()
endif()
add_executable(test_ui_ecrans test_ui_ecrans.cpp ${CMAKE_CURRENT_LIST_DIR}/principal_qt.cpp)
target_link_libraries(test_ui_ecrans PRIVATE cadraxis_ui cadraxis_test_support Qt6::Test Qt6::Widgets GTest::gtest)
set_target_properties(test_ui_ecrans PROPERTIES AUTOMOC ON)
target_compile_definitions(test_ui_ecrans PRIVATE
  CADRAXIS_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
  CADRAXIS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
  CADRAXIS_BIN_DIR="${CADRAXIS_BIN_DIR}")

function(cadraxis_ecran nom largeur hauteur echelle)
  set(config ${CMAKE_CURRENT_BINARY_DIR}/ecran_${nom}.json)
  file(WRITE ${config} "{\"screens\": [{\"name\": \"ecran\", \"x\": 0, \"y\": 0, \"width\": ${largeur}, \
\"height\": ${hauteur}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
  gtest_discover_tests(test_ui_ecrans DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_SUFFIX .${nom}
    PROPERTIES ENVIRONMENT "CADRAXIS_ECRAN_ESSAI=${config},${echelle}")
endfunction()

cadraxis_ecran(800x600 800 600 1)
cadraxis_ecran(1280x1024 1280 1024 1)
cadraxis_ecran(1920x1080_150 1920 1080 1.5)
cadraxis_ecran(3840x2160 3840 2160 1)
cadraxis_ecran(3840x2160_200 3840 2160 2)
