# The walls between the layers: a file that includes a header its layer may
# not see must not compile, and one that includes a header it may see must.
# Each probe is a target left out of the build; its test builds it alone.
# A refused header must fail for the right reason: the compiler's "No such
# file or directory" on that very header.
function(cadraxis_sonde_couche nom cible entete verdict)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/sondes/${nom}.cpp)
  file(WRITE ${source} "#include ${entete}\n")
  add_library(sonde_${nom} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(sonde_${nom} PRIVATE ${cible})
  add_test(NAME Couches.${nom} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target sonde_${nom})
  # One build at a time in the build directory.
  set_tests_properties(Couches.${nom} PROPERTIES RESOURCE_LOCK repertoire_de_construction)
  if(verdict STREQUAL "refuse")
    string(REGEX REPLACE "[<>\"]" "" nu "${entete}")
    string(REPLACE "." "\\." nu "${nu}")
    set_tests_properties(Couches.${nom} PROPERTIES PASS_REGULAR_EXPRESSION "${nu}: No such file or directory")
  endif()
endfunction()

cadraxis_sonde_couche(ModeleVoitLeModele cadraxis_model "\"model/fiche.h\"" voit)
cadraxis_sonde_couche(ModeleNeVoitPasLesParametres cadraxis_model "\"params/param_fab.h\"" refuse)
cadraxis_sonde_couche(EtatVoitLesParametres cadraxis_etat "\"etat/etat.h\"" voit)
cadraxis_sonde_couche(CalculNeVoitPasLesFeuilles cadraxis_calc "\"sheets/feuilles.h\"" refuse)
cadraxis_sonde_couche(FeuillesVoientLeCalcul cadraxis_sheets "\"sheets/preparation.h\"" voit)
cadraxis_sonde_couche(FeuillesNeVoientPasQt cadraxis_sheets "<QString>" refuse)
cadraxis_sonde_couche(FeuillesNeVoientPasLaPlateforme cadraxis_sheets "\"platform/dialogues.h\"" refuse)
if(NOT CADRAXIS_COEUR_SEUL)
  cadraxis_sonde_couche(PlateformeVoitLaSurface cadraxis_platform_qt "\"platform/qt_pdf.h\"" voit)
  cadraxis_sonde_couche(PlateformeNeVoitPasLesCalculs cadraxis_platform_qt "\"sheets/preparation.h\"" refuse)
  cadraxis_sonde_couche(FenetresNeVoientPasLesDoublures cadraxis_ui "\"support/surface_enregistree.h\"" refuse)
endif()

# No two files include each other, even through others, a header and its
# source counting as one file: the layers within a layer stay in an order.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME Couches.AucunCycleDInclusion
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/cycles-inclusion.py ${CMAKE_SOURCE_DIR})
# The check itself finds the circle of a header and its source.
add_test(NAME Couches.CycleDInclusionTrouve
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/cycles-inclusion.py ${CMAKE_CURRENT_SOURCE_DIR}/data/cycle_inclusion)
set_tests_properties(Couches.CycleDInclusionTrouve PROPERTIES PASS_REGULAR_EXPRESSION "Cycle d'inclusion entre src/x/a, src/x/b :")
