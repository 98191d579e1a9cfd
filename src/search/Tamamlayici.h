#pragma once
// "Tamamlayıcı Grup Stok Tanımlama": staff keep the complementary groups (master) and their
// products (detail). Each grid has its edit line and buttons: a group is saved only with a
// description, a product only with a stock code that exists; deleting asks first. The products'
// names come from the stock table.
#include <QDialog>
#include <functional>

class AppContext;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

class TfrmTamamlayici : public QDialog {
    Q_OBJECT
public:
    // Which lookup the buttons open: the stock directory or the directory of complementary groups;
    // the answer is the chosen code or id ("" when cancelled).
    enum class Rehber { Stok, Grup };
    using RehberAc = std::function<QString(Rehber)>;

    TfrmTamamlayici(AppContext& ctx, RehberAc rehber, QWidget* parent = nullptr);

    // Opens the groups and the focused group's products (the window's OnShow).
    void FormShow();

    // ---- groups ---------------------------------------------------------------------------
    void GrupEkle();            // a new group in the edit line
    void GrupKaydet();          // saves the edit line; without a description nothing is saved
    void GrupSil();             // after the question, the group and its products
    void GrupVazgec();
    void btnGrupRehberClick();  // chooses a group from its directory and focuses it
    int OdakGrup() const;       // tamamlayici_id of the focused group; -1 when none

    // ---- products of the focused group ----------------------------------------------------
    void UyeEkle();             // a new product row (refused without a group)
    void UyeKaydet();           // saves the edit line; an unknown stock code is not saved
    void UyeSil();              // after the question
    void UyeVazgec();
    void btnStokRehberClick();  // puts the product row in edit mode and fills its code
    bool UyeDuzenleniyor() const { return uyeModu_ != Mod::Yok; }
    bool GrupDuzenleniyor() const { return grupModu_ != Mod::Yok; }

    const db::RowSetModel& Gruplar() const { return *gruplar_; }
    const db::RowSetModel& Uyeler() const { return *uyeler_; }

    liste::Grid* grdGrup;
    liste::GridView* grdGrupView;
    QLineEdit* edtAciklama;
    QToolButton* btnGrupRehber;
    QPushButton* btnGrupEkle;
    QPushButton* btnGrupKaydet;
    QPushButton* btnGrupSil;
    QPushButton* btnGrupVazgec;

    liste::Grid* grdUye;
    liste::GridView* grdUyeView;
    QLineEdit* edtStokKodu;
    QToolButton* btnStokRehber;
    QLineEdit* edtStokAdi;
    QPushButton* btnUyeEkle;
    QPushButton* btnUyeKaydet;
    QPushButton* btnUyeSil;
    QPushButton* btnUyeVazgec;
    QPushButton* btnKapat;

protected:
    void showEvent(QShowEvent* e) override;

private:
    enum class Mod { Yok, Ekle, Duzenle };
    void GruplariAc(int odak);
    void UyeleriAc();
    void GrupSatiriGoster();
    void UyeSatiriGoster();
    void DurumlariAyarla();

    AppContext& ctx_;
    RehberAc rehber_;
    db::RowSetModel* gruplar_;
    db::RowSetModel* uyeler_;
    Mod grupModu_ = Mod::Yok;
    Mod uyeModu_ = Mod::Yok;
    QString eskiKod_;
    bool gosterildi_ = false;
};
