# The layers keep to their places because the build lets them see nothing
# else: the headers of a layer are reached as "layer/name.h" only through a
# directory of links made for its target, and only what links that target
# gets that directory. A header of a layer not linked does not compile.
#
# cadraxis_exposer(CIBLE RACINE REPERTOIRE [FICHIERS h...] [SAUF h...])
# shows the headers of RACINE/REPERTOIRE (all of them, or only FICHIERS,
# less SAUF) as REPERTOIRE/x.h to CIBLE and to every target that links it.
function(cadraxis_exposer cible racine repertoire)
  cmake_parse_arguments(E "" "" "FICHIERS;SAUF" ${ARGN})
  set(liens ${CMAKE_BINARY_DIR}/entetes/${cible})
  file(REMOVE_RECURSE ${liens})
  file(MAKE_DIRECTORY ${liens}/${repertoire})
  if(E_FICHIERS)
    set(entetes ${E_FICHIERS})
  else()
    file(GLOB entetes CONFIGURE_DEPENDS RELATIVE ${racine}/${repertoire} ${racine}/${repertoire}/*.h)
  endif()
  if(E_SAUF)
    list(REMOVE_ITEM entetes ${E_SAUF})
  endif()
  foreach(h ${entetes})
    file(CREATE_LINK ${racine}/${repertoire}/${h} ${liens}/${repertoire}/${h} SYMBOLIC)
  endforeach()
  get_target_property(type ${cible} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${cible} INTERFACE ${liens})
  else()
    target_include_directories(${cible} PUBLIC ${liens})
  endif()
endfunction()

# cadraxis_couche(NOM REPERTOIRE [LIENS cible...] [ENTETES h...] [SAUF h...]
#                 [HORS source...]): the static library NOM of the sources of
# src/REPERTOIRE (less HORS), exposing its headers (only ENTETES when given,
# less SAUF) and linking the layers it may use.
function(cadraxis_couche nom repertoire)
  cmake_parse_arguments(C "" "" "LIENS;ENTETES;SAUF;HORS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${repertoire}/*.cpp)
  foreach(h ${C_HORS})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${repertoire}/${h})
  endforeach()
  add_library(${nom} STATIC ${sources})
  cadraxis_exposer(${nom} ${CMAKE_SOURCE_DIR}/src ${repertoire} FICHIERS ${C_ENTETES} SAUF ${C_SAUF})
  if(C_LIENS)
    target_link_libraries(${nom} PUBLIC ${C_LIENS})
  endif()
endfunction()
