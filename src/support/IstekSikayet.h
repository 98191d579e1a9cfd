#pragma once
// "İstek Öneri Bildirimi": a free-text request or suggestion of any user, stored in
// TB_ISTEKSIKAYET for the distributor to read.
#include <QDialog>

class AppContext;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace support {

class TfrmIstekSikayet : public QDialog {
    Q_OBJECT
public:
    // The longest note the column keeps; typing and pasting stop there.
    static constexpr int MesajSiniri = 1000;

    explicit TfrmIstekSikayet(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* lblBaslik;
    QPlainTextEdit* memNote;
    QPushButton* btnSepeteEkle; // "Gönder"
    QPushButton* btnIptal;

    // "Gönder": refuses an empty note, stores the row and closes. An error of the insert reaches
    // the error hook and the window stays open with the text.
    void btnSepeteEkleClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void siniriUygula();
    AppContext& ctx_;
};

// The tool button "İstek Öneri": the window, modal over parent.
void IstekSikayetGoster(AppContext& ctx, QWidget* parent);

} // namespace support
