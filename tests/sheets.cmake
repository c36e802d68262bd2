# The four sheets drawn on the recording surface: frame, fonts, numbers,
# positions of every table.
cadraxis_test(test_sheets
  SOURCES test_feuilles_cadre.cpp test_feuilles_fabrication.cpp test_feuilles_debit.cpp
          test_feuilles_quincaillerie.cpp test_feuilles_prix.cpp test_feuilles_pages.cpp test_tableaux_csv.cpp
          test_erreurs.cpp test_export_json.cpp
  LIBS cadraxis_sheets cadraxis_test_support)

# The sheets on Qt devices and the PDF export; the shared Qt main() gives a
# QApplication for the fonts.
if(NOT CADRAXIS_COEUR_SEUL)
  cadraxis_test(test_sheets_qt
    SOURCES test_feuilles_qt.cpp
    LIBS cadraxis_sheets cadraxis_platform_qt
    QT)
endif()

# The pieces' labels: their values, codes and pages on the recording surface.
cadraxis_test(test_etiquettes SOURCES test_etiquettes.cpp LIBS cadraxis_sheets cadraxis_test_support)

# The label pages printed to PDF and their codes read back by a decoder
# (pdftoppm and zbarimg, from poppler-utils and zbar-tools); the export tool
# on the demonstration sheet.
if(NOT CADRAXIS_COEUR_SEUL)
  cadraxis_test(test_etiquettes_qt
    SOURCES test_etiquettes_qt.cpp
    LIBS cadraxis_sheets cadraxis_platform_qt
    QT)
  add_dependencies(test_etiquettes_qt cadraxis-export)
endif()
