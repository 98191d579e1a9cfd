/*
 * Shows the returns page. Each TabIadeShow call registers a return request through a stored
 * procedure and reads the request number back from an output parameter. It then opens the returns
 * site for that number in the system browser, while the page's label names the number.
 */
#include "messages/IadeSayfasi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/Properties.h"
#include "core/Variables.h"
#include "core/sql/Orders.h"
#include "core/sql/Statement.h"
#include "db/Query.h"
#include "db/Session.h"
#include "messages/KullaniciCifti.h"
#include "messages/WebAdresleri.h"
#include "platform/SystemBrowser.h"

#include <QLabel>
#include <QVBoxLayout>

TIadeSayfasi::TIadeSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("TabIade"), parent)
{
    auto* l = new QVBoxLayout(this);
    lblIade = new QLabel(this);
    lblIade->setObjectName(QStringLiteral("lblIade"));
    lblIade->setAlignment(Qt::AlignCenter);
    lblIade->setWordWrap(true);
    l->addWidget(lblIade);
}

void TIadeSayfasi::SayfaGosterildi()
{
    HataSinirinda(this, [this] { TabIadeShow(); });
}

int TIadeSayfasi::TabIadeShow()
{
    TDataListeModul* dm = context().DataListeModul();
    // Before a successful login, or without a data module, nothing is registered and 0 is
    // returned.
    if (!dm || !context().GirisBasarili)
        return 0;
    const TProgramUser& u = context().ProgramUser();
    const bool plasiyer = mesajlar::PlasiyerMi(u);
    db::Query sp = sql::prepare(*dm->dbSirket, sql::orders::IadeIstekKaydet);
    sp.setParameter(QStringLiteral("@CARIKOD"), u.CariKodu);
    sp.setParameter(QStringLiteral("@ROLE"), u.IadeYetki);
    // A sales representative is identified by representative code with an empty name; anyone else
    // is identified by terminal number and customer name.
    sp.setParameter(QStringLiteral("@KULLID"), plasiyer ? u.PlasiyerKodu : QString::number(u.TerninalNo));
    sp.setParameter(QStringLiteral("@KULLISIM"), plasiyer ? QString() : u.Cariisim);
    sp.setParameter(QStringLiteral("@PLASIYERMI"), plasiyer);
    sp.execute();
    // The request number is read from the @IADENO output parameter after execute; it builds the
    // address and is also the return value.
    const int no = sp.parameter(QStringLiteral("@IADENO")).toInt();
    const QString adres = mesajlar::IadeAdresi(context().Properties().IadeUrl, no);
    // The page itself only says where the request went; the returns site is the browser's.
    lblIade->setText(QStringLiteral("İade talebiniz (%1) tarayıcıda açıldı.").arg(no));
    context().systemBrowser().open(adres);
    return no;
}
