#pragma once
// The main window's side of the orders and sales-support pages and of the pages placed inside other
// pages (ListeMainSiparis.cpp): called once while the window is built.
class TfrmListeMain;

void SiparisSayfalariniBagla(TfrmListeMain& w);
