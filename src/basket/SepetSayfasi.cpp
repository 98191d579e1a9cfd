#include "basket/SepetSayfasi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Basket.h"
#include "db/Query.h"
#include "db/Session.h"

TSepetSayfasi::TSepetSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabSepet"), parent)
{
}

bool TSepetSayfasi::SepetteUrunVar()
{
    try {
        TDataListeModul* dm = context().DataListeModul();
        if (!dm || !dm->dbSirket->isOpen())
            return false;
        const TProgramUser& user = context().ProgramUser();
        db::Query sp = sql::prepare(*dm->dbSirket, sql::basket::spSepet);
        sp.setParameter(QStringLiteral("@CARIKOD"), user.CariKodu);
        sp.setParameter(QStringLiteral("@PLASIYERMI"), user.Plasiyermi);
        sp.setParameter(QStringLiteral("@PLASIYERKODU"), user.PlasiyerKodu);
        sp.setParameter(QStringLiteral("@TERMINALNO"), user.TerninalNo);
        sp.setParameter(QStringLiteral("@TUMU"), true);
        for (const char* out : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
            sp.setParameter(QString::fromLatin1(out), 0.0);
        return !sp.open().isEmpty();
    } catch (...) {
        return false;
    }
}
