#pragma once
// The error window "Hata" of the application's error hook, its HTML report and the hook's
// handling of a real fault (log line, window, report, mail).
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class AppContext;
class QFileDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace support {

// Text made safe inside HTML: & < > " ' become entities.
QString HtmlKacis(const QString& text);

class TfrmHata : public QDialog {
    Q_OBJECT
public:
    TfrmHata(AppContext& ctx, QWidget* owner);

    // Filled before the window shows.
    QString fSenderClassName; // class of the object that raised the error
    QString fClassName;       // the error's class
    QString fCaption;         // caption of the main window
    QString fVersion;         // the program's file version
    QString fHata;            // the text shown under "Hata açıklaması"

    // The error text as the window shows it.
    static QString HataMetni(const QString& mesaj);

    // The report, one item per line; every value escaped.
    void RaporOlustur(QStringList& rapor) const;

    // Where "Kaydet" writes; empty: the user cancelled. Runs SaveDlg unless a test replaces it.
    std::function<QString()> DosyaSec;

    // How the window was left.
    enum class Sonuc { Acik, Devam, Cikis, Kaydedildi, Gonderildi };
    Sonuc sonuc() const { return sonuc_; }

    QLineEdit* edtZAMAN;
    QLineEdit* edtBASLIK;
    QLineEdit* edtSINIF;
    QLineEdit* edtGONDEREN;
    QLineEdit* edtVersiyon;
    QPlainTextEdit* memHATA;
    QPushButton* btnPOSTA;
    QPushButton* btnKAYDET;
    QPushButton* btnDEVAM;
    QPushButton* btnExit;
    QFileDialog* SaveDlg;

    void btnPOSTAClick();
    void btnKAYDETClick();
    void btnDEVAMClick();
    void btnExitClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    AppContext& ctx_;
    Sonuc sonuc_ = Sonuc::Acik;
};

// A real fault as the hook hands it over.
struct HataBilgisi {
    QString aktifForm;    // name of the active window
    QString gonderen;     // class of the object that raised it
    QString hataSinifi;   // the error's class
    QString mesaj;        // the error's text
};

// The log of the running program (<program folder>/<executable name>.log).
QString HataGunlukDosyasi(const AppContext& ctx);

// Appends the log line (a failure to write it throws and nothing is shown), then shows the error
// window modally over anaPencere. "Çıkış" clears GirisBasarili and closes anaPencere.
void HataGoster(AppContext& ctx, QWidget* anaPencere, const HataBilgisi& hata);

} // namespace support
