#pragma once
// The basket tests' program: the real main window over a persona's installation, logged in through
// the real start-up (salesmen and staff take the demo customer C00001 in the start-up lookup), with
// the settings that would ask questions at start-up switched off.
#include "basket/SepetSayfasi.h"
#include "basket/TutarKutusu.h"
#include "common/Modal.h"
#include "common/ProgramPenceresi.h"
#include "core/sql/Basket.h"
#include "db/Query.h"
#include "ui/Grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace sepettest {

inline const char* const kSadeAyarlar =
    "UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, ISSEPETSORGU = 0, FATURA_KILIT = 0,"
    " YURUYENYAZI = 'H', USTBANNER = 'H', ALTBANNER = 'H', COKLUCARI = 0, EKRAN_KARARTMA = 0";

struct SepetProgrami : ProgramPenceresi {
    explicit SepetProgrami(const server::demo::Persona& persona = server::demo::kCustomer,
                           const std::function<void(ProgramSetup&)>& once = {})
        : ProgramPenceresi(persona, [&once](ProgramSetup& p) {
              p.db.exec(QString::fromLatin1(kSadeAyarlar));
              if (once)
                  once(p);
          })
    {
        std::function<void(TBaseRehberForm&)> cari;
        if (p.install.girisSekli == 0) {
            cari = [](TBaseRehberForm& rehber) {
                rehber.filtreKutusu(QStringLiteral("cari_kod"))->setText(QStringLiteral("C00001"));
                rehber.btnBul->click();
                rehber.btnEvet->click();
            };
        }
        EXPECT_TRUE(girisYap(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password), cari));
        EXPECT_TRUE(w->BaslangicBitti());
        p.dialogs->clear();
    }

    TSepetSayfasi* s() const { return w->tabSepet; }
    liste::GridView* v() const { return w->tabSepet->grdSepetView; }
    // Shows the basket page (which loads it).
    void goster() { w->SayfaGoster(w->tabSepet); }
    int satir() const { return s()->spSepetKayitSayisi(); }
    QString hucre(int row, const char* alan) const
    {
        return s()->spSepet().value(row, QString::fromLatin1(alan)).toString();
    }
    int satirOf(const QString& kod) const
    {
        for (int i = 0; i < satir(); ++i)
            if (hucre(i, "stok_kodu") == kod)
                return i;
        return -1;
    }
    QString sql(const QString& text) { return p.db.scalar(text); }

    // The basket procedure as the page calls it, for the figures the page must show.
    struct Toplamlar {
        int satir = 0;
        double brut = 0, satirIsk = 0, toplamIsk = 0, kdv = 0;
    };
    Toplamlar sepetCagrisi(bool tumu)
    {
        auto session = p.db.openSession();
        db::Query sp = sql::prepare(*session, sql::basket::spSepet);
        const TProgramUser& u = p.ctx->ProgramUser();
        sp.setParameter(QStringLiteral("@CARIKOD"), u.CariKodu);
        sp.setParameter(QStringLiteral("@PLASIYERMI"), u.Plasiyermi);
        sp.setParameter(QStringLiteral("@PLASIYERKODU"), u.PlasiyerKodu);
        sp.setParameter(QStringLiteral("@TERMINALNO"), u.TerninalNo);
        sp.setParameter(QStringLiteral("@TUMU"), tumu);
        Toplamlar t;
        t.satir = sp.open().rowCount();
        t.brut = sp.parameter(QStringLiteral("@BRUTTUTAR")).toDouble();
        t.satirIsk = sp.parameter(QStringLiteral("@SATIRISK")).toDouble();
        t.toplamIsk = sp.parameter(QStringLiteral("@TOPLAMISK")).toDouble();
        t.kdv = sp.parameter(QStringLiteral("@KDV")).toDouble();
        return t;
    }
};

} // namespace sepettest
