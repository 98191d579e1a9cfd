#pragma once
// The open-basket lookups of salesmen and staff: customers who have something in the basket, of
// this salesman (Ctrl+M), of every salesman (Ctrl+N, office staff only) and of every customer the
// salesman may see (Ctrl+B). The chosen customer becomes the current one.
class AppContext;
class QWidget;

void ackSepetSecimExecute(AppContext& ctx, QWidget* anaPencere);
void ackTumSepetSecimExecute(AppContext& ctx, QWidget* anaPencere);
void ackMusteriSepetSecimExecute(AppContext& ctx, QWidget* anaPencere);
