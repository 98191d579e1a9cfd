#pragma once
// A read-only amount box of the basket's totals: holds the value and shows it in the totals'
// format (",0.00;-,0.00") or another one given.
#include <QLineEdit>

class TTutarKutusu : public QLineEdit {
    Q_OBJECT
public:
    explicit TTutarKutusu(const QString& name, QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double v);
    static QString Bicim() { return QStringLiteral(",0.00;-,0.00"); }
    void setBicim(const QString& bicim);

private:
    double value_ = 0;
    QString bicim_ = Bicim();
};
