#pragma once
// Switching the main window's parts by their names. Rights, settings and firm layouts name what they
// change (`grdAramaViewBakiye`, `tabCariHareket`, `mmMuadilleriniGoster`, `tmrSiparisOnay` ...); the
// name is looked up in the window's object tree, which holds the widgets, the inner pages, the actions
// and menu entries, the grid columns, the timers and the named grid styles alike. A name the window
// does not have (its page comes later) is skipped: every setter answers false and changes nothing.
//
//   kontrol::Gorunur(anaPencere, "grdAramaViewBakiye", false);
//   kontrol::Baslik(anaPencere, "edtOrjinalKodu", "Orjinal Kodu");   // the label beside it
#include <QObject>
#include <QString>
#include <optional>

namespace kontrol {

// The object of that name anywhere below the root (the root itself included); nullptr when none.
QObject* Bul(const QObject* kok, const QString& ad);

template <typename T>
T* Bul(const QObject* kok, const QString& ad)
{
    return qobject_cast<T*>(Bul(kok, ad));
}

// Visibility. A page of a tab control shows or hides its tab; a box with a label (buddy) takes the
// label with it; an action, a menu entry, a grid column, a tool button, any widget its own.
bool Gorunur(const QObject* kok, const QString& ad, bool gorunur);
// As set (not whether it is on screen now); empty when there is no such object.
std::optional<bool> GorunurMu(const QObject* kok, const QString& ad);

bool Etkin(const QObject* kok, const QString& ad, bool etkin);
std::optional<bool> EtkinMi(const QObject* kok, const QString& ad);

// Caption: button, label, group, action, grid column, the tab of a page. A box (edit, combo) has no
// caption of its own: its labels (buddies) take it, else an edit shows it as its placeholder.
bool Baslik(const QObject* kok, const QString& ad, const QString& baslik);
std::optional<QString> BaslikOku(const QObject* kok, const QString& ad);

// A grid column's alternate caption: the hint its header shows under the mouse.
bool AlternatifBaslik(const QObject* kok, const QString& ad, const QString& baslik);
std::optional<QString> AlternatifBaslikOku(const QObject* kok, const QString& ad);

// Width in pixels: a grid column's width, a widget's fixed width.
bool Genislik(const QObject* kok, const QString& ad, int genislik);
std::optional<int> GenislikOku(const QObject* kok, const QString& ad);

// Position: a grid column's place among its view's columns, a widget's place in its box layout.
bool Sira(const QObject* kok, const QString& ad, int sira);

// Grid columns only: the data field, the display format, the alignment.
bool Alan(const QObject* kok, const QString& ad, const QString& alan);
bool Bicim(const QObject* kok, const QString& ad, const QString& bicim);
bool Hizalama(const QObject* kok, const QString& ad, Qt::Alignment hizalama);

// Actions: triggered (a list a layout fills, a view it switches).
bool Calistir(const QObject* kok, const QString& ad);

// Timers: started (with their interval) or stopped.
bool Zamanlayici(const QObject* kok, const QString& ad, bool calissin, int aralikMs = -1);

} // namespace kontrol
