// The warehouse columns of the search grid as a user sees them: each caption the distributor's
// settings give a stock column names the warehouse whose balance and state the column shows.
#include "app/ListeMain.h"
#include "common/ProgramPenceresi.h"
#include "common/ProgramSetup.h"
#include "search/AramaSayfasi.h"
#include "ui/Grid.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// A product whose three warehouses hold different amounts in different states: nothing in the
// first, plenty in the second, a critical few in the third (the critical level of a warehouse is a
// third of the product's).
const char* const kUrun = "DEPO-TEST 1";
const char* const kHazirlik =
    "UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, ISSEPETSORGU = 0, FATURA_KILIT = 0,"
    " YURUYENYAZI = 'H', USTBANNER = 'H', ALTBANNER = 'H';"
    " UPDATE TB_CARISABIT SET kl_stok_durumu = 1, kl_bakiye = 1 WHERE CARI_KOD = 'C00001';"
    " INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, ASGARI_STOK) VALUES ('DEPO-TEST 1', 'DEPO SINAMA', 'BOSCH', 30);"
    " INSERT OR REPLACE INTO TB_STOKBAKIYE (STOK_KODU, DEVIR1, DEVIR2, DEVIR3) VALUES ('DEPO-TEST 1', 0, 41, 4)";

QString ek(int i) { return i ? QString::number(i) : QString(); }

} // namespace

TEST(DepoKolonlari, EachCaptionShowsTheBalanceAndStateOfTheWarehouseItNames)
{
    ProgramPenceresi pp(kCustomer, [](ProgramSetup& p) { p.db.exec(QString::fromUtf8(kHazirlik)); });
    ASSERT_TRUE(pp.girisYap(QString::fromUtf8(kCustomer.code), QString::fromUtf8(kCustomer.password)));
    ASSERT_TRUE(pp.w->BaslangicBitti());
    TAramaSayfasi& arama = *pp.w->tabArama;
    arama.edtHizliArama->setText(QString::fromUtf8(kUrun));
    arama.actBulExecute();
    liste::GridView* v = arama.grdAramaView;
    int row = -1;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->value(r, QStringLiteral("stok_kodu")).toString() == QString::fromUtf8(kUrun))
            row = r;
    ASSERT_GE(row, 0);

    const int depolar = pp.p.db.scalar(QStringLiteral("SELECT STOKBAKIYECOLON FROM TB_AYARLAR")).toInt();
    ASSERT_EQ(depolar, 3);
    // the state each warehouse's amount gives
    const QHash<int, QString> durum = {{1, QStringLiteral("5YOK")}, {2, QStringLiteral("1VAR")}, {3, QStringLiteral("2KRT")}};
    QSet<int> gosterilen;
    for (int i = 0; i < depolar; ++i) {
        const QString baslik = pp.p.db.scalar(QStringLiteral("SELECT STOKBAKIYECAPTION%1 FROM TB_AYARLAR").arg(i + 1));
        SCOPED_TRACE(baslik.toStdString());
        // the warehouse whose name the caption begins
        const int depo = pp.p.db.scalar(QStringLiteral("SELECT DEPO_KODU FROM TB_SUBELER WHERE substr(SUBE_ADI, 1, %1) = '%2'")
                                            .arg(baslik.size())
                                            .arg(baslik))
                             .toInt();
        ASSERT_GT(depo, 0);
        gosterilen.insert(depo);
        const double bakiye =
            pp.p.db.scalar(QStringLiteral("SELECT DEPO%1 FROM QOR_VW_STOKBAKIYE WHERE STOK_KODU = '%2'").arg(depo).arg(kUrun))
                .toDouble();

        liste::GridColumn* b = arama.kolon(QStringLiteral("grdAramaViewBakiye") + ek(i));
        liste::GridColumn* d = arama.kolon(QStringLiteral("grdAramaViewStokDurumu") + ek(i));
        ASSERT_TRUE(b && d);
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(b->caption(), baslik);
        EXPECT_EQ(d->caption(), baslik);
        EXPECT_DOUBLE_EQ(v->value(row, b).toDouble(), bakiye);
        EXPECT_EQ(v->value(row, d).toString(), durum.value(depo));
    }
    EXPECT_EQ(gosterilen, (QSet<int>{1, 2, 3})); // every warehouse once
    // the column after them (all warehouses together) is for the firm layouts that show it
    EXPECT_FALSE(arama.kolon(QStringLiteral("grdAramaViewBakiye3"))->isVisible());
}
