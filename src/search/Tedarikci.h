#pragma once
// "Tedarikçi Listesi": every supplier (brand) name as a card. A key jumps to the first name that
// begins with it; clicking a card puts the name into the search panel's supplier box and closes the
// window (the search panel then searches, see TAramaSayfasi::lblTedarikciClick).
#include <QDialog>

class AppContext;
class QComboBox;
class QPushButton;

namespace db { class RowSetModel; }
namespace liste { class GridCardView; }

class TfrmTedarikci : public QDialog {
    Q_OBJECT
public:
    // cmbMarka: the search panel's supplier box a click fills.
    TfrmTedarikci(AppContext& ctx, QComboBox* cmbMarka, QWidget* parent = nullptr);

    liste::GridCardView* grdTedarikDBCardView;
    QPushButton* btnIptal;
    db::RowSetModel* qryTedarikci;

    void FormShow();
    // The first name beginning with the key's character (as the key code gives it: letters upper
    // case; compared case-sensitively) becomes the focused card.
    void FormKeyUp(int key);
    void grdTedarikDBCardViewCellClick(int card);

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    AppContext& ctx_;
    QComboBox* cmbMarka_;
    bool acildi_ = false;
};
