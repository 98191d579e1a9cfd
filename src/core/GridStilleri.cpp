/*
 * Keeps one style repository per window: TStilDeposu owns one TGridStili per name in StilAdlari
 * and one TResimSablonu per name in SablonAdlari as direct children, and finds them again by
 * objectName. Every setter emits degisti only when its value really changes. GridaBagla connects
 * that signal of four styles to a rebuild of the view's GridStyle from the style the view had when
 * it was bound. A picture template remembers its bound columns and applies its icon size to each
 * live one when its list changes.
 */
#include "core/GridStilleri.h"

#include "core/Properties.h"

#include <QHash>
#include <QWidget>

TGridStili::TGridStili(const QString& ad, QObject* parent) : QObject(parent)
{
    setObjectName(ad);
}

void TGridStili::setRenk(const QColor& renk)
{
    // An equal value returns early, so no degisti is emitted and bound grids are not rebuilt for
    // nothing; the other setters follow the same rule.
    if (renk_ == renk)
        return;
    renk_ = renk;
    Q_EMIT degisti();
}

void TGridStili::setYaziRengi(const QColor& renk)
{
    if (yaziRengi_ == renk)
        return;
    yaziRengi_ = renk;
    Q_EMIT degisti();
}

void TGridStili::setFontBoyutu(int boyut)
{
    if (fontBoyutu_ == boyut)
        return;
    fontBoyutu_ = boyut;
    Q_EMIT degisti();
}

void TGridStili::setKalin(bool kalin)
{
    if (kalin_ == kalin)
        return;
    kalin_ = kalin;
    Q_EMIT degisti();
}

liste::GridCellStyle TGridStili::hucreStili() const
{
    liste::GridCellStyle s;
    s.background = renk_;
    s.text = yaziRengi_;
    // Bold is set only when true, so a style that is not bold leaves s.bold at the GridCellStyle
    // default instead of forcing false.
    if (kalin_)
        s.bold = true;
    return s;
}

// ---------------------------------------------------------------------------------------------

TResimSablonu::TResimSablonu(const QString& ad, QObject* parent) : QObject(parent)
{
    setObjectName(ad);
}

void TResimSablonu::setListe(const QString& liste)
{
    // Anything other than exactly "imageBuyuk" becomes "imageKucuk", so "imagebuyuk" or "" both
    // mean the small list. The check runs on the normalised value, so an unknown name sent twice
    // emits only once.
    const QString yeni = liste == QLatin1String(Buyuk) ? liste : QString::fromLatin1(Kucuk);
    if (yeni == liste_)
        return;
    liste_ = yeni;
    // Columns that have since been destroyed are null here and are skipped; they are dropped only
    // on the next baglan.
    for (const QPointer<liste::GridColumn>& k : std::as_const(kolonlar_)) {
        if (k)
            uygula(k);
    }
    Q_EMIT degisti();
}

liste::IconSize TResimSablonu::boyut() const
{
    return liste_ == QLatin1String(Buyuk) ? liste::IconSize::Large : liste::IconSize::Small;
}

void TResimSablonu::baglan(liste::GridColumn* kolon)
{
    if (!kolon)
        return;
    // Dead columns are pruned before adding, and the contains check keeps a column listed once
    // however often baglan is called.
    kolonlar_.removeAll(nullptr);
    if (!kolonlar_.contains(kolon))
        kolonlar_ << kolon;
    uygula(kolon);
}

void TResimSablonu::uygula(liste::GridColumn* kolon) const
{
    // A column without an icon map is left untouched.
    liste::GridIconMapPtr map = kolon->iconMap();
    if (!map)
        return;
    map->setSize(boyut());
    // A column showing stored pictures (the catalogue view) keeps its kind.
    if (kolon->kind() == liste::GridColumnKind::Icon)
        kolon->setIconMap(map); // the view measures its rows again
    if (kolon->view())
        kolon->view()->viewport()->update();
}

// ---------------------------------------------------------------------------------------------

const QStringList& TStilDeposu::StilAdlari()
{
    static const QStringList adlar{QStringLiteral("IlkSatir"),      QStringLiteral("IkinciSatir"),
                                   QStringLiteral("MaliyetSatiri"), QStringLiteral("GridSecim"),
                                   QStringLiteral("StyleHeader"),   QStringLiteral("StyleKampanya"),
                                   QStringLiteral("StyleRenk1"),    QStringLiteral("StyleRenk2"),
                                   QStringLiteral("StyleRenk3")};
    return adlar;
}

const QStringList& TStilDeposu::SablonAdlari()
{
    static const QStringList adlar{QStringLiteral("imgKampanya"),    QStringLiteral("imgMuadil"),
                                   QStringLiteral("imgSipairsBakiyeKarar"), QStringLiteral("imgTamamlayici"),
                                   QStringLiteral("imgVarYok"),      QStringLiteral("imgGorunum2")};
    return adlar;
}

