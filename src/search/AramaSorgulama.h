#pragma once
// "Arama Sorgulama": the search log (what users searched, when, with how many results) between two
// days, for the salesman's customers (every user's when the salesman code is empty). Excel export
// from the popup menu.
#include <QWidget>

class AppContext;
class QAction;
class QDateEdit;
class QPushButton;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

class TAramaSorgulama : public QWidget {
    Q_OBJECT
public:
    explicit TAramaSorgulama(AppContext& ctx, QWidget* parent = nullptr);

    QDateEdit* dtSorguBas;
    QDateEdit* dtSorguBit;
    QPushButton* btnSorguGetir;
    liste::Grid* grdAramaSorgulama;
    liste::GridView* grdAramaSorgulamaView;
    db::RowSetModel* qryMusteri;
    QAction* mmAramaSorgulama;

    void btnSorguGetirClick();

private:
    AppContext& ctx_;
};
