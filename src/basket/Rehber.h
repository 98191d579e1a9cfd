#pragma once
// The lookup window: a modal search over one view for customers, products, open baskets, orders,
// equivalents, complementary groups and brands. One filter box per column on the left (each a
// letter- and case-tolerant "contains" match, all of them together), the rows on the right; "Bul"
// searches, "Tamam" / double-click / Enter choose, "İptal" / Esc cancel.
//
//   QString kod;
//   TRehber::RehberCreate(ctx, rbCari, true, kod, &user.PlasiyerCariKisit, this);
//   if (!kod.isEmpty()) MusteriYukle(ctx, kod, 1);
#include "ui/ExcelExport.h"
#include "db/RowSet.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <vector>

class AppContext;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QWidget;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

enum TRehberListType {
    rbCari = 0,
    rbStok = 1,
    rbPlsAcikSepet = 2,
    rbTumAcikSepet = 3,
    rbMusteriAcikSepet = 4,
    rbBekleyenSip = 5,
    rbMusteriSiparis = 6,
    rbMuadil = 7,
    rbTamamlayici = 8,
    rbMusteri = 9,
    rbMarka = 10,
};

// One column of a lookup kind: the filter box and the grid column of one field.
struct TRehberKolon {
    const char* alan;
    const char* baslik;
    int genislik;
    const char* bicim = ""; // display format of amounts, counts and dates; "" as the value comes
};

// Everything a lookup kind fixes (the source, returned field and sort come from the SQL catalogue).
struct TRehberTuru {
    TRehberListType tur;
    const char* baslik;      // window caption
    std::vector<TRehberKolon> kolonlar;
    const char* odak;        // filter box that gets the focus; "" for none
    int genislik;            // window width
};

const TRehberTuru& RehberTuru(TRehberListType tur);
inline constexpr int RehberTuruSayisi = 11;

// Values of bound parameters in restriction lines (":AYNICARI" ...).
using TRehberDegerleri = QList<QPair<QString, QVariant>>;

class TBaseRehberForm : public QDialog {
    Q_OBJECT
public:
    TBaseRehberForm(AppContext& ctx, QWidget* parent = nullptr);
    ~TBaseRehberForm() override;

    int fPos = 0;           // filter boxes made so far
    QString ReturnField;
    QString ReturnValue;
    QString TableName;
    QString SortField;
    QString fKisit;         // restriction text appended to every search
    QString FocusControlName;
    TRehberDegerleri KisitDegerleri; // values of the parameters fKisit names

    // One filter box (named as the field) with its label, and one grid column.
    void TextEditCreate(const QString& AFieldName, const QString& AFieldCaption, int AFieldWidth,
                        const QString& bicim = {});

    void btnBulClick();   // "Bul"
    void btnEvetClick();  // "Tamam", double-click and Enter on the grid
    void btnHayirClick(); // "İptal", Esc
    void ExcelAktar();    // the grid's context menu "Excel'e Aktar"

    QLineEdit* filtreKutusu(const QString& alan) const; // by field, letter case ignored
    QList<QLineEdit*> filtreKutulari() const { return kutular_; }
    QString sonSorgu() const { return sonSorgu_; }      // the text "Bul" ran last
    bool sorguAcik() const { return acik_; }
    const db::RowSet& satirlar() const;

    liste::Grid* grdRehber;
    liste::GridView* grdRehberView;
    QWidget* pnlFiltre;
    QPushButton* btnBul;
    QPushButton* btnEvet;
    QPushButton* btnHayir;
    QMenu* mnRehber;
    QAction* mnExcel;

    // How the export asks for the file and tells a failure (tests answer here).
    liste::ExcelExportHooks excelHooks;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void odakDegisti(QWidget* eski, QWidget* yeni);

    AppContext& ctx_;
    QList<QLineEdit*> kutular_;
    db::RowSetModel* model_;
    QString sonSorgu_;
    bool acik_ = false;
};

class TRehber {
public:
    // Shows the lookup of that kind modally over dbSirket. result: the chosen row's returned field as
    // text, "" when cancelled. sListKisit (may be null): restriction lines appended in order with
    // nothing between them, so each carries its own leading "and"; kisitDegerleri bind the parameters
    // they name. bZorunlu is accepted and ignored: callers that need an answer act on "".
    // Database errors of the searches reach the error hook; the window stays open.
    static void RehberCreate(AppContext& ctx, TRehberListType xRehber, bool bZorunlu, QString& result,
                             const QStringList* sListKisit, QWidget* parent = nullptr,
                             const TRehberDegerleri& kisitDegerleri = {});
};
