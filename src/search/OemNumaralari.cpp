/*
 * Shows, beside the search grid, the focused search result's code and name in two bold header
 * labels and that product's OEM numbers in a one-column memo grid. tabOemNumaralariShow reads the
 * focused row of the search page's grid, queries the company database by its code and loads the
 * rows into this grid's model. Enter on this grid sends the focused search result to the search
 * page's SiparisEkleIstendi signal.
 */
#include "search/OemNumaralari.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Reports.h"
#include "core/util/Metin.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "search/AramaSayfasi.h"
#include "ui/Grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TOemNumaralari::TOemNumaralari(AppContext& ctx, TAramaSayfasi* arama, QWidget* parent)
    : QWidget(parent), ctx_(ctx), arama_(arama)
{
    setObjectName(QStringLiteral("pnlOemNumaralari"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    auto baslik = [&](const char* ad, int genislik) {
        auto* p = new QLabel(this);
        p->setObjectName(QString::fromLatin1(ad));
        p->setFrameShape(QFrame::StyledPanel);
        p->setMinimumWidth(genislik);
        QFont f = p->font();
        f.setBold(true);
        p->setFont(f);
        // Only a header wider than 200 gets stretch 1, so the 300-wide name label takes the spare
        // width and the 160-wide code label stays at its minimum.
        ust->addWidget(p, genislik > 200 ? 1 : 0);
        return p;
    };
    pnlOemStokKodu = baslik("pnlOemStokKodu", 160);
    pnlOemStokAdi = baslik("pnlOemStokAdi", 300);
    l->addLayout(ust);

    qryStokBilgi = new db::RowSetModel(this);
    grdOemNumaralari = new liste::Grid(QStringLiteral("grdOemNumaralari"), this);
    grdOemNumaralariView = grdOemNumaralari->view();
    grdOemNumaralariView->setSourceModel(qryStokBilgi);
    TStilDeposu::Al(this)->GridaBagla(grdOemNumaralariView);
    grdOemNumaralariView->addColumn(QStringLiteral("Oem Numaraları"), QStringLiteral("BILGI"), 400,
                                    liste::GridColumnKind::Memo);
    l->addWidget(grdOemNumaralari, 1);
    connect(grdOemNumaralariView, &liste::GridView::enterPressed, this, [this] {
        liste::GridView* a = arama_->grdAramaView;
        // The same three guards as tabOemNumaralariShow: an open list, at least one row and a
        // focused row. The code comes from the search grid, not from this grid's rows.
        if (arama_->qryListeAcik() && a->rowCount() > 0 && a->focusedRow() >= 0)
            Q_EMIT arama_->SiparisEkleIstendi(a->value(a->focusedRow(), QStringLiteral("stok_kodu")).toString(),
                                               QStringLiteral("liste"));
    });
}

void TOemNumaralari::tabOemNumaralariShow()
{
    liste::GridView* a = arama_->grdAramaView;
    if (!arama_->qryListeAcik() || a->rowCount() == 0 || a->focusedRow() < 0) {
        pnlOemStokKodu->clear();
        pnlOemStokAdi->clear();
        return;
    }
    const QString kod = a->value(a->focusedRow(), QStringLiteral("stok_kodu")).toString();
    pnlOemStokKodu->setText(kod);
    pnlOemStokAdi->setText(a->value(a->focusedRow(), QStringLiteral("stok_adi")).toString());
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::reports::qryStokBilgi));
    // The labels show the code as it is, while the bound value goes through util::TrKarakterCevir
    // first.
    q.bind(QStringLiteral("STOKKODU"), util::TrKarakterCevir(kod));
    qryStokBilgi->setRowSet(q.open());
}
