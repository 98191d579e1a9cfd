#pragma once
// The login window: user code and password, the remembered choices of Ayarlar.ini, the login
// check and its messages. Afterwards AppContext::GirisBasarili tells whether the session is
// open, and SifreDegismeli whether the password must be changed first.
#include <QDialog>
#include <QImage>
#include <functional>

class AppContext;
class QCheckBox;
class QFutureWatcherBase;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataListeModul;

class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* VarsayilanSifre = "qxv"; // logging in with it forces a change

    TfrmGirisEkrani(AppContext& ctx, TDataListeModul& dm, QWidget* parent = nullptr);
    ~TfrmGirisEkrani() override;

    QLabel* ImageLogo;
    QLabel* lblVersiyon;
    QLabel* Label1;
    QLabel* lblTerminal;
    QLineEdit* edtKullaniciKodu;
    QLineEdit* edtKullaniciSifre;
    QCheckBox* chkSifre;
    QCheckBox* chkLocal;
    QPushButton* btnEvet;
    QPushButton* btnHayir;
    QLabel* lblPortKontrol;
    QLabel* LinkLabel;

    // The terminal's login mode: 0 salesman/staff, 1 customer.
    int fGirisSekli = 1;
    // Idle: the window is open and no check is running.
    bool GirisKontrolAktif = false;
    // The last result code of the login check (-1: none ran).
    int SonSonuc = -1;

    // The update service (self-update): a newer version found before the login runs the wizard
    // and ends the program. Empty: no update check.
    std::function<bool()> GuncellemeVarMi;
    std::function<void()> GuncellemeSihirbazi;

    // The login picture: from the distributor's site when the setting asks for it and the
    // address answers, else the built-in one. The site is asked in the background: the built-in
    // picture shows until the answer comes, and the window can be used meanwhile.
    void GirisResmiYukle();
    // The site's answer is still awaited.
    bool GirisResmiBekleniyor() const;
    static QImage VarsayilanGirisResmi();

    // Every attempt to close (Giriş, Vazgeç, the close box, Escape) runs the closing check.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KapanisKontrol(int r);
    bool SonucuIsle(int sonuc);
    void KapanisKaydet();
    void lblPortKontrolClick();
    void LinkLabelClick();

    AppContext& ctx_;
    TDataListeModul& dm_;
    QFutureWatcherBase* resimBekleyici_ = nullptr;
    bool resimBekleniyor_ = false;
};
