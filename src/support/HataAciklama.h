#pragma once
// "Hata Açıklama Ekranı": why an order could not be transferred, with "Tekrar Dene" putting the
// order back to waiting. Opened from the approval queue's "Hata  Göster".
#include <QDialog>
#include <QString>

class AppContext;
class QPlainTextEdit;
class QPushButton;

namespace db { class RowSet; }

namespace support {

class TfrmHataAciklama : public QDialog {
    Q_OBJECT
public:
    TfrmHataAciklama(AppContext& ctx, int siparisNo, const QString& hataAciklamasi, QWidget* parent = nullptr);

    QPlainTextEdit* memHATAACK;
    QPushButton* btnTekrarDene;
    QPushButton* btnIptal;

    // UPDATE of the order back to "H", then close (accepted).
    void btnTekrarDeneClick();
    int siparisNo() const { return siparisNo_; }

private:
    AppContext& ctx_;
    int siparisNo_;
};

// The window for one failed order (ONAYLANMIS "X"): its reason read-only, "Tekrar Dene" puts it back
// to waiting. True when it was put back (the caller reloads its list). The entry point for a queue
// that has already checked the row (the approval queue's "Hata  Göster" hook).
bool HataAciklamaGoster(AppContext& ctx, QWidget* parent, int siparisNo, const QString& hataAciklamasi);

// "Hata  Göster" of the approval queue qrySiparisKontrol at the grid's current row: only when the
// list is open (not null), has rows and the row's ONAYLANMIS is "X" does the window open. True when
// the order was put back to waiting (the queue then reloads).
bool HataGster1Click(AppContext& ctx, QWidget* parent, const db::RowSet* qrySiparisKontrol, int satir);

} // namespace support
