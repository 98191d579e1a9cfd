#pragma once
// The basket page of the current customer: the quick customer panel on its left; the lines of the
// basket (server procedure ap_Sepet) with their scope, ticks and totals; the order note, the
// shipping place and the order button of the order submission; the quick order.
//
// The lines live on the server (tb_sepet) and are reloaded after every change rather than patched
// here. Only the "Onay" column is edited in the grid: a tick is posted when the focus leaves the
// cell, the row or the page, and each post reloads the basket.
#include "core/CalismaSayfasi.h"

#include "db/RowSet.h"
#include "ui/Grid.h"

#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TfrmHizliSiparis;
class TRadioGrup;
class TSiparisGonderim;
class TTutarKutusu;

namespace db { class Query; class RowSetModel; class Session; }
namespace liste { class GridCardView; }

class TSepetSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TSepetSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // The closing check: whether the customer's whole basket ("Tüm Sepet") holds any line.
    // Any error counts as an empty basket, so a broken session never keeps the user from leaving.
    bool SepetteUrunVar();

    // tabSepetShow: the basket loads, and salesmen and staff see their customers again.
    void SayfaGosterildi() override;
    // Another customer became current while the page shows: its basket is opened.
    void SepetYenile();

    // ---- the basket ----------------------------------------------------------------------------
    // Loads the basket of the scope and its totals, keeping the focused line. A failed load leaves
    // the grid empty; database errors reach the caller.
    void actSepetOpenExecute();
    // The five totals to 0 (an empty basket).
    void actSepetAltBosaltExecute();
    // Scope "Tüm Sepet" (item 1 of rdoSepet) rather than "Kullanıcı Sepeti".
    bool TumSepet() const;
    void rdoSepetClick();
    // "Tümünü Seç" / "Tümünü Boşalt": every line of the scope ticked or unticked.
    void chkSepetOnayClick();
    // "Tüm Sepeti Sil": asks, deletes the scope, reloads (also after a failed delete).
    void actSepetSilExecute();
    // "Satır Sil": asks, deletes the focused line, reloads.
    void SattrSil1Click();
    // "Miktar Değiştir": the add-to-basket dialog on the focused line, then reload.
    void MiktarDeitir1Click();
    // Double-click: equivalents on "M", the picture on the picture column, the dialog elsewhere.
    void grdSepetViewCellDblClick(int row, liste::GridColumn* column);
    // "Stok Kodu Kopyala": the focused cell's text to the clipboard.
    void mmStokKoduKopyalaClick();
    // "Excel'e Aktar" (office staff).
    void mnItemSepet_ExcelClick();
    // "Seçili Ürünleri Farklı Cariye aktar": the customer-change window, then reload.
    void mmSeciliurunleriFarkliCariyeaktarClick();
    // "Hızlı Sipariş": the quick order window; the basket reloads when it put lines in.
    void btnHizliSiparisClick();
    // Runs on the quick order window before it shows (tests and the demo fill it here).
    std::function<void(TfrmHizliSiparis&)> HizliSiparisHazirla;
    // A pending "Onay" edit is written now (tab left, focus moved, before an order).
    void tabSepetHide();

    bool spSepetAcik() const { return spSepetAcik_; }
    int spSepetKayitSayisi() const;
    const db::RowSet& spSepet() const;
    // The focused line's value of a field; invalid when there is none.
    QVariant OdakDegeri(const QString& field) const;
    liste::GridColumn* kolon(const QString& name) const; // a column of grdSepetView by object name
    // Puts an entry of the main window into the grid's popup menu.
    void PopupEkle(QAction* a);

    // Row styles: campaign rows (white, bold) and the three colour classes of RENK1.
    liste::GridCellStyle StyleKampanya;
    liste::GridCellStyle StyleRenk1, StyleRenk2, StyleRenk3;
    void RenkStiliAyarla(int sinif, const QColor& renk);
    // The caption of the search legend's "call us" label (the hint of state "3ARA").
    std::function<QString()> ArayinizMetni;
    // How the export asks for the file and tells a failure (tests answer here).
    std::function<void(liste::GridView*)> ExcelAktar;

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

    // ---- controls (object names as the system names them) ------------------------------------
    QWidget* pnlCari;
    QToolButton* btnTumCari;
    QToolButton* btnSepetCari;
    QToolButton* btnOnlineCari;
    QLineEdit* edtSepetCari;
    QToolButton* btnAraCari;
    liste::GridCardView* cvPersons;

    TRadioGrup* rdoSepet;       // 0 "Kullanıcı Sepeti", 1 "Tüm Sepet"
    QGroupBox* grbTumu;
    QCheckBox* chkSepetOnay;    // "Tümünü Seç"

    liste::Grid* grdSepet;
    liste::GridView* grdSepetView;
    db::RowSetModel* dtsSepet;
    QMenu* pmSepet;
    QAction* SattrSil1;         // "Satır Sil"
    QAction* MiktarDeitir1;     // "Miktar Değiştir"
    QAction* mnItemSepet_Excel; // "Excel'e Aktar", hidden; office staff

    QGroupBox* grpAltToplamlar; // "Alt Toplamlar"
    TTutarKutusu* numBrutTutar;
    TTutarKutusu* numIskonto;
    TTutarKutusu* numAraToplam;
    TTutarKutusu* numKDV;
    TTutarKutusu* numGenelToplam;
    TTutarKutusu* numSatirIskTutar; // hidden: the line discounts
    QGroupBox* grpKarsilanabilirToplamlar;
    TTutarKutusu* numKToplam;
    TTutarKutusu* numKKdv;
    TTutarKutusu* numKGenelToplam;

    QGroupBox* grpNotlar;       // "Notlar"
    QLineEdit* edtNot;          // the order note, at most 280 characters
    // Shipping places ("Sevkiyat Yeri"), filled by the settings; shown only for several branches.
    TRadioGrup* rdoSevkiyatYeri;
    QGroupBox* grpIslem;        // "İşlem"
    QAction* actHemenSiparis;   // "Sipariş Gönder": the order submission
    TSiparisGonderim* siparisGonderim;
    QPushButton* btnSiparisGonder;
    QAction* actSepetSil;       // "Tüm Sepeti Sil"
    QPushButton* btnSepetSil;
    QPushButton* btnHizliSiparis; // "Hızlı Sipariş"

