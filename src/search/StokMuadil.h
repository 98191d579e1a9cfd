#pragma once
// "Muadil Stok Tanımlama": staff search products and put the selected ones into one new
// equivalence group, or take them out of theirs.
#include "ui/ExcelExport.h"

#include <QDialog>
#include <QStringList>

class AppContext;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace db { class RowSetModel; class Session; }
namespace liste { class Grid; class GridView; }

class TfrmStokMuadil : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokMuadil(AppContext& ctx, QWidget* parent = nullptr);

    // Builds the columns, fills the supplier list and searches (the window's OnShow).
    void FormShow();
    // "Bul": ap_HizliStok with the quick text (upper case), the supplier and the group number.
    void btnBulClick();
    // "Seçilenleri Muadil yap": after the question, every selected product gets one new number.
    void mnMuadilYapClick();
    // "Seçilenleri Muadilden Çıkar": after the question, the selected products leave their group.
    void mnMuadildenCikarClick();
    // "Excel'e Aktar".
    void mnExcelClick();

    // The stock codes of the selected rows, in the order they were selected.
    QStringList SeciliKodlar() const;

    // Gives the products one new equivalence number, taken and written in one transaction that
    // holds the number until the end: two staff members at the same moment never share one.
    // Returns the number.
    static qint64 YeniMuadilGrubu(db::Session& session, const QStringList& stokKodlari);

    QLineEdit* edtHizli2;
    QComboBox* cmbMarka;
    QLineEdit* edtMuadil;
    QPushButton* btnBul;
    liste::Grid* grdStok;
    liste::GridView* grdStokView;
    QMenu* pmStok;
    QAction* mnMuadilYap;
    QAction* mnMuadildenCikar;
    QAction* mnExcel;
    // How the export asks for the file and tells a failure (tests answer here).
    liste::ExcelExportHooks excelHooks;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void KolonlariOlustur();
    AppContext& ctx_;
    db::RowSetModel* model_;
    bool gosterildi_ = false;
};
