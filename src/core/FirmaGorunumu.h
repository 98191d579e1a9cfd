#pragma once
// The firm layouts: per distributor (Properties.FCompanyBr, compared exactly, letter case included) a
// list of changes to the main window's grids, controls, menus, tabs, styles and picture templates,
// followed by the default finish for every firm but one. A firm without a layout gets only the
// default finish.
//
// The layouts are data: adding a firm is adding a row to the table in FirmaGorunumu.cpp.
#include <QString>
#include <QVariant>
#include <vector>

class AppContext;
class QWidget;
class TProgramUser;

enum class TDegisiklikTuru {
    Gorunur,      // bool: visible
    Baslik,       // text: caption (of a box: its label)
    AltBaslik,    // text: a grid column's alternate caption, the hint of its header
    Genislik,     // int: width in pixels
    Sira,         // int: position among the grid's columns / in its row of controls
    Alan,         // text: the grid column's data field
    Bicim,        // text: the grid column's display format
    Hizalama,     // int (Qt::Alignment): the grid column's alignment
    FontBoyutu,   // int: a grid style's font size
    Kalin,        // bool: a grid style's bold font
    ResimListesi, // text: a picture template's list ("imageKucuk" / "imageBuyuk")
    Calistir,     // none: triggers the named action (fills a list the layout shows)
};

// Whom a change is for.
enum class TKime {
    Herkes,
    Musteri,      // customer terminals (Plasiyermi not "E")
    PlasiyerOfis, // salesmen and office staff (Plasiyermi "E")
    Ofis,         // office staff only
    Yedek,        // users whose login carries the spare flag (ProgramUser.bYedek)
};

struct TFirmaDegisiklik {
    QString ad; // the object's name in the window
    TDegisiklikTuru tur;
    QVariant deger;
    TKime kime = TKime::Herkes;
};

struct TFirmaVaryanti {
    QString firma;
    std::vector<TFirmaDegisiklik> degisiklikler;
};

// The firm that keeps the design look (no default finish).
inline constexpr const char* VarsayilanBitisDisiFirma = "Varlen";

const std::vector<TFirmaVaryanti>& FirmaVaryantlari();
const std::vector<TFirmaDegisiklik>& VarsayilanBitis();
// The layout of a firm code (exact comparison); nullptr when it has none.
const TFirmaVaryanti* FirmaVaryanti(const QString& firma);

bool DegisiklikGecerli(const TFirmaDegisiklik& d, const TProgramUser& user);
// Applies one change when it is for this user; false when the window has no such object.
bool DegisiklikUygula(QWidget* anaPencere, const TFirmaDegisiklik& d, const TProgramUser& user);

// The layout of Properties.FCompanyBr, then the default finish unless the firm is the excepted one.
void FirmaGorunumu(AppContext& ctx, QWidget* anaPencere);
