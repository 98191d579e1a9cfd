#pragma once
// The basket page of the current customer, with the quick customer panel on its left.
#include "core/CalismaSayfasi.h"

#include "db/RowSet.h"

class QLineEdit;
class QToolButton;
class TRadioGrup;

namespace db { class RowSetModel; }
namespace liste { class GridCardView; }

class TSepetSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TSepetSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // The closing check: whether the customer's whole basket ("Tüm Sepet") holds any line.
    // Any error counts as an empty basket, so a broken session never keeps the user from leaving.
    bool SepetteUrunVar();

    // Salesmen and staff see their customers again each time the page comes up.
    void SayfaGosterildi() override;
    // Another customer became current while the page shows: its basket is opened.
    void SepetYenile();

    // ---- quick customer panel ------------------------------------------------------------------
    // Filter of the panel: the Tag (1 = active) of "Sepet", "Online" and "Ara"; none means all.
    enum class HizliFiltre { Tumu, Sepet, Online, Ara };
    HizliFiltre hizliFiltre() const;

    void btnTumCariClick();
    void btnSepetCariClick();
    void btnOnlineCariClick();
    void btnAraCariClick();     // nothing at all while the search box is empty
    // Reloads the panel (only when Properties.SepetRehber_HizliCari is on). Database errors reach the
    // caller.
    void HizliCariListele();
    // Makes the card's customer current, empties the statement, tells the lock.
    void cvPersonsDblClick(int card);
    const db::RowSet& qrySolPanel() const;
    QString qrySolPanelSql() const { return qrySolPanelSql_; }

    QWidget* pnlCari;
    QToolButton* btnTumCari;
    QToolButton* btnSepetCari;
    QToolButton* btnOnlineCari;
    QLineEdit* edtSepetCari;
    QToolButton* btnAraCari;
    liste::GridCardView* cvPersons;

    // Shipping places ("Sevkiyat Yeri"), filled by the settings; shown only for several branches.
    TRadioGrup* rdoSevkiyatYeri;

private:
    void etiketle(QToolButton* aktif);

    db::RowSetModel* solPanel_;
    QString qrySolPanelSql_;
};
