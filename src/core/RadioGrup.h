#pragma once
// A group of radio buttons with a value and a tag per item and one selected item, for the choices the
// settings fill (the shipping place `rdoSevkiyatYeri`).
#include <QGroupBox>
#include <QVariant>

class QButtonGroup;
class QRadioButton;

class TRadioGrup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGrup(const QString& baslik, QWidget* parent = nullptr);

    void Temizle();
    int Ekle(const QString& baslik, const QString& deger, int tag); // the new item's index
    int count() const { return int(items_.size()); }

    int itemIndex() const; // -1 when none is selected
    void setItemIndex(int index);

    QString caption(int index) const;
    QString value(int index) const;
    int tag(int index) const;
    QRadioButton* button(int index) const;

Q_SIGNALS:
    void secimDegisti(int index);

private:
    struct Item {
        QString deger;
        int tag = 0;
        QRadioButton* button = nullptr;
    };
    std::vector<Item> items_;
    QButtonGroup* group_;
};
