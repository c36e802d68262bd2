# Every window on a real X server with a window manager, at the smallest
# screen of the workshop and at a common one: bureau_xvfb.sh starts Xvfb (on
# a display it picks) and openbox, and the test runs on them. Skipped where
# either is not installed (scripts/installer-dependances.sh installs both).
if(CADRAXIS_COEUR_SEUL)
  return()
endif()
add_executable(test_ui_bureau test_ui_bureau.cpp ${CMAKE_CURRENT_LIST_DIR}/principal_qt.cpp)
target_link_libraries(test_ui_bureau PRIVATE cadraxis_ui cadraxis_test_support Qt6::Test Qt6::Widgets GTest::gtest)
target_compile_definitions(test_ui_bureau PRIVATE
  CADRAXIS_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
  CADRAXIS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
  CADRAXIS_BIN_DIR="${CADRAXIS_BIN_DIR}")
set(environnement "LANG=fr_FR.UTF-8")
if(CADRAXIS_SANITIZE)
  # The X keyboard library copies atom names with strndup from replies that
  # hold no final zero, which strict string checks take for an overflow in
  # that library, and the message bus library keeps a buffer to the end
  # (bureau_lsan.supp); every other check stays as the sanitizer run sets
  # them.
  list(APPEND environnement
       "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=0:detect_stack_use_after_return=1:check_initialization_order=1"
       "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/bureau_lsan.supp")
endif()
foreach(ecran 800x600 1280x1024)
  add_test(NAME Bureau.${ecran}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/bureau_xvfb.sh ${ecran} $<TARGET_FILE:test_ui_bureau>)
  set_tests_properties(Bureau.${ecran} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
                       ENVIRONMENT "${environnement}")
endforeach()
