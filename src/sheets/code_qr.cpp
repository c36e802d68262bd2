/*
 * Encodes a text as a QR symbol through libqrencode and copies its modules into a CodeQR. The ECI
 * header comes first, then the bytes in 8-bit mode; the unique_ptr deleters free the input and the
 * code on every return path. Each library failure is reported as a text too long.
 */
#include "sheets/code_qr.h"

#include <qrencode.h>

#include <memory>

namespace cadraxis {

namespace {

// ECI assignment number of UTF-8.
constexpr unsigned EciUtf8 = 26;

struct LibererEntree {
    void operator()(QRinput* e) const { QRinput_free(e); }
};
struct LibererCode {
    void operator()(QRcode* c) const { QRcode_free(c); }
};

Erreur tropLong()
{
    return Erreur{TypeErreur::Donnee, "Le texte est trop long pour un code QR."};
}

}  // namespace

Resultat<CodeQR> codeQR(const std::string& texte)
{
    // Version 0 lets the library pick the smallest version that holds the data.
    std::unique_ptr<QRinput, LibererEntree> entree(QRinput_new2(0, QR_ECLEVEL_M));
    if (!entree) return tropLong();
    if (QRinput_appendECIheader(entree.get(), EciUtf8) != 0 ||
        QRinput_append(entree.get(), QR_MODE_8, static_cast<int>(texte.size()),
                       reinterpret_cast<const unsigned char*>(texte.data())) != 0)
        return tropLong();
    std::unique_ptr<QRcode, LibererCode> code(QRcode_encodeInput(entree.get()));
    if (!code) return tropLong();
    CodeQR r;
    r.cote = code->width;
    r.modules.resize(static_cast<std::size_t>(r.cote) * static_cast<std::size_t>(r.cote));
    // The least significant bit of each byte says whether the module is dark.
    for (std::size_t i = 0; i < r.modules.size(); ++i) r.modules[i] = (code->data[i] & 1) != 0;
    return r;
}

}  // namespace cadraxis
