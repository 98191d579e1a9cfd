#pragma once
// The date box of the report and list sheets: a calendar pop-up and "dd.MM.yyyy".
#include <QDate>
#include <QString>

class QBoxLayout;
class QDateEdit;
class QWidget;

namespace liste {

QDateEdit* TarihKutusu(QWidget* parent, const QString& ad, const QDate& tarih);
// The same with its caption before it (the caption's buddy), both added to `satir`.
QDateEdit* EtiketliTarihKutusu(QWidget* parent, QBoxLayout* satir, const QString& ad, const QString& baslik,
                               const QDate& tarih);

} // namespace liste
