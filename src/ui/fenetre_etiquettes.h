// The window « Étiquettes des pièces » of a plan window (ETIQUETTES): the
// label pages of the plan, laid out on the sheet of labels chosen (or a
// roll) from the first position chosen, one page at a time, printed on the
// labels' paper or written as a PDF file.
#pragma once

#include "platform/dialogues.h"
#include "sheets/etiquettes.h"
#include "sheets/pages_etiquettes.h"

#include <QDialog>
#include <QImage>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace cadraxis {

class FenetreEtiquettes : public QDialog {
    Q_OBJECT
public:
    // `reference` names the print job and the PDF (the sheet's file or the
    // list's name); `repertoire` is where the PDF dialog opens.
    FenetreEtiquettes(std::vector<Etiquette> etiquettes, std::string reference, std::string repertoire,
                      Dialogues& dialogues, QWidget* parent = nullptr);

    // The pages laid out with the boxes' choices, or nothing when they are
    // refused (the message says why).
    const std::optional<PagesEtiquettes>& pages() const { return pages_; }
    int page() const { return page_; }
    void allerPage(int page);
    const QImage& image() const { return image_; }

    // « Imprimer… »: the print dialog, every page on the labels' paper.
    void imprimer();
    // « Enregistrer en PDF… »: the save dialog, then the PDF file.
    void enregistrerPdf();

private:
    void miseEnPage();
    void dessiner();

    std::vector<Etiquette> etiquettes_;
    std::string reference_, repertoire_;
    Dialogues& dialogues_;
    std::optional<PagesEtiquettes> pages_;
    int page_ = 1;
    QImage image_;
    QComboBox* format_ = nullptr;
    QDoubleSpinBox* largeur_ = nullptr;
    QDoubleSpinBox* hauteur_ = nullptr;
    QSpinBox* premiere_ = nullptr;
    QLabel* apercu_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* numero_ = nullptr;
    QPushButton* precedente_ = nullptr;
    QPushButton* suivante_ = nullptr;
    QPushButton* imprimer_ = nullptr;
    QPushButton* pdf_ = nullptr;
};

}  // namespace cadraxis