Q_SIGNALS:
    // The add-to-basket dialog for a line (the main window's SiparisEkle, origin "sepet"); the page
    // reloads itself afterwards.
    void SiparisEkleIstendi(const QString& stokKodu, const QString& kaynak);
    // The picture window of a line with a picture.
    void ResimGosterIstendi(const QString& stokKodu, const QString& stokAdi);
    // The equivalents window of a line's equivalence group; the page reloads itself afterwards.
    void MuadilSiparisIstendi(const QString& muadilKod);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void SepetAlaniOlustur(QVBoxLayout* sepet);
    void KolonlariOlustur();
    void IpuclariniBagla();
    void AltAlanOlustur(QVBoxLayout* sepet);
    void etiketle(QToolButton* aktif);
    db::Session& oturum() const;
    bool plasiyer() const;
    bool doluMu() const { return spSepetAcik_ && spSepetKayitSayisi() > 0; }
    liste::GridCellStyle grdSepetViewStylesGetContentStyle(const liste::GridRow& row) const;
    // Binds the five scope values of the basket statements.
    void kapsamBagla(db::Query& q, bool tumu) const;
    void Yenile(); // reload at an error boundary of its own
    void OnayHatasi(const QString& message, bool connectionError);

    db::RowSetModel* solPanel_;
    QString qrySolPanelSql_;
    bool spSepetAcik_ = false;
};
