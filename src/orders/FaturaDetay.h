#pragma once
// "Fatura Detay": one ERP document of a customer (invoice or dispatch note) with its lines, extra
// texts and totals; printing with the amount in words, the e-document in the browser, cargo
// tracking. Read-only, modal. The opener sets the document and the customer's name:
//
//   orders::FaturaDetayAc(ctx, belgeNo, cariKodu, tarih, cariIsim, this);
//
// or, for more control (tests):
//
//   TFrmFaturaDetay f(ctx, this);
//   f.FaturaNo = no; f.CariKodu = kod; f.fTarih = tarih; f.edtCariIsim->setText(isim);
//   f.exec();
#include "db/RowSet.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>

class AppContext;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db { class RowSetModel; }
namespace liste {
class Grid;
class GridView;
class Report;
}

class TFrmFaturaDetay : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFaturaDetay(AppContext& ctx, QWidget* parent = nullptr);

    QString FaturaNo;
    QString CariKodu;
    QDate fTarih;

    // The lines a document kind (FTIRSIP "1".."4") lists: incoming/outgoing and invoice/dispatch
    // note; {"", ""} for any other kind.
    struct SatirSuzgeci {
        QString gcKod, bgTip;
    };
    static SatirSuzgeci Suzgec(const QString& ftirsip);

    QTabWidget* pgcFatura;
    // "Sabit Bilgiler"
    QLineEdit *edtNumara, *edtTarih, *edtCariKod, *edtCariIsim, *edtKdvDahil, *edtOzelKod1, *edtOzelKod2,
        *edtAciklama, *edtExpRefNo, *edtKTarihi, *edtKosulKodu, *edtTipi;
    // extra texts
    QLineEdit *edtKoliAdedi, *edtKargo, *edtBakiyeTakip, *edtIstenenSevk;
    // totals under the lines
    QLabel *lblTopMik, *lblToplamTutar, *lblGenelToplam;
    // "Toplam Bilgileri"
    QLineEdit *edtBrutToplam, *edtIskOran, *edtGenelIsk1, *edtGenelIsk2, *edtGenelIsk3, *edtGenelIsk1O,
        *edtGenelIsk2O, *edtGenelIsk3O, *edtAltMaliyet1, *edtAltMaliyet2, *edtVadeGun, *edtVadeTarih,
        *edtAraToplam, *edtToplamKdv, *edtGenelToplamT;
    liste::Grid* grdFaturaSatir;
    liste::GridView* grdFaturaSatirView;
    QAction *mmKopyala, *mmExcel;
    QPushButton *btnTamam, *btnBasimYap, *btnEBelge, *btnKargomNerede;

    // The e-document viewer's address ("https://host"); from the build settings' [Web] EBelgePortali.
    QString EBelgePortali;
    // How the invoice report is shown (default: the preview with print and PDF).
    std::function<void(const liste::Report&)> RaporGoster;
    // The cargo tracking window for a cargo number (the last 6 characters of the document number);
    // by default the embedded tracking page. While empty "Kargom Nerede" stays disabled.
    std::function<void(const QString& kargoNo)> KargoNerede;

    // Opening (once, when first shown).
    void FormShow();
    void btnBasimYapClick();
    void btnEBelgeClick();
    void btnKargomNeredeClick();
    void mmKopyalaClick();

    // The invoice report as "Basım Yap" shows it, with `YaziIle` = "YALNIZ : " + amount in words.
    liste::Report FaturaRaporu() const;
    QString YaziIle() const;

    const db::RowSet& qryFatura() const { return baslik_; }
    const db::RowSet& qryFaturaSatir() const;
    const db::RowSet& qryFaturaEk() const { return ek_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QVariant alan(const char* ad) const;
    AppContext& ctx_;
    db::RowSet baslik_, ek_;
    db::RowSetModel* model_;
    bool acildi_ = false;
};

namespace orders {

// The e-document viewer's address of this installation ("" when none is set).
QString EBelgePortali(AppContext& ctx);
// The viewer's page of one e-document (its values percent-encoded so that they cannot change the
// address), or "" when the installation has no viewer.
QString EBelgeAdresi(const QString& portal, const QString& musteriId, const QString& uuid, const QString& tip);
// The invoice detail window for one document, shown modally.
void FaturaDetayAc(AppContext& ctx, const QString& faturaNo, const QString& cariKodu, const QDate& tarih,
                   const QString& cariIsim, QWidget* parent);

} // namespace orders
