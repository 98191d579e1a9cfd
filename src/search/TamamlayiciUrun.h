#pragma once
// "Tamamlayıcı Ürün": the complementary groups a product belongs to. A double click on a group
// lists the group's products as a search (through the search page's hidden criterion) and closes.
#include <QDialog>
#include <QStringList>
#include <functional>

class AppContext;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

class TfrmTamamlayiciUrun : public QDialog {
    Q_OBJECT
public:
    // listele: the search by the given stock codes (the search page's complementary listing).
    TfrmTamamlayiciUrun(AppContext& ctx, std::function<void(const QStringList&)> listele, QWidget* parent = nullptr);

    QString fStokKodu; // the product, set before the window shows

    // Opens the product's groups (the window's OnShow). Database errors reach the caller.
    void FormShow();
    // A double click on the list: the focused group's products as a search, then the window closes.
    void grdTamamlayiciDblClick();
    int GrupSayisi() const;

    liste::Grid* grdTamamlayici;
    liste::GridView* grdTamamlayiciView;

protected:
    void showEvent(QShowEvent* e) override;

private:
    AppContext& ctx_;
    std::function<void(const QStringList&)> listele_;
    db::RowSetModel* model_;
    bool gosterildi_ = false;
};
