# The monkey: a program that drives every window at random from a seed
# (scripts/singe.sh, and a run of about a minute in the sanitizer half of
# the test command), and the tests of the monkey itself.
if(CADRAXIS_COEUR_SEUL)
  return()
endif()
add_library(cadraxis_singe STATIC singe/singe.cpp singe/dialogues_aleatoires.cpp)
cadraxis_exposer(cadraxis_singe ${CMAKE_CURRENT_SOURCE_DIR} singe)
# The window bench and the CSV reader of the tests.
target_include_directories(cadraxis_singe PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(cadraxis_singe PUBLIC cadraxis_ui cadraxis_test_support Qt6::Widgets Qt6::Test)
target_compile_definitions(cadraxis_singe PRIVATE
  CADRAXIS_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
  CADRAXIS_CORPUS_FICHES_DIR="${CMAKE_SOURCE_DIR}/fuzz/corpus/fiche")

add_executable(singe singe/principal.cpp)
target_link_libraries(singe PRIVATE cadraxis_singe)
target_include_directories(singe PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

cadraxis_test(test_singe
  SOURCES test_singe.cpp
  LIBS cadraxis_singe
  QT)
