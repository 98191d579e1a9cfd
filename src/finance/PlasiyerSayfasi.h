/*
 * Declares the page, derived from TCalismaSayfasi, whose constructor creates pgcPlasiyer and all
 * its tabs. Every tab and panel pointer is public and set once in that constructor. The panel
 * classes are only declared ahead, so their headers are needed only where the panels are used.
 */
#pragma once
// The salesman page: analyses, notices, collections and the customers online.
#include "core/CalismaSayfasi.h"

class QTabWidget;
class TOnlineMusteriSayfasi;
class TSiparisAnalizPaneli;
class TPrimPaneli;
class TMarkaAnalizPaneli;
class TIrsaliyePaneli;
class TTahsilatListesiPaneli;
class TTahsilatAnalizPaneli;
class TBolgeYaslandirmaPaneli;

class TPlasiyerSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TPlasiyerSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pgcPlasiyer;
    QWidget* tabPlasiyerSiparisAnaliz;
    QWidget* tabPlasiyerPrim;
    QWidget* tabPlsMarkaSatis;
    QWidget* tabBekleyenIrsaliye;
    QWidget* tabTahsilatListesi;
    QWidget* tabTahsilatAnaliz;
    QWidget* tabBolgeYaslandirma;
    // This tab and the two after it get no panel from the constructor.
    QWidget* tabAramaSorgulama;
    QWidget* tabPlasiyerBildirim;
    QWidget* tabTakipKontrol;
    QWidget* tabOnline;
    // It is built in the online tab's own layout rather than through SayfayaYerlestir.
    TOnlineMusteriSayfasi* pnlOnline;
    TSiparisAnalizPaneli* pnlSiparisAnaliz;
    TPrimPaneli* pnlPlasiyerPrim;
    TMarkaAnalizPaneli* pnlPlsMarkaAnaliz;
    TIrsaliyePaneli* pnlBekleyenIrsaliye;
    TTahsilatListesiPaneli* pnlTahsilatListesi;
    TTahsilatAnalizPaneli* pnlTahsilatAnaliz;
    TBolgeYaslandirmaPaneli* pnlBolgeYaslandirma;
};
