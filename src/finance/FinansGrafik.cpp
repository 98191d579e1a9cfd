/*
 * Draws a grid's rows as a chart and keeps it current. The constructor builds an empty QChart and
 * hooks the grid's source-model signals to Yenile, which calls the supplied hesap_ function on the
 * view and rebuilds every series and axis from the result. Bar and line charts get a category axis
 * and a value axis; pie charts get neither. resizeEvent re-spaces the value ticks as the height
 * changes. resim renders the chart off screen for PngKaydet, which ExcelVeGrafikMenusuEkle calls
 * after a spreadsheet export. AlanToplamlari and SatirDegerleri are ready-made hesap functions.
 */
#include "finance/FinansGrafik.h"

#include "core/util/Format.h"
#include "finance/FinansOrtak.h"
#include "ui/ExcelExport.h"
#include "ui/Grid.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPieSlice>
#include <QAbstractAxis>
#include <QLineSeries>
#include <QPieSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

TGrafik::TGrafik(const QString& ad, const QString& baslik, Tur tur, liste::GridView* view,
                 std::function<Veri(const liste::GridView&)> hesap, QWidget* parent)
    : QChartView(parent), tur_(tur), baslik_(baslik), view_(view), hesap_(std::move(hesap))
{
    setObjectName(ad);
    setRenderHint(QPainter::Antialiasing);
    setMinimumWidth(280);
    auto* c = new QChart;
    c->setTitle(baslik_);
    c->legend()->setVisible(tur_ == Pasta);
    c->legend()->setAlignment(Qt::AlignRight);
    setChart(c);
    // The signals are connected only if the view already has a source model; a model set later is
    // not watched, and the chart is then drawn only once, by the call below.
    QAbstractItemModel* m = view_->sourceModel();
    if (m) {
        connect(m, &QAbstractItemModel::modelReset, this, &TGrafik::Yenile);
        connect(m, &QAbstractItemModel::rowsInserted, this, &TGrafik::Yenile);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &TGrafik::Yenile);
        connect(m, &QAbstractItemModel::dataChanged, this, &TGrafik::Yenile);
    }
    Yenile();
}

void TGrafik::Yenile()
{
    // Old series and axes are taken off first, so repeated refreshes do not stack on top of each
    // other.
    veri_ = hesap_ ? hesap_(*view_) : Veri{};
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes())
        c->removeAxis(a);
    if (tur_ == Pasta) {
        auto* s = new QPieSeries;
        for (const auto& [etiket, deger] : veri_) {
            // Zero and negative values get no slice. For example, {A: 40, B: 0, C: -5} shows only
            // A, labelled "A" followed by 40 formatted as money.
            if (deger > 0) {
                QPieSlice* d = s->append(etiket, deger);
                d->setLabel(QStringLiteral("%1 %2").arg(etiket, liste::format::FormatFloat(QStringLiteral(",0.00"), deger)));
            }
        }
        s->setLabelsVisible(true);
        c->addSeries(s);
        return;
    }
    QStringList etiketler;
    // Both bounds start at 0, so the axis always includes zero. {-20, 50} gives a range of -20 to
    // 55 (the top gets 10% headroom). All-negative {-5, -3} gives -5 to 0. All-zero or empty data
    // gives 0 to 1.
    double enBuyuk = 0, enKucuk = 0;
    for (const auto& [etiket, deger] : veri_) {
        etiketler << etiket;
        enBuyuk = std::max(enBuyuk, deger);
        enKucuk = std::min(enKucuk, deger);
    }
    auto* x = new QBarCategoryAxis;
    x->append(etiketler);
    auto* y = new QValueAxis;
    y->setRange(enKucuk, enBuyuk > enKucuk ? enBuyuk * 1.1 : enKucuk + 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    c->setLocalizeNumbers(true); // 51.881, as the grid beside it
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // The tick count is set after the axes are added, because degerAraligi only finds axes already
    // on the chart.
    degerAraligi();
    if (tur_ == Cubuk) {
        auto* set = new QBarSet(baslik_);
        set->setColor(QColor(24, 140, 140));
        for (const auto& p : veri_)
            *set << p.second;
        auto* s = new QBarSeries;
        s->append(set);
        c->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    } else {
        auto* s = new QLineSeries;
        s->setPointsVisible(true);
        // Each point's x is its index, so it lines up with the i-th category on the bar-style
        // axis.
        for (int i = 0; i < veri_.size(); ++i)
            s->append(i, veri_[i].second);
        c->addSeries(s);
        // categories are placed at their index on a category axis
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

void TGrafik::degerAraligi()
{
    // as many values on the side as the height gives room for: crowded labels are drawn as "..."
    for (QAbstractAxis* a : chart()->axes(Qt::Vertical))
        if (auto* y = qobject_cast<QValueAxis*>(a))
            y->setTickCount(std::clamp(height() / 45, 2, 5));
}

void TGrafik::resizeEvent(QResizeEvent* e)
{
    QChartView::resizeEvent(e);
    degerAraligi();
}

QImage TGrafik::resim() const
{
    // The chart is resized to the picture size only while it is drawn, then the on-screen size is
    // restored. A small view still exports at least 640 x 400.
    const QSize boyut(std::max(width(), 640), std::max(height(), 400));
    QImage img(boyut, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    const QSizeF eski = c->size();
    c->resize(boyut);
    c->scene()->render(&p, QRectF(QPointF(0, 0), boyut), QRectF(QPointF(0, 0), boyut));
    c->resize(eski);
    return img;
}

bool TGrafik::PngKaydet(const QString& dosya) const
{
    return resim().save(dosya, "PNG");
}

TGrafik::Veri AlanToplamlari(const liste::GridView& v, const QStringList& alanlar, const QStringList& basliklar)
{
    TGrafik::Veri out;
    for (int a = 0; a < alanlar.size(); ++a) {
        double s = 0;
        for (int r = 0; r < v.rowCount(); ++r)
            s += v.value(r, alanlar[a]).toDouble();
        // If a caption is missing, the field name is used. Fields {"A","B"} with captions {"0-30"}
        // give labels "0-30" and "B".
        out.append({basliklar.value(a, alanlar[a]), s});
    }
    return out;
}

TGrafik::Veri SatirDegerleri(const liste::GridView& v, const QString& etiket, const QString& deger,
                            std::function<QString(const QString&)> etiketCevir)
{
    TGrafik::Veri out;
    for (int r = 0; r < v.rowCount(); ++r) {
        QString e = v.value(r, etiket).toString();
        if (etiketCevir)
            e = etiketCevir(e);
        // Points follow row order. The optional etiketCevir rewrites only the label, never the
        // value.
        out.append({e, v.value(r, deger).toDouble()});
    }
    return out;
}

QAction* ExcelVeGrafikMenusuEkle(liste::Grid* grid, const QString& ad, TGrafik* grafik)
{
    return MenuyeEkle(grid, ad, QStringLiteral("Excel'e Aktar"), [grid, grafik] {
        const QString dosya = liste::SaveToExcel(grid);
        // The PNG is written only when the export returned a path. Its name swaps the extension,
        // so "/tmp/satis.xlsx" becomes "/tmp/satis.png".
        if (!dosya.isEmpty() && grafik) {
            const QFileInfo fi(dosya);
            grafik->PngKaydet(fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".png"));
        }
    });
}
