// The staff's entry to order merging on the real main window: "Sipariş İrsaliyeleştirme" on the
// sales-support page's "İşlemler" sheet opens the merging window, whose lists open the ERP connection
// on first need.
#include "common/ProgramPenceresi.h"
#include "core/DataListeModul.h"
#include "orders/SatisDestekSayfasi.h"
#include "db/Session.h"
#include "orders/SiparisBirlestirme.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace server::demo;

TEST(SiparisIrsaliye, StaffOpenTheMergingWindowFromTheOperationsSheet)
{
    ProgramPenceresi pp(kStaff);
    ASSERT_TRUE(pp.girisYap(QString::fromUtf8(kStaff.code), QString::fromUtf8(kStaff.password), [](TBaseRehberForm& f) {
        f.filtreKutusu(QStringLiteral("cari_kod"))->setText(QStringLiteral("C00001"));
        f.btnBul->click();
        f.btnEvet->click();
    }));
    TfrmListeMain& w = *pp.w;
    auto* dugme = w.findChild<QPushButton*>(QStringLiteral("btnSiparisIrsaliye"));
    ASSERT_TRUE(dugme);
    EXPECT_EQ(dugme->text(), QStringLiteral("Sipariş İrsaliyeleştirme"));
    EXPECT_TRUE(w.tabSatisDestek->isAncestorOf(dugme));

    // a customer with open ERP order lines in the demo data
    const QString cari = pp.p.db.scalar(QStringLiteral("SELECT STHAR_CARIKOD FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6'"
                                                       " AND STHAR_GCKOD = 'C' AND STHAR_HTUR = 'H' AND SUBE_KODU = 0"
                                                       " ORDER BY STHAR_CARIKOD LIMIT 1"));
    ASSERT_FALSE(cari.isEmpty());
    db::Session& netsis = *pp.p.ctx->DataListeModul()->dbNetsis;
    EXPECT_FALSE(netsis.isOpen()); // nothing needed it yet
    int satir = -1;
    QString baslangic = QStringLiteral("?");
    onModal<orders::TfrmSiparisBirlestirme>([&](orders::TfrmSiparisBirlestirme& f) {
        baslangic = f.edtCariKodu->text();
        f.edtCariKodu->setText(cari);
        f.edtCariKoduExit();
        f.btnStokGetirClick();
        satir = f.grdMusteriSiparisView->rowCount();
        f.reject();
    });
    dugme->click();
    EXPECT_TRUE(baslangic.isEmpty());
    EXPECT_GT(satir, 0);
    EXPECT_TRUE(netsis.isOpen());
}
