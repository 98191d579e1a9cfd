#pragma once
// The catalogue list page ("Kataloglar"): the server's list of catalogues on the left (229 pixels,
// a splitter), an embedded browser beside it; a double-click opens the row's catalogue there.
// Each showing reads the list again.
#include "core/CalismaSayfasi.h"

class QSplitter;

namespace db { class RowSetModel; }
namespace liste {
class Grid;
class GridView;
class WebBrowser;
}

class TKatalogSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TKatalogSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    db::RowSetModel* qryKatalog;
    liste::Grid* grdKatalog;
    liste::GridView* view_kataloglar;
    QSplitter* splKatalog;
    liste::WebBrowser* WebBrowserKatalog;

    void SayfaGosterildi() override;
    void actKatalogExecute();
    void view_kataloglarDblClick();
};
