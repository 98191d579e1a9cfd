#pragma once
// A chart beside a grid: it is drawn from the grid's rows and redrawn whenever they change (a new
// customer, a new period, rows reloaded), as bars, a line or a pie. Saved as a PNG picture with
// the grid's spreadsheet export.
#include <QChartView>
#include <QList>
#include <QPair>

#include <functional>

namespace liste {
class Grid;
class GridView;
}
class QAction;

class TGrafik : public QChartView {
    Q_OBJECT
public:
    using Veri = QList<QPair<QString, double>>; // label, value in order
    enum Tur { Cubuk, Cizgi, Pasta };

    TGrafik(const QString& ad, const QString& baslik, Tur tur, liste::GridView* view,
            std::function<Veri(const liste::GridView&)> hesap, QWidget* parent = nullptr);

    void Yenile();
    const Veri& veri() const { return veri_; }
    // The chart as a picture (its current size, at least 640 x 400).
    QImage resim() const;
    bool PngKaydet(const QString& dosya) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void degerAraligi(); // the value axis' ticks for the current height
    Tur tur_;
    QString baslik_;
    liste::GridView* view_;
    std::function<Veri(const liste::GridView&)> hesap_;
    Veri veri_;
};

// Sums of the fields over the grid's rows, labelled by the captions: the buckets of an aging list.
TGrafik::Veri AlanToplamlari(const liste::GridView& v, const QStringList& alanlar, const QStringList& basliklar);
// One point per row: label field and value field.
TGrafik::Veri SatirDegerleri(const liste::GridView& v, const QString& etiket, const QString& deger,
                            std::function<QString(const QString&)> etiketCevir = {});

// The grid's "Excel'e Aktar" entry that also writes the chart beside the spreadsheet (same name, ".png").
QAction* ExcelVeGrafikMenusuEkle(liste::Grid* grid, const QString& ad, TGrafik* grafik);