QColor TStilDeposu::TasarimRengi(const QString& stilAdi)
{
    // The colour classes of the result rows before the server says otherwise.
    static const QHash<QString, QColor> renkler{
        {QStringLiteral("StyleRenk1"), QColor(255, 255, 170)},
        {QStringLiteral("StyleRenk2"), QColor(198, 226, 255)},
        {QStringLiteral("StyleRenk3"), QColor(255, 204, 204)},
        {QStringLiteral("StyleKampanya"), QColor(255, 255, 255)},
    };
    // A name without an entry gives an invalid QColor, which means "leave the grid's own colour".
    // For example, IlkSatir starts invalid.
    return renkler.value(stilAdi);
}

TStilDeposu::TStilDeposu(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(Ad));
    for (const QString& ad : StilAdlari()) {
        auto* s = new TGridStili(ad, this);
        // Only the four colour classes get a valid starting colour; the other styles stay invalid
        // until AyarlardanUygula.
        s->setRenk(TasarimRengi(ad));
    }
    // stil cannot return null here, because the loop above has just created this name.
    stil(QStringLiteral("StyleKampanya"))->setKalin(true);
    for (const QString& ad : SablonAdlari())
        new TResimSablonu(ad, this);
}

TStilDeposu* TStilDeposu::Al(QWidget* herhangi)
{
    if (!herhangi)
        return nullptr;
    QWidget* pencere = herhangi->window();
    // Searched only among direct children under the fixed name Ad. The new repository is parented
    // to the top-level window, so it lives and dies with that window.
    if (auto* d = pencere->findChild<TStilDeposu*>(QString::fromLatin1(Ad), Qt::FindDirectChildrenOnly))
        return d;
    return new TStilDeposu(pencere);
}

TGridStili* TStilDeposu::stil(const QString& ad) const
{
    return findChild<TGridStili*>(ad, Qt::FindDirectChildrenOnly);
}

TResimSablonu* TStilDeposu::sablon(const QString& ad) const
{
    return findChild<TResimSablonu*>(ad, Qt::FindDirectChildrenOnly);
}

void TStilDeposu::AyarlardanUygula(const TProperties& p)
{
    // Overwrites six styles from the settings and emits for each change, so bound grids restyle at
    // once; StyleRenk1..3 keep their design colours.
    stil(QStringLiteral("StyleHeader"))->setYaziRengi(p.FP_HeaderTextColor);
    stil(QStringLiteral("IlkSatir"))->setRenk(p.FP_GridFirstColor);
    stil(QStringLiteral("IkinciSatir"))->setRenk(p.FP_GridNextColor);
    stil(QStringLiteral("MaliyetSatiri"))->setRenk(p.FP_GridCostCoulmn);
    stil(QStringLiteral("StyleKampanya"))->setRenk(p.FP_GridKmpColor);
    TGridStili* secim = stil(QStringLiteral("GridSecim"));
    secim->setRenk(p.FP_GridActiveColor);
    secim->setYaziRengi(p.FP_GridActiveTextColor);
}

liste::GridStyle TStilDeposu::gridStyle(liste::GridStyle temel) const
{
    const TGridStili* ilk = stil(QStringLiteral("IlkSatir"));
    const TGridStili* ikinci = stil(QStringLiteral("IkinciSatir"));
    const TGridStili* secim = stil(QStringLiteral("GridSecim"));
    const TGridStili* baslik = stil(QStringLiteral("StyleHeader"));
    // A valid style value replaces temel's; an invalid one keeps temel's. For example, an invalid
    // IlkSatir colour leaves temel.firstRow as it was.
    if (ilk->renk().isValid())
        temel.firstRow = ilk->renk();
    if (ikinci->renk().isValid())
        temel.nextRow = ikinci->renk();
    // The body text colour comes from IlkSatir alone; IkinciSatir's text colour is not read.
    if (ilk->yaziRengi().isValid())
        temel.text = ilk->yaziRengi();
    if (secim->renk().isValid())
        temel.selection = secim->renk();
    if (secim->yaziRengi().isValid())
        temel.selectionText = secim->yaziRengi();
    if (baslik->yaziRengi().isValid())
        temel.headerText = baslik->yaziRengi();
    // The rows share one font: the first row's.
    temel.fontPointSize = ilk->fontBoyutu();
    temel.bold = ilk->kalin();
    return temel;
}

void TStilDeposu::GridaBagla(liste::GridView* view)
{
    if (!view)
        return;
    const QPointer<liste::GridView> v(view);
    // The base is captured once, so every rebuild starts from the view's original style. Without
    // this, a style colour that becomes invalid again could not bring back the view's own colour.
    const liste::GridStyle temel = view->gridStyle();
    // The QPointer skips a destroyed view; because the view is also the connection's context, Qt
    // drops the connections when it dies.
    auto uygula = [this, v, temel] {
        if (v)
            v->setGridStyle(gridStyle(temel));
    };
    // Only these four styles restyle the view; changes to the others do not.
    for (const QString& ad : {QStringLiteral("IlkSatir"), QStringLiteral("IkinciSatir"), QStringLiteral("GridSecim"),
                              QStringLiteral("StyleHeader")})
        connect(stil(ad), &TGridStili::degisti, view, uygula);
    // Applied once now, so the view matches the current styles before any change arrives.
    uygula();
}
