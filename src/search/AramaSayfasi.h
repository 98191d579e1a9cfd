#pragma once
// The search page: the criteria panel, the results grid with its legend, the product-info panel
// and the OEM numbers page. One search procedure on the server does the whole search; this page
// collects the criteria, shows the rows, keeps the ring of the last searches and writes the
// search log. Other windows start searches through the operations below.
#include "core/CalismaSayfasi.h"
#include "ui/Grid.h"
#include "search/AramaGecmisi.h"

#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace db {
class RowSet;
class RowSetModel;
class Session;
}

// The fourteen values of one search call, in the procedure's order.
struct TAramaParametreleri {
    QString METIN, MARKA, CARIKOD, ANAGRUP, ALTGRUP1, ALTGRUP2, ARACMARKA, ARACMODEL, MUADIL, TAMAMLAYICI,
        STOKDURUM;
    bool KMP = false, YENI = false, ISPLASIYER = false;
};

class TAramaSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TAramaSayfasi(AppContext& ctx, QWidget* parent = nullptr);
    ~TAramaSayfasi() override;

    // ---- the search ------------------------------------------------------------------------
    // Runs the search ("Bul"). A database error is not caught here: it reaches the caller (the
    // buttons hand it to the program's error hook); "Bul" is enabled again whatever happens.
    void actBulExecute();
    // Empties the criteria and the results ("Temizle", F3).
    void actTemizleExecute();
    // The opportunity products: "Temizle", then "Bul" with "E" in the hidden group criterion.
    void btnFirsatClick();
    // The label "Tedarikçi": the supplier list; when the supplier box then holds a name (also after
    // "İptal"), the search runs.
    void lblTedarikciClick();
    // True when any search criterion is filled.
    bool vrtkontrol() const;
    // The values the search would send now (the "%" rules and the firm's overrides applied).
    TAramaParametreleri AramaParametreleri() const;
    // After the current customer changed: repeat the search when criteria are filled, else clear.
    void AramayiYenile();

    // Searches started by other windows through hidden criteria; each clears the hidden
    // criterion again afterwards, whatever happens.
    void MuadilListele(const QString& muadilKod);                 // equivalents (not remembered)
    void TamamlayiciListele(const QStringList& stokKodlari);     // complementary products
    void FirsatUrunleriListele();                                 // opportunity products ("E")
    void TedarikciIleAra(const QString& marka);                   // the supplier box, searched when not empty
    void HizliAra(const QString& metin, const QString& marka);    // banner links: text and supplier

    // ---- history ("<") ---------------------------------------------------------------------
    void btnOncekiClick();
    void AramaGecmisiKaydet();
    void AramaGecmisiYukle();
    TAramaKriteri AramaKriterleri() const; // the nine criteria a slot holds
    TAramaGecmisi AramaGecmisi;

    // ---- search log ------------------------------------------------------------------------
    void AramaLogKaydet();
    QString AramaOzeti() const; // KISIT1: the criteria summary
    // Minutes the program has been active (the main window's activity clock); 0 when unset.
    std::function<double()> AktifSureDakika;

    // ---- lists -----------------------------------------------------------------------------
    void AramaListeleriniYukle(); // start-up: suppliers, vehicle makes, main categories
    void actTedarikciLoadExecute();
    void actMarkaLoadExecute();
    void actModelLoadExecute();
    void actAnaKategoriLoadExecute();
    void actAltKategoriLoadExecute();
    void actAltKategori2LoadExecute();
    void cmbAnaPropertiesChange();
    void cmbAracMarkaPropertiesChange();
    // A plain list's items replaced by the strings (no item chosen afterwards).
    static void FillCombo(QComboBox* combo, const QStringList& items);
    // An image list's items replaced by the rows (value = first column, description = second).
    static void FillImageCombo(QComboBox* combo, db::RowSet& rows);

    // ---- view and panels -------------------------------------------------------------------
    // The list / catalogue switch of btnGorunum: with criteria, toggles and searches.
    void btnGorunumClick();
    // The switch alone, without a search (also the start-up's catalogue setting).
    void GorunumDegistir(bool katalog);
    bool KatalogGorunumu() const;
    QString ListeProseduru = QStringLiteral("ap_Liste");
    // F12: shows or hides the product-info panel.
    void ackIskontoExecute();
    void edtHizliAramaDblClick();
    // A key released in the note: the note's own text never stays on the clipboard.
    void mmBilgiKeyUp();
    // The search tab came to the front (its OnShow).
    void SayfaGosterildi() override;
    // Whether the search tab is the page the work area shows (always, outside a work area).
    bool AramaSekmesiGorunuyor() const;

    // ---- results ---------------------------------------------------------------------------
    bool qryListeAcik() const { return qryListeAcik_; }
    const db::RowSet& qryListe() const;
    int qryListeKayitSayisi() const;
    // The focused result row's value of a field; invalid when there is none.
    QVariant OdakDegeri(const QString& field) const;
    // "Stok Kodu Kopyala": the focused cell's text to the clipboard.
    void StokKoduKopyala();
    void mnItemArama_ExcelClick();
    // Puts an entry of a later window into pmArama at its place in the menu's order.
    void PopupEkle(QAction* a);
    // Row styles: campaign rows, and the three colour classes of RENK1 (an empty style is the
    // default look).
    liste::GridCellStyle StyleKampanya;
    liste::GridCellStyle StyleRenk1, StyleRenk2, StyleRenk3;
    // Colour of a RENK setting (null or invalid = the default colour).
    void RenkStiliAyarla(int sinif, const QColor& renk);

    // ---- controls (object names as the system names them) ---------------------------------
    QTabWidget* pgcAna;
    QWidget* tabStokListesi;
    QWidget* tabOemNumaralari;

    QFrame* pnlSearchNew;
    QLabel* lblHizliArama;
    QLineEdit* edtHizliArama;
    QLabel* lblMarka;
    QComboBox* cmbMarka;
    QLabel* lblAracMarka;
    QComboBox* cmbAracMarka;
    QLabel* lblModel;
    QComboBox* cmbModel;
    QLabel* lblDurum;
    QComboBox* cmbDurum;
    QLabel* lblAna;
    QComboBox* cmbAna;
    QLabel* lblAlt1;
    QComboBox* cmbAlt1;
    QLabel* lblAlt2;
    QComboBox* cmbAlt2;
    QAction* actAltKategori2Load; // fills cmbAlt2; the firm layouts that show it trigger it
    QCheckBox* chkKmp;
    QCheckBox* chkYeni;
    QLabel* lblOrjinalKodu;
    QLineEdit* edtOrjinalKodu;
    QLabel* lblGrupKodu;
    QLineEdit* edtGrupKodu;
    QCheckBox* chkLDYedek;
    QLineEdit* edtMuadil;       // never visible
    QLineEdit* edtTamamlayici;  // never visible
    QPushButton* btnBul;
    QPushButton* btnTemizle;
    QPushButton* btnFirsat; // "FIRSAT ÜRÜNLERİNİ GETİR", shown by the firm layouts that offer it
    QPushButton* btnOnceki;
    QPushButton* btnGorunum;    // tag in its "Tag" property: 0 list, 1 catalogue

    QWidget* Panel12;           // legend strip
    QLabel* lblStokDurumInfoArayiniz;
    QWidget* pnlMuadilK;
    QWidget* pnlMuadilY;
    QWidget* pnlMuadilT;
    QWidget* pnlKampanya;
    QGroupBox* pnlDoviz;
    QLabel* pnlEuro;
    QLabel* pnlDolar;

    liste::Grid* grdArama;
    liste::GridView* grdAramaView;
    db::RowSetModel* dtListe;
    QMenu* pmArama;
    QAction* AlanAyarlar1;
    QAction* mnItemArama_Excel;

    QGroupBox* pnlIskonto;
    QLineEdit* edtListeFiyati;
    QWidget* pnlGenel1;         // captions of rates 1-3
    QWidget* pnlGenel2;         // values of rates 1-3
    QWidget* pnlSatir1;         // captions of rates 4-7
    QWidget* pnlSatir2;         // values of rates 4-7
    QLabel* lblGenel[3];        // lblGenel1 .. lblGenel3
    QLabel* lblSatir[4];        // lblSatir1 .. lblSatir4
    QLineEdit* edtOran[7];      // edtOran1 .. edtOran7
    QLineEdit* edtNetMaliyet;
    QLineEdit* edtKdvNetMaliyet;
    QPlainTextEdit* mmBilgi;

    liste::GridColumn* kolon(const QString& name) const; // a column of grdAramaView by object name
    liste::GridColumn* grdAramaViewResim;
    liste::GridColumn* grdAramaViewKDVDahilMaliyet;
    liste::GridColumn* grdAramaViewSizinFiat;

