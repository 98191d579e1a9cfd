/*
 * Builds the lock or unlock window for one order and, on "Tamam", runs either the lock statement
 * (password digest, reason, user code, order number) or the unlock statement against the company
 * session. Which path runs depends on fkilit: "E" unlocks, after checking the typed password
 * against the stored fsifre; any other value locks. An empty or wrong password keeps the window
 * open with the focus back on the password box. The window is accepted only after one of the two
 * statements has run.
 */
#include "orders/SiparisKilit.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/Variables.h"
#include "core/sql/Orders.h"
#include "db/Query.h"
#include "db/Session.h"
#include "core/util/KilitSifresi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSiparisKilit::TfrmSiparisKilit(AppContext& ctx, const QString& kilitli, int siparisNo, const QString& kilitSifre,
                                   const QString& kilitAciklama, QWidget* parent)
    : QDialog(parent, Qt::Tool), fkilit(kilitli), fsifre(kilitSifre), ctx_(ctx), siparisNo_(siparisNo)
{
    setObjectName(QStringLiteral("frmSiparisKilit"));
    setWindowTitle(fkilit == QLatin1String("H") ? QStringLiteral("Sipariş Kilitle") : QStringLiteral("Sipariş Kilit Aç"));
    // The main window's colour.
    if (parent)
        setPalette(parent->window()->palette());
    setModal(true);
    resize(360, 240);

    auto* l = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtSiparisNo = new QLineEdit(QString::number(siparisNo), this);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    edtSiparisNo->setReadOnly(true);
    form->addRow(QStringLiteral("Sipariş No"), edtSiparisNo);
    edtSifre = new QLineEdit(this);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    edtSifre->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Şifre"), edtSifre);
    // The given reason is cut to KilitSebebiUzunlugu (150) here, so the box starts within the
    // limit that the textChanged handler below keeps.
    memKilitSebebi = new QPlainTextEdit(kilitAciklama.left(KilitSebebiUzunlugu), this);
    memKilitSebebi->setObjectName(QStringLiteral("memKilitSebebi"));
    memKilitSebebi->setTabChangesFocus(true);
    // QPlainTextEdit has no maximum length, so any change that goes past 150 characters is cut
    // back. For example, pasting 160 characters leaves the first 150 with the cursor at the end.
    // setPlainText emits textChanged again, but that second pass finds 150 characters and does
    // nothing.
    connect(memKilitSebebi, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = memKilitSebebi->toPlainText();
        if (t.size() > KilitSebebiUzunlugu) {
            memKilitSebebi->setPlainText(t.left(KilitSebebiUzunlugu));
            memKilitSebebi->moveCursor(QTextCursor::End);
        }
    });
    form->addRow(QStringLiteral("Kilit Sebebi"), memKilitSebebi);
    l->addLayout(form);

    auto* alt = new QHBoxLayout;
    alt->addStretch();
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    alt->addWidget(btnTamam);
    alt->addWidget(btnIptal);
    l->addLayout(alt);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisKilit::btnTamamClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    edtSifre->setFocus();
}

void TfrmSiparisKilit::btnTamamClick()
{
    const QString sifre = edtSifre->text();
    // An empty password neither locks nor unlocks, and the window stays open.
    if (sifre.isEmpty()) {
        edtSifre->setFocus();
        return;
    }
    db::Session& s = *ctx_.DataListeModul()->dbSirket;
    // Any fkilit other than "E", including an empty one, takes the lock path.
    if (fkilit != QLatin1String("E")) {
        db::Query q(s, QString::fromUtf8(sql::orders::SiparisKilitle));
        // Only the digest from KilitSifresiOzeti is bound, not the typed text.
        q.bind(QStringLiteral("sifre"), util::KilitSifresiOzeti(sifre));
        // The reason is cut again at write time, so the stored text never exceeds 150 characters,
        // whatever the box holds.
        q.bind(QStringLiteral("aciklama"), memKilitSebebi->toPlainText().left(KilitSebebiUzunlugu));
        q.bind(QStringLiteral("kullanici"), ctx_.ProgramUser().KullaniciKodu);
        q.bind(QStringLiteral("siparis_no"), siparisNo_);
        q.execute();
        ctx_.MesajGoster(QStringLiteral("Sipariş İşleme Kilitlenmiştir.."), 0);
    } else {
        // fsifre is the stored kilit_sifre given at construction. On a mismatch nothing is
        // written.
        if (!util::KilitSifresiDogru(sifre, fsifre)) {
            ctx_.MesajGoster(QStringLiteral("Girdiğiniz şifre hatalı"), 1);
            edtSifre->setFocus();
            return;
        }
        db::Query q(s, QString::fromUtf8(sql::orders::SiparisKilitAc));
        q.bind(QStringLiteral("siparis_no"), siparisNo_);
        q.execute();
        ctx_.MesajGoster(QStringLiteral("Sipariş Kilidi Açılmıştır.."), 0);
    }
    // Reached only after a statement has run, so a caller can read Accepted as "the order's lock
    // state was written".
    accept();
}
