# Install rules: the program and its export tool, the shipped defaults they
# copy into each user's folder at first start (read from
# <bin>/../share/cadraxis), and what a desktop needs to list the program and
# open sheet files with it: desktop entry, file type of the sheets, icons,
# AppStream metadata and manual pages. The sources of the desktop files are
# in paquet/; scripts/paquet.sh turns an installation into a Debian package.
if(CADRAXIS_COEUR_SEUL)
  return()
endif()

include(GNUInstallDirs)

set(CADRAXIS_PAQUET_DIR ${PROJECT_SOURCE_DIR}/paquet)
set(CADRAXIS_ID fr.cadraxis.Cadraxis)

install(TARGETS cadraxis cadraxis-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Read-only defaults: the program never writes here.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/Config ${PROJECT_SOURCE_DIR}/data/Fiches
        DESTINATION ${CMAKE_INSTALL_DATADIR}/cadraxis
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE)

install(FILES ${CADRAXIS_PAQUET_DIR}/${CADRAXIS_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CADRAXIS_PAQUET_DIR}/${CADRAXIS_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CADRAXIS_PAQUET_DIR}/cadraxis-fiche.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Icons: the drawings are the SVG files; the PNG sizes are rendered from them
# once and kept in the tree, so that the build needs no SVG renderer.
function(cadraxis_installer_icone nom contexte)
  set(racine ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${CADRAXIS_PAQUET_DIR}/icones/${nom}.svg DESTINATION ${racine}/scalable/${contexte})
  foreach(taille 16 32 48 64 128 256)
    install(FILES ${CADRAXIS_PAQUET_DIR}/icones/${nom}-${taille}.png
            DESTINATION ${racine}/${taille}x${taille}/${contexte} RENAME ${nom}.png)
  endforeach()
endfunction()
cadraxis_installer_icone(${CADRAXIS_ID} apps)
cadraxis_installer_icone(application-x-cadraxis-fiche mimetypes)

# Manual pages, compressed as Debian wants them (-n: no name or time stamp in
# the header, so that two builds give the same bytes). Built with the program,
# so that installing after building only `cadraxis` finds them.
function(cadraxis_installer_pages_manuel)
  find_program(CADRAXIS_GZIP gzip REQUIRED)
  set(pages)
  foreach(page ${ARGN})
    set(copie ${CMAKE_CURRENT_BINARY_DIR}/manuel/${page})
    add_custom_command(OUTPUT ${copie}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${CADRAXIS_PAQUET_DIR}/${page} ${copie}
      COMMAND ${CADRAXIS_GZIP} -9nf ${copie}
      DEPENDS ${CADRAXIS_PAQUET_DIR}/${page}
      VERBATIM)
    list(APPEND pages ${copie}.gz)
  endforeach()
  add_custom_target(cadraxis_pages_manuel ALL DEPENDS ${pages})
  add_dependencies(cadraxis cadraxis_pages_manuel)
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
cadraxis_installer_pages_manuel(cadraxis.1 cadraxis-export.1)