Q_SIGNALS:
    // Show the search tab and press its tool button (the main window does it).
    void AramaSekmesiIstendi();
    // Popup "Alan Ayarları": the column settings window.
    void AlanAyarlariIstendi();
    // The basket hand-over of a result row (the main window's SiparisEkle, origin "liste").
    void SiparisEkleIstendi(const QString& stokKodu, const QString& kaynak);
    // The picture window for a row with a picture.
    void ResimGosterIstendi(const QString& stokKodu, const QString& stokAdi);
    // The separate equivalents window (when equivalents are not shown as a search).
    void MuadilSiparisIstendi(const QString& muadilKod);
    // The complementary products window of a row.
    void TamamlayiciUrunIstendi(const QString& stokKodu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void KriterPaneliOlustur(QWidget* sayfa);
    void SonucAlaniOlustur(QWidget* sayfa);
    void LejantOlustur(QWidget* sayfa);
    void IskontoPaneliOlustur(QWidget* sayfa);
    void KolonlariOlustur();
    void IpuclariniBagla();
    void PopupOlustur();

    db::Session& oturum() const;
    bool plasiyer() const;
    void qryListeKapat();
    void qryListeBeforeOpen();
    void qryListeAfterOpen();
    void qryListeAfterScroll();
    void StokNotuYukle();
    void PaneliDoldur();
    void grdAramaViewCellDblClick(int row, liste::GridColumn* column);
    void grdAramaViewEnter(int row);
    liste::GridCellStyle grdAramaViewStylesGetContentStyle(const liste::GridRow& row) const;
    void GizliKriterleAra(QLineEdit* kriter, const QString& deger);

    bool qryListeAcik_ = false;
    bool scrollBagli_ = true;
};
