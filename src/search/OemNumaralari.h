#pragma once
// The page "OEM Numaraları" beside the search results: the focused result's code and name above
// the list of its OEM numbers. Enter on the list hands the focused search result to the basket.
#include <QWidget>

class AppContext;
class QLabel;
class TAramaSayfasi;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

class TOemNumaralari : public QWidget {
    Q_OBJECT
public:
    TOemNumaralari(AppContext& ctx, TAramaSayfasi* arama, QWidget* parent = nullptr);

    QLabel* pnlOemStokKodu;
    QLabel* pnlOemStokAdi;
    liste::Grid* grdOemNumaralari;
    liste::GridView* grdOemNumaralariView;
    db::RowSetModel* qryStokBilgi;

    // The page came to the front: with a search result, its focused product's numbers; without
    // one, empty headers (the list keeps what it had).
    void tabOemNumaralariShow();

private:
    AppContext& ctx_;
    TAramaSayfasi* arama_;
};
