#pragma once
// "Stok Resim": every picture stored for a product, one page each. "Geri" / "İleri" step the
// caller's list (moving its focus) and show the pictures of that row; without a list they are
// disabled. A click on a picture switches it between fitted to the page and its natural size.
//
//   TGridResimListesi liste(grdAramaView);           // the search grid's rows
//   TfrmResim frm(ctx, this);
//   frm.sStok = kod; frm.sIsim = ad; frm.fquery = &liste;
//   frm.exec();
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QString>

class AppContext;
class QLineEdit;
class QMovie;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace liste { class GridView; }

// The list a picture window steps through: the caller's rows, its focus moved with the window.
class TResimListesi {
public:
    virtual ~TResimListesi() = default;
    // Moves to the prior / next row; at either end it stays where it is.
    virtual void Onceki() = 0;
    virtual void Sonraki() = 0;
    virtual QString StokKodu() const = 0;
    virtual QString StokAdi() const = 0;
};

// The rows of a grid in the order they show, by two of its fields.
class TGridResimListesi : public TResimListesi {
public:
    explicit TGridResimListesi(liste::GridView* view, QString kodAlani = QStringLiteral("stok_kodu"),
                               QString adAlani = QStringLiteral("stok_adi"));
    void Onceki() override;
    void Sonraki() override;
    QString StokKodu() const override;
    QString StokAdi() const override;

private:
    void git(int adim);
    QPointer<liste::GridView> view_;
    QString kod_, ad_;
};

// One picture: fitted to its page (aspect kept) or at its natural size; a click switches.
class TResimKutusu : public QLabel {
    Q_OBJECT
public:
    explicit TResimKutusu(QWidget* parent = nullptr);
    // Decodes the bytes by the stored extension ("BMP", "JPG", "PNG", "GIF" animated); any other
    // extension leaves the box empty. False when the bytes do not decode.
    bool Yukle(const QString& uzanti, const QByteArray& bytes);
    bool Sigdir() const { return sigdir_; }
    void setSigdir(bool sigdir);
    bool Bos() const { return resim_.isNull() && !movie_; }
    QMovie* movie() const { return movie_; }
    QSize dogalBoyut() const;

Q_SIGNALS:
    void tiklandi();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ciz();
    QPixmap resim_;
    QMovie* movie_ = nullptr;
    QByteArray gifBytes_;
    bool sigdir_ = true;
};

class TfrmResim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResim(AppContext& ctx, QWidget* parent = nullptr);

    QString sStok;
    QString sIsim;
    TResimListesi* fquery = nullptr; // not owned; null: no stepping

    // Shows the code and name and loads the pictures (the window's OnShow).
    void FormShow();
    // One page per stored picture of the shown code; the first page shown. A picture that does not
    // decode ends the loading with an error; the pages before it stay.
    void ResimleriYukle();
    void btnGeriClick();
    void btnIleriClick();
    int SayfaSayisi() const;
    TResimKutusu* Resim(int index) const; // the picture of a page (0-based)

    QLineEdit* edtStokKodu;
    QPlainTextEdit* mmIsim;
    QTabWidget* pgcResim;
    QWidget* pnlAlt;
    QPushButton* btnGeri;
    QPushButton* btnIleri;
    QPushButton* btnTamam;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SayfalariTemizle();
    void Adim(bool ileri);
    AppContext& ctx_;
    bool gosterildi_ = false;
    QPoint surukle_;
    bool surukleniyor_ = false;
};
