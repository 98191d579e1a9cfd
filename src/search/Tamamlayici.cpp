/*
 * A master-detail dialog for keeping complementary groups and the stock codes in each group, with
 * every query going to the company session. Two RowSetModels feed the grids. GruplariAc reloads
 * the groups and refocuses one, then UyeleriAc rebuilds the product rows of the focused group by
 * joining its detail rows with a separate name query. Each side has a mode (Yok, Ekle, Duzenle)
 * that typing, an Ekle button or a lookup button sets. Kaydet writes to the database and reloads,
 * and Vazgec returns to Yok and shows the focused row again. DurumlariAyarla derives the buttons'
 * enabled state and the group grid's lock from both modes, so each mode change is followed by a
 * call to it.
 */
#include "search/Tamamlayici.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Equivalents.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/Grid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <QHash>
#include <algorithm>

namespace {

// Dereferences dbSirket without a check, so it must be set before any handler here runs.
db::Session& oturum(AppContext& ctx) { return *ctx.DataListeModul()->dbSirket; }

// The buttons are not autoDefault, so pressing Return in an edit line is handled only by that
// line's returnPressed connection below.
QPushButton* dugme(QWidget* parent, const char* ad, const QString& metin)
{
    auto* b = new QPushButton(metin, parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// rehber_ may be empty; both lookup handlers check it before calling it.
TfrmTamamlayici::TfrmTamamlayici(AppContext& ctx, RehberAc rehber, QWidget* parent)
    : QDialog(parent), ctx_(ctx), rehber_(std::move(rehber))
{
    setObjectName(QStringLiteral("frmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    setModal(true);
    resize(900, 560);
    // The dialog owns both models through Qt parenting; the grids only view them.
    gruplar_ = new db::RowSetModel(this);
    uyeler_ = new db::RowSetModel(this);
    TStilDeposu* stiller = TStilDeposu::Al(parent ? parent : this);

    // groups
    auto* grup = new QGroupBox(QStringLiteral("Tamamlayıcı Ürün Grubu"), this);
    grup->setObjectName(QStringLiteral("grpGrup"));
    grdGrup = new liste::Grid(QStringLiteral("grdGrup"), grup);
    grdGrupView = grdGrup->view();
    grdGrupView->setSourceModel(gruplar_);
    // OdakGrup reads this column's value, so every group row must carry tamamlayici_id.
    grdGrupView->addColumn(QStringLiteral("Grup No"), QStringLiteral("tamamlayici_id"), 70, liste::GridColumnKind::Number);
    grdGrupView->addColumn(QStringLiteral("Açıklama"), QStringLiteral("aciklama"), 320);
    grdGrupView->horizontalHeader()->setStretchLastSection(true);
    stiller->GridaBagla(grdGrupView);
    edtAciklama = new QLineEdit(grup);
    edtAciklama->setObjectName(QStringLiteral("edtAciklama"));
    btnGrupRehber = new QToolButton(grup);
    btnGrupRehber->setObjectName(QStringLiteral("btnGrupRehber"));
    btnGrupRehber->setText(QStringLiteral("..."));
    btnGrupRehber->setToolTip(QStringLiteral("Tamamlayıcı Grup Rehberi"));
    btnGrupEkle = dugme(grup, "btnGrupEkle", QStringLiteral("Ekle"));
    btnGrupKaydet = dugme(grup, "btnGrupKaydet", QStringLiteral("Kaydet"));
    btnGrupSil = dugme(grup, "btnGrupSil", QStringLiteral("Sil"));
    btnGrupVazgec = dugme(grup, "btnGrupVazgec", QStringLiteral("Vazgeç"));
    auto* gl = new QVBoxLayout(grup);
    gl->addWidget(grdGrup, 1);
    auto* gs = new QHBoxLayout;
    auto* la = new QLabel(QStringLiteral("Açıklama"), grup);
    la->setBuddy(edtAciklama);
    gs->addWidget(la);
    gs->addWidget(edtAciklama, 1);
    gs->addWidget(btnGrupRehber);
    for (QPushButton* b : {btnGrupEkle, btnGrupKaydet, btnGrupSil, btnGrupVazgec})
        gs->addWidget(b);
    gl->addLayout(gs);

    // products of the group
    auto* uye = new QGroupBox(QStringLiteral("Grup Ürünleri"), this);
    uye->setObjectName(QStringLiteral("grpUye"));
    grdUye = new liste::Grid(QStringLiteral("grdUye"), uye);
    grdUyeView = grdUye->view();
    grdUyeView->setSourceModel(uyeler_);
    grdUyeView->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 160);
    grdUyeView->addColumn(QStringLiteral("Stok Adi"), QStringLiteral("stok_adi"), 420);
    grdUyeView->horizontalHeader()->setStretchLastSection(true);
    stiller->GridaBagla(grdUyeView);
    edtStokKodu = new QLineEdit(uye);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    btnStokRehber = new QToolButton(uye);
    btnStokRehber->setObjectName(QStringLiteral("btnStokRehber"));
    btnStokRehber->setText(QStringLiteral("..."));
    btnStokRehber->setToolTip(QStringLiteral("Stok Rehberi"));
    edtStokAdi = new QLineEdit(uye);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    // Read-only because the name always comes from the name query in UyeleriAc, never from typing.
    edtStokAdi->setReadOnly(true);
    btnUyeEkle = dugme(uye, "btnUyeEkle", QStringLiteral("Ekle"));
    btnUyeKaydet = dugme(uye, "btnUyeKaydet", QStringLiteral("Kaydet"));
    btnUyeSil = dugme(uye, "btnUyeSil", QStringLiteral("Sil"));
    btnUyeVazgec = dugme(uye, "btnUyeVazgec", QStringLiteral("Vazgeç"));
    auto* ul = new QVBoxLayout(uye);
    ul->addWidget(grdUye, 1);
    auto* us = new QHBoxLayout;
    auto* lk = new QLabel(QStringLiteral("Stok Kodu"), uye);
    lk->setBuddy(edtStokKodu);
    us->addWidget(lk);
    us->addWidget(edtStokKodu, 1);
    us->addWidget(btnStokRehber);
    us->addWidget(edtStokAdi, 2);
    for (QPushButton* b : {btnUyeEkle, btnUyeKaydet, btnUyeSil, btnUyeVazgec})
        us->addWidget(b);
    ul->addLayout(us);

    btnKapat = dugme(this, "btnKapat", QStringLiteral("Kapat"));
    auto* bolme = new QSplitter(Qt::Vertical, this);
    bolme->addWidget(grup);
    bolme->addWidget(uye);
    auto* l = new QVBoxLayout(this);
    l->addWidget(bolme, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnKapat);
    l->addLayout(alt);

    // Turns a member-function pointer into an argument-less slot that runs the member inside
    // HataSinirinda, so an exception thrown by a database call goes through HataSinirinda instead
    // of leaving the slot.
    auto hata = [this](void (TfrmTamamlayici::*f)()) {
        return [this, f] { HataSinirinda(this, [this, f] { (this->*f)(); }); };
    };
    connect(btnGrupEkle, &QPushButton::clicked, this, hata(&TfrmTamamlayici::GrupEkle));
    connect(btnGrupKaydet, &QPushButton::clicked, this, hata(&TfrmTamamlayici::GrupKaydet));
    // Return in the description line saves just as Kaydet does; GrupKaydet ignores it while the
    // mode is Yok.
    connect(edtAciklama, &QLineEdit::returnPressed, this, hata(&TfrmTamamlayici::GrupKaydet));
    connect(btnGrupSil, &QPushButton::clicked, this, hata(&TfrmTamamlayici::GrupSil));
    connect(btnGrupVazgec, &QPushButton::clicked, this, hata(&TfrmTamamlayici::GrupVazgec));
    connect(btnGrupRehber, &QToolButton::clicked, this, hata(&TfrmTamamlayici::btnGrupRehberClick));
    connect(btnUyeEkle, &QPushButton::clicked, this, hata(&TfrmTamamlayici::UyeEkle));
    connect(btnUyeKaydet, &QPushButton::clicked, this, hata(&TfrmTamamlayici::UyeKaydet));
    connect(edtStokKodu, &QLineEdit::returnPressed, this, hata(&TfrmTamamlayici::UyeKaydet));
    connect(btnUyeSil, &QPushButton::clicked, this, hata(&TfrmTamamlayici::UyeSil));
    connect(btnUyeVazgec, &QPushButton::clicked, this, hata(&TfrmTamamlayici::UyeVazgec));
    connect(btnStokRehber, &QToolButton::clicked, this, hata(&TfrmTamamlayici::btnStokRehberClick));
    // Kapat accepts at once, and a pending edit on either side is not saved.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);
    // typing into an edit line edits the focused row (or the new one)
    connect(edtAciklama, &QLineEdit::textEdited, this, [this] {
        // Only the first keystroke decides the mode: with a focused group it edits that group, and
        // with an empty list it starts a new one. textEdited fires only for user edits, so the
        // setText in GrupSatiriGoster never switches the mode.
        if (grupModu_ == Mod::Yok) {
            grupModu_ = OdakGrup() >= 0 ? Mod::Duzenle : Mod::Ekle;
            DurumlariAyarla();
        }
    });
    connect(edtStokKodu, &QLineEdit::textEdited, this, [this] {
        // eskiKod_ keeps the code being edited, because UyeKaydet's update must find the row by
        // its old code once the edit line holds the new one.
        if (uyeModu_ != Mod::Yok)
            return;
        if (grdUyeView->focusedRow() >= 0) {
            uyeModu_ = Mod::Duzenle;
            eskiKod_ = uyeler_->value(grdUyeView->focusedRow(), QStringLiteral("stok_kodu")).toString();
        } else if (OdakGrup() >= 0) {
            uyeModu_ = Mod::Ekle;
        } else {
            // without a group no product row can be made
            edtStokKodu->clear();
            ctx_.MesajGoster(QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."), 1);
            return;
        }
        DurumlariAyarla();
    });
    connect(grdGrupView, &liste::GridView::focusedRowChanged, this, [this] {
        // While a group is being added or edited, a focus change must not overwrite the edit line;
        // DurumlariAyarla also disables this grid in that state.
        if (grupModu_ != Mod::Yok)
            return;
        GrupSatiriGoster();
        HataSinirinda(this, [this] { UyeleriAc(); });
    });
    connect(grdUyeView, &liste::GridView::focusedRowChanged, this, [this] {
        // The same rule for products: a pending product edit keeps its text when the focus moves.
        if (uyeModu_ == Mod::Yok)
            UyeSatiriGoster();
    });
}

void TfrmTamamlayici::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // showEvent fires on every show, but the data loads only the first time, so hiding and showing
    // again keeps the rows and the focus.
    if (gosterildi_)
        return;
    gosterildi_ = true;
    HataSinirinda(this, [this] { FormShow(); });
}

void TfrmTamamlayici::FormShow()
{
    gosterildi_ = true;
    // -1 asks for no particular group, so the first row takes the focus.
    GruplariAc(-1);
}

int TfrmTamamlayici::OdakGrup() const
{
    const int row = grdGrupView->focusedRow();
    // The range check gives -1 when the focused row lies past the end of the model, for example
    // after a reload shortened the list.
    return row >= 0 && row < gruplar_->rowCount() ? gruplar_->value(row, QStringLiteral("tamamlayici_id")).toInt() : -1;
}

void TfrmTamamlayici::GruplariAc(int odak)
{
    // The mode is reset before the reload, so the focusedRowChanged handler is not blocked by a
    // pending mode when the focus is set below.
    grupModu_ = Mod::Yok;
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::equivalents::TamamlayiciGruplari));
    gruplar_->setRowSet(q.open());
    // If no id is given or locate does not find it (for example after a delete), the first row is
    // focused. An empty list leaves no focus, so OdakGrup returns -1 and the product list comes
    // back empty.
    if (odak < 0 || !grdGrupView->locate(QStringLiteral("tamamlayici_id"), odak)) {
        if (gruplar_->rowCount() > 0)
            grdGrupView->setFocusedRow(0);
    }
    // Called directly as well, because the focused row index may stay the same after a reload, and
    // then no focus-change signal can be counted on.
    GrupSatiriGoster();
    UyeleriAc();
}

void TfrmTamamlayici::UyeleriAc()
{
    uyeModu_ = Mod::Yok;
    const int grup = OdakGrup();
    // The rows are built locally with three columns instead of showing the detail query, so the
    // name from the second query can be added to each row.
    db::RowSet uyeler({QStringLiteral("stok_kodu"), QStringLiteral("tamamlayici_id"), QStringLiteral("stok_adi")});
    if (grup >= 0) {
        db::Query d(oturum(ctx_), QString::fromUtf8(sql::equivalents::TamamlayiciDetay));
        d.bind(QStringLiteral("tamamlayici_id"), grup);
        db::RowSet detay = d.open();
        db::Query n(oturum(ctx_), QString::fromUtf8(sql::equivalents::TamamlayiciStokAdlari));
        n.bind(QStringLiteral("tamamlayici_id"), grup);
        const db::RowSet adlar = n.open();
        // QHash::insert replaces, so if a code appears twice in adlar, its last name wins. The
        // lookup matches the code exactly and is case-sensitive.
        QHash<QString, QString> ad;
        for (int i = 0; i < adlar.rowCount(); ++i)
            ad.insert(adlar.value(i, QStringLiteral("stok_kodu")).toString(), adlar.value(i, QStringLiteral("Stok_adi")).toString());
        // first() and next() return false at the end, so an empty detail result adds no rows.
        for (bool ok = detay.first(); ok; ok = detay.next()) {
            const QString kod = detay.asString(QStringLiteral("stok_kodu"));
            // the name is looked up in the name source (empty when not found)
            uyeler.appendRow({kod, detay.asInt(QStringLiteral("tamamlayici_id")), ad.value(kod)});
        }
    }
    uyeler_->setRowSet(uyeler);
    // The first product is focused so the edit lines show it; with no rows UyeSatiriGoster clears
    // both lines.
    if (uyeler_->rowCount() > 0)
        grdUyeView->setFocusedRow(0);
    UyeSatiriGoster();
}

void TfrmTamamlayici::GrupSatiriGoster()
{
    const int row = grdGrupView->focusedRow();
    edtAciklama->setText(row >= 0 && row < gruplar_->rowCount() ? gruplar_->value(row, QStringLiteral("aciklama")).toString()
                                                                 : QString());
    DurumlariAyarla();
}

void TfrmTamamlayici::UyeSatiriGoster()
{
    const int row = grdUyeView->focusedRow();
    const bool var = row >= 0 && row < uyeler_->rowCount();
    edtStokKodu->setText(var ? uyeler_->value(row, QStringLiteral("stok_kodu")).toString() : QString());
    edtStokAdi->setText(var ? uyeler_->value(row, QStringLiteral("stok_adi")).toString() : QString());
    DurumlariAyarla();
}

void TfrmTamamlayici::DurumlariAyarla()
{
    // Example: typing in edtStokKodu while group 5 is focused sets uyeModu_ to Ekle. Product
    // Kaydet and Vazgec become enabled, product Sil is disabled, and the group grid is disabled,
    // so the product cannot change group in the middle of the edit.
    const bool grupDuzen = grupModu_ != Mod::Yok, uyeDuzen = uyeModu_ != Mod::Yok;
    btnGrupKaydet->setEnabled(grupDuzen);
    btnGrupVazgec->setEnabled(grupDuzen);
    btnGrupSil->setEnabled(!grupDuzen && OdakGrup() >= 0);
    btnUyeKaydet->setEnabled(uyeDuzen);
    btnUyeVazgec->setEnabled(uyeDuzen);
    btnUyeSil->setEnabled(!uyeDuzen && grdUyeView->focusedRow() >= 0);
    grdGrupView->setEnabled(!grupDuzen && !uyeDuzen);
}

// ---------------------------------------------------------------------------------------------
// Groups

void TfrmTamamlayici::GrupEkle()
{
    // The focused group stays focused while a group is added, but GrupKaydet's add branch does not
    // use its id.
    grupModu_ = Mod::Ekle;
    edtAciklama->clear();
    edtAciklama->setFocus();
    DurumlariAyarla();
}

void TfrmTamamlayici::GrupKaydet()
{
    if (grupModu_ == Mod::Yok)
        return;
    const QString aciklama = edtAciklama->text().trimmed();
    // Example: "   " trims to empty, so the mode returns to Yok and the focused row's description
    // is shown again.
    if (aciklama.isEmpty()) { // a group needs its description: the save is dropped
        GrupVazgec();
        return;
    }
    // In edit mode this is the id to update. The group grid is disabled during the edit, so it is
    // still the row that was being edited.
    int odak = OdakGrup();
    if (grupModu_ == Mod::Ekle) {
        db::Query q(oturum(ctx_), QString::fromUtf8(sql::equivalents::TamamlayiciGrupEkle));
        q.bind(QStringLiteral("aciklama"), aciklama);
        q.execute();
        // the new group is the one with the highest id of that description
        db::Query g(oturum(ctx_), QString::fromUtf8(sql::equivalents::TamamlayiciGruplari));
        const db::RowSet r = g.open();
        odak = -1;
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.value(i, QStringLiteral("aciklama")).toString() == aciklama)
                odak = std::max(odak, r.value(i, QStringLiteral("tamamlayici_id")).toInt());
    } else {
        db::Query q(oturum(ctx_), QString::fromUtf8(sql::equivalents::TamamlayiciGrupGuncelle));
        q.bind(QStringLiteral("aciklama"), aciklama);
        q.bind(QStringLiteral("tamamlayici_id"), odak);
        q.execute();
    }
    // The reload also resets grupModu_ to Yok.
    GruplariAc(odak);
}

void TfrmTamamlayici::GrupVazgec()
{
    grupModu_ = Mod::Yok;
    GrupSatiriGoster();
}

void TfrmTamamlayici::GrupSil()
{
    const int grup = OdakGrup();
    // Deleting is only done when idle; the button is disabled otherwise, and this check covers
    // direct calls.
    if (grup < 0 || grupModu_ != Mod::Yok)
        return;
    if (!ctx_.SorguGoster(QStringLiteral("Kayıt silinecek eminmisiniz....")))
        return;
    db::Session& s = oturum(ctx_);
    // The products are deleted before the group, in one transaction. If either statement throws,
    // both are rolled back and the exception is rethrown to HataSinirinda, which also skips the
    // reload.
    s.beginTransaction();
    try {
        db::Query uyeler(s, QString::fromUtf8(sql::equivalents::TamamlayiciGrupUyeleriSil));
        uyeler.bind(QStringLiteral("tamamlayici_id"), grup);
        uyeler.execute();
        db::Query q(s, QString::fromUtf8(sql::equivalents::TamamlayiciGrupSil));
        q.bind(QStringLiteral("tamamlayici_id"), grup);
        q.execute();
        s.commit();
    } catch (...) {
        s.rollback();
        throw;
    }
    // The deleted id no longer exists, so the focus goes to the first row.
    GruplariAc(-1);
}

void TfrmTamamlayici::btnGrupRehberClick()
{
    // No lookup while a group edit is pending, since moving the focus would leave the edit line
    // out of step with the focused row.
    if (!rehber_ || grupModu_ != Mod::Yok)
        return;
    const QString id = rehber_(Rehber::Grup);
    // A cancelled lookup returns "" and leaves the focus where it was.
    if (!id.isEmpty())
        grdGrupView->locate(QStringLiteral("tamamlayici_id"), id.toInt());
}

// ---------------------------------------------------------------------------------------------
// Products of the group

void TfrmTamamlayici::UyeEkle()
{
    // A product row belongs to a group, so an add needs a focused one.
    if (OdakGrup() < 0) {
        ctx_.MesajGoster(QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."), 1);
        return;
    }
    uyeModu_ = Mod::Ekle;
    // eskiKod_ is only read by the update branch, so it is cleared for an add.
    eskiKod_.clear();
    edtStokKodu->clear();
    edtStokAdi->clear();
    edtStokKodu->setFocus();
    DurumlariAyarla();
}

void TfrmTamamlayici::UyeKaydet()
{
    if (uyeModu_ == Mod::Yok)
        return;
    const int grup = OdakGrup();
    const QString kod = edtStokKodu->text().trimmed();
    db::Query var(oturum(ctx_), QString::fromUtf8(sql::equivalents::StokVarMi));
    var.bind(QStringLiteral("stok_kodu"), kod);
    // StokVarMi must return at least one row. No group, an empty code, or an unknown code all
    // cancel the edit, as Vazgec does.
    if (grup < 0 || kod.isEmpty() || var.open().isEmpty()) { // only codes of the stock table are kept
        UyeVazgec();
        return;
    }
    // An add inserts the pair (group, code); an edit changes the row found by the group and
    // eskiKod_. Example: editing "A100" to "A200" binds stok_kodu "A200" and STKODU "A100".
    if (uyeModu_ == Mod::Ekle) {
        db::Query q(oturum(ctx_), QString::fromUtf8(sql::equivalents::TamamlayiciUyeEkle));
        q.bind(QStringLiteral("tamamlayici_id"), grup);
        q.bind(QStringLiteral("stok_kodu"), kod);
        q.execute();
    } else {
        db::Query q(oturum(ctx_), QString::fromUtf8(sql::equivalents::TamamlayiciUyeGuncelle));
        q.bind(QStringLiteral("stok_kodu"), kod);
        q.bind(QStringLiteral("tamamlayici_id"), grup);
        q.bind(QStringLiteral("STKODU"), eskiKod_);
        q.execute();
    }
    // the name source and the products again
    UyeleriAc();
    grdUyeView->locate(QStringLiteral("stok_kodu"), kod);
}

void TfrmTamamlayici::UyeVazgec()
{
    uyeModu_ = Mod::Yok;
    UyeSatiriGoster();
}

void TfrmTamamlayici::UyeSil()
{
    const int row = grdUyeView->focusedRow();
    // The row is checked against the model, because the focused row may lie past the end of a
    // reloaded model.
    if (uyeModu_ != Mod::Yok || row < 0 || row >= uyeler_->rowCount())
        return;
    if (!ctx_.SorguGoster(QStringLiteral("Kayıt silinecek eminmisiniz....")))
        return;
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::equivalents::TamamlayiciUyeSil));
    // The focused group plus the row's code identify the row to delete. After the reload the focus
    // returns to the first product.
    q.bind(QStringLiteral("tamamlayici_id"), OdakGrup());
    q.bind(QStringLiteral("stok_kodu"), uyeler_->value(row, QStringLiteral("stok_kodu")).toString());
    q.execute();
    UyeleriAc();
}

void TfrmTamamlayici::btnStokRehberClick()
{
    // A stock lookup starts an edit by the same rules as typing: a focused product is edited,
    // otherwise a new one is added. If a mode is already set, it only fills in the code.
    if (uyeModu_ == Mod::Yok) {
        if (OdakGrup() < 0) {
            ctx_.MesajGoster(QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."), 1);
            return;
        }
        const int row = grdUyeView->focusedRow();
        if (row >= 0) {
            uyeModu_ = Mod::Duzenle;
            eskiKod_ = uyeler_->value(row, QStringLiteral("stok_kodu")).toString();
        } else {
            uyeModu_ = Mod::Ekle;
        }
        DurumlariAyarla();
    }
    // The mode stays set even when there is no lookup function or the lookup is cancelled; Vazgec
    // ends it.
    if (!rehber_)
        return;
    const QString kod = rehber_(Rehber::Stok);
    if (!kod.isEmpty()) {
        // setText does not emit textEdited, and the mode was already set above. The old name is
        // cleared because it belonged to the previous code; the new name appears after UyeKaydet
        // reloads.
        edtStokKodu->setText(kod);
        edtStokAdi->clear();
    }
}
