#pragma once
// The named grid styles and picture templates of the main window, shared by every grid that uses
// them: the row styles `IlkSatir`, `IkinciSatir`, `MaliyetSatiri`, the selection `GridSecim`, the header
// `StyleHeader`, the campaign style `StyleKampanya`, the colour classes `StyleRenk1`..`StyleRenk3`, and
// the picture templates of the status columns (`imgKampanya`, `imgMuadil`, `imgSipairsBakiyeKarar`,
// `imgTamamlayici`, `imgVarYok`) and of the catalogue picture (`imgGorunum2`).
//
// They live in one repository object (`StilDeposu`) under the window and carry their names, so the
// settings and the firm layouts change them by name like any control; a grid takes them with
// GridaBagla and follows every later change.
//
//   TStilDeposu* depo = TStilDeposu::Al(this);           // made on first use, on this->window()
//   depo->GridaBagla(grdAramaView);                      // first/next row, selection, header
//   row style: depo->stil("StyleRenk1")->hucreStili()
#include "ui/Grid.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class TProperties;

class TGridStili : public QObject {
    Q_OBJECT
public:
    TGridStili(const QString& ad, QObject* parent);

    // Invalid colour: the grid's own (the style leaves it alone).
    QColor renk() const { return renk_; }
    void setRenk(const QColor& renk);
    QColor yaziRengi() const { return yaziRengi_; }
    void setYaziRengi(const QColor& renk);
    // Point size of the font; 0 keeps the grid's.
    int fontBoyutu() const { return fontBoyutu_; }
    void setFontBoyutu(int boyut);
    bool kalin() const { return kalin_; }
    void setKalin(bool kalin);

    // As the colours of one row or cell (what row-style callbacks return).
    liste::GridCellStyle hucreStili() const;

Q_SIGNALS:
    void degisti();

private:
    QColor renk_, yaziRengi_;
    int fontBoyutu_ = 0;
    bool kalin_ = false;
};

// Which picture list the icon columns of one template draw from: the small one `imageKucuk` or the
// large one `imageBuyuk`.
class TResimSablonu : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Kucuk = "imageKucuk";
    static constexpr const char* Buyuk = "imageBuyuk";

    TResimSablonu(const QString& ad, QObject* parent);

    QString liste() const { return liste_; }
    void setListe(const QString& liste); // Kucuk or Buyuk; anything else counts as Kucuk
    liste::IconSize boyut() const;

    // The column draws its icons at this template's size from now on.
    void baglan(liste::GridColumn* kolon);

Q_SIGNALS:
    void degisti();

private:
    void uygula(liste::GridColumn* kolon) const;
    QString liste_ = QString::fromLatin1(Kucuk);
    QList<QPointer<liste::GridColumn>> kolonlar_;
};

class TStilDeposu : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Ad = "StilDeposu";
    static const QStringList& StilAdlari();
    static const QStringList& SablonAdlari();

    // The repository of the widget's window, made on first use with every style and template at its
    // design value.
    static TStilDeposu* Al(QWidget* herhangi);

    TGridStili* stil(const QString& ad) const;       // nullptr for a name outside StilAdlari
    TResimSablonu* sablon(const QString& ad) const;  // nullptr for a name outside SablonAdlari

    // The design colours of the settings (FP_ values) into the styles.
    void AyarlardanUygula(const TProperties& p);

    // The view takes first/next row, selection and header from the styles and follows their changes.
    void GridaBagla(liste::GridView* view);
    liste::GridStyle gridStyle(liste::GridStyle temel = {}) const;

    // The design colour of a colour class, the one the style has before the settings are read.
    static QColor TasarimRengi(const QString& stilAdi);

private:
    explicit TStilDeposu(QObject* parent);
};
