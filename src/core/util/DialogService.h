#pragma once
// Every message and yes/no question of the program goes through one dialog service, so tests can
// put a scripted one in place of the modal windows.
#include <QString>

namespace util {

// Kinds of MesajGoster.
enum MesajTipi { mtOlumlu = 0, mtDikkat = 1, mtUyari = 2 };

class DialogService {
public:
    virtual ~DialogService() = default;
    // Modal TfrmUyari with the picture of the kind (0 positive, 1 attention, 2 warning).
    virtual void MesajGoster(const QString& text, int kind) = 0;
    // Modal TfrmSorgu; true only when "Evet" was chosen.
    virtual bool SorguGoster(const QString& text) = 0;
    // The system's own message box with the error icon (e.g. "Ini dosyadan okunamadı", "Hata").
    virtual void SistemHatasi(const QString& text, const QString& caption) = 0;
};

} // namespace util
