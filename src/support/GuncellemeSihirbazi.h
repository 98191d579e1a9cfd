#pragma once
// The update wizard "Program Güncelleme": starts checking at once and runs on by itself (the
// user may stop it); shows the current and the new version, what is new, the files to load and
// the progress of the current file and of all files, and ends with "Yeniden Başlat".
#include "support/Guncelleyici.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <memory>

class AppContext;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace support {

class TfrmGuncelleme : public QDialog {
    Q_OBJECT
public:
    enum Sayfa { sfHosgeldin, sfSurum, sfDosyalar, sfIlerleme, sfBitti };

    TfrmGuncelleme(GuncellemeAyarlari ayarlar, QWidget* parent = nullptr);
    ~TfrmGuncelleme() override;

    // Runs on by itself after the window shows (the wizard starts and runs without the user).
    bool OtomatikIlerle = true;
    // How long the version page stays before the download starts on its own, so that what is new
    // can be read.
    int SurumBeklemeMs = 2500;

    QStackedWidget* pgcSayfalar;
    QLabel* lblHosgeldin;
    QLabel* lblGecerliSurum;
    QLabel* lblYeniSurum;
    QLabel* lblDurum;
    QPlainTextEdit* memNelerYeni;
    QListWidget* lstMevcut;
    QListWidget* lstYuklenecek;
    QProgressBar* prgDosya;
    QProgressBar* prgToplam;
    QLabel* lblTamamlandi;
    QPushButton* btnBaslat;
    QPushButton* btnSonraki;
    QPushButton* btnGuncellemeleriAl;
    QPushButton* btnYenidenBaslat;
    QPushButton* btnVazgec;
    QPushButton* btnCikis;

    void btnBaslatClick();
    void btnSonrakiClick();
    void btnGuncellemeleriAlClick();
    void btnYenidenBaslatClick();
    void btnVazgecClick();

    Sayfa sayfa() const;
    // The last outcome of a step (Tamam while all goes well).
    TGuncelleyici::Durum durum() const { return durum_; }
    bool Calisiyor() const { return calisiyor_; }
    // "Yeniden Başlat" was pressed: the new version is in place and starts when this run ends.
    bool YenidenBaslatilacak() const { return yenidenBaslat_; }

Q_SIGNALS:
    void adimBitti();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void sayfaGoster(Sayfa s);
    void hataGoster(TGuncelleyici::Durum d);
    void denetlemeBitti();
    void indirmeBitti();
    void ilerlemeGoster(int dosya, qint64 dosyaBayt, qint64 toplamBayt);

    TGuncelleyici guncelleyici_;
    QFutureWatcher<TGuncelleyici::Durum> watcher_;
    std::atomic<bool> iptal_{false};
    TGuncelleyici::Durum durum_ = TGuncelleyici::Durum::Tamam;
    bool calisiyor_ = false;
    bool basladi_ = false;
    bool yenidenBaslat_ = false;
};

// Runs the wizard modally with this run's settings. When it ends with "Yeniden Başlat" the
// program to start is noted in the context (the program entry starts it once this run has
// ended) and the result is true; false when the update did not happen.
bool GuncellemeSihirbaziniCalistir(AppContext& ctx, QWidget* parent, const QString& istenenSurum = {});

} // namespace support
