#pragma once
// "Sipariş Birleştirme": open order lines that already live in the ERP become one dispatch note. Staff
// choose a customer (or one order) and a branch, list the open lines with what the stock can deliver,
// select lines (of one or several orders) and press "İrsaliye Oluştur".
//
// Other windows open it through one function:
//
//   orders::SiparisBirlestirmeAc(ctx, parent, cariKodu);                       // after a single transfer
//   orders::SiparisBirlestirmeAc(ctx, parent, cariKodu, /*bakiyeIslemleri=*/true); // balance operations
//
// The note itself is built by IrsaliyeOlustur (below), which the window calls with the selected rows.
#include "erp/Erp.h"
#include "db/RowSet.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class AppContext;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class RowSetModel;
class Session;
}
namespace liste {
class Grid;
class GridView;
}

namespace orders {

// One listed open order line as the note takes it (columns of the line list).
struct BirlestirmeSatiri {
    int inckeyno = 0;         // INCKEYNO of the order line
    QString siparisNo;        // FISNO
    int siparisSira = 0;      // STRA_SIPKONT
    QString stokKodu;
    double kesilecek = 0;     // "Kesilecek Miktar" as listed
    double brutFiyat = 0;
    double iskonto[6] = {0, 0, 0, 0, 0, 0};
    double netFiyat = 0;
    int depoKodu = 1;
    QString satirNotu;        // EKALAN1
    QDate vadeTarihi;
    int odemeGunu = 0;
    QString b2bSiparisNo;     // the order header's ACIKLAMA: the B2B order the ERP order came from
    int bakiyeIslemNo = 0;    // INC_KEY_NO of the balance operation (balance-operations list only)

    static BirlestirmeSatiri oku(const db::RowSet& rs, int row);
};

struct IrsaliyeIstegi {
    QString cariKodu;
    int subeKodu = 0;
    QString irsaliyeNo;       // empty: the ERP's next number when the series comes automatically
    QString seri;
    QDate tarih;
    bool isKosul = false;     // ISKOSUL of the customer check
    QString plasiyerKodu;     // PLASIYER_KODU of the customer check
    QStringList ekAciklamalar; // ACIK1..ACIK14 of the order; empty when it had none
    bool bakiyeIslemleri = false;
    std::vector<BirlestirmeSatiri> satirlar; // in selection order
};

// Fault injection of tests: called with the name of each step before it runs ("kernel", "sirket",
// "numara", "kosul", "baslik", "kalem", "kopya", "bakiye", "kaydet", "onay"); a throw is a failure
// of that step.
using BirlestirmeAdimi = std::function<void(const char* adim)>;

struct IrsaliyeSonucu {
    QString belgeNo;          // empty: nothing was saved
    int kalemSayisi = 0;
};

// Builds and saves the dispatch note in one transaction on `oturum` (the program's session): each
// line's "Kesilecek Miktar" is worked out again under the transaction's lock (what the line still
// lacks, capped by the stock left after the note's earlier lines); lines left with nothing are not put
// on the note, and when none is left "Teslim edilecek stok bulunamadı......" ends it with nothing
// saved. With the lines: the B2B order copy is dropped (errors ignored) and, from the balance
// operations, the balance row closed. Then save, commit and "Sipariş hatasız bir şekilde irsaliyeye
// çevrildi...". `bas` (may be empty) prints after the commit; a failure there is raised as
// AktarimHatasi "Irsaliye Basılamadı. Hata mesaji: ..." with the note kept. Any failure before the
// commit rolls everything back and is raised as AktarimHatasi "Netsis Uyari Mesajı: ..."; `baslikNo`
// then holds the header's number.
using IrsaliyeBaskisi = std::function<void(erp::IKernel&, erp::ISirket&, const QString& belgeNo)>;
IrsaliyeSonucu IrsaliyeOlustur(AppContext& ctx, db::Session& oturum, const IrsaliyeIstegi& istek,
                               const erp::BelgeBaskisi& baski, const IrsaliyeBaskisi& bas = {},
                               const BirlestirmeAdimi& adim = {}, QString* baslikNo = nullptr);

class TfrmSiparisBirlestirme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisBirlestirme(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* edtSiparisNo;
    QToolButton* btnSiparisBul;
    QLineEdit* edtCariKodu;
    QToolButton* btnCariBul;
    QComboBox* cmbSubeKodu;
    QCheckBox* chkBakiyeIslem;
    QPushButton* btnStokGetir;
    QLabel* lblSecilenTutar;
    QLineEdit *edtIrsaliyeNo, *edtSeriNo;
    QDateEdit* edtTarih;
    QCheckBox* chkBasim;
    QPushButton* btnIrsaliyeOlustur;
    liste::Grid* grdMusteriSiparis;
    liste::GridView* grdMusteriSiparisView;

    // Window start: date, print box, series, branches (runs once when first shown).
    void FormShow();
    void edtSiparisNoExit();
    // Runs the customer check; false when the customer is unknown (focus stays in the box).
    bool edtCariKoduExit();
    void btnSiparisBulClick();
    void btnCariBulClick();
    void btnStokGetirClick();
    // Raises AktarimHatasi (to the program's error handler) when the note fails or cannot be printed.
    void btnIrsaliyeOlusturClick();

    bool ListeAcik() const { return listeAcik_; }
    const db::RowSet& qryMusteriSiparis() const { return satirlar_; }
    // Sum of NETTUTAR over the selected rows.
    double SecilenTutar() const;

    // Tests: the steps of the note (IrsaliyeOlustur) and the ERP printer's renderer.
    BirlestirmeAdimi adimKancasi;
    erp::BelgeBaskisi belgeBaskisi;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void listeyiKapat();
    void secimDegisti();
    void sifirla();
    db::Session& anaOturum();

    AppContext& ctx_;
    db::RowSet satirlar_, ekAciklama_, cari_;
    db::RowSetModel* model_;
    bool listeAcik_ = false;
    bool listeBakiyeden_ = false;
    bool acildi_ = false;
};

// Opens the merging window modally for a customer: the customer check runs and the open lines are
// listed (from the balance operations: only the lines marked for shipping, with the option ticked).
// An empty customer opens the window empty.
void SiparisBirlestirmeAc(AppContext& ctx, QWidget* parent, const QString& cariKodu, bool bakiyeIslemleri = false);

} // namespace orders
