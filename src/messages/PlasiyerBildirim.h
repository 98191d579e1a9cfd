#pragma once
// "Plasiyer Bildirim Ekranı" of the salesman page: the notices the distributor writes for its
// salesmen, read again every time the tab shows.
#include <QObject>

class AppContext;
class QWidget;

namespace db { class RowSetModel; }
namespace liste { class Grid; }

namespace mesajlar {

class TPlasiyerBildirim : public QObject {
    Q_OBJECT
public:
    // Builds the list into the tab page `tabPlasiyerBildirim` and watches its showing.
    TPlasiyerBildirim(AppContext& ctx, QWidget* tabPlasiyerBildirim);

    // Every showing of the tab: ap_PlasiyerBildirim into the list.
    void tabPlasiyerBildirimShow();

    liste::Grid* grdPlasiyerBildirim;
    db::RowSetModel* qryPlasiyerBildirim;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& ctx_;
    QWidget* tab_;
};

} // namespace mesajlar
