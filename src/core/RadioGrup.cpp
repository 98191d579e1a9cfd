/*
 * A group box whose radio buttons sit in an exclusive QButtonGroup. Each button's id there equals
 * its index in items_, so checkedId maps straight to an item. Accessors return empty text, 0 or
 * nullptr for an index out of range.
 */
#include "core/RadioGrup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGrup::TRadioGrup(const QString& baslik, QWidget* parent) : QGroupBox(baslik, parent)
{
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    new QVBoxLayout(this);
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGrup::secimDegisti);
}

void TRadioGrup::Temizle()
{
    for (Item& i : items_) {
        group_->removeButton(i.button);
        // Ids restart at 0 on the next Ekle, because the new index is taken from items_.size().
        delete i.button;
    }
    items_.clear();
}

int TRadioGrup::Ekle(const QString& baslik, const QString& deger, int tag)
{
    auto* b = new QRadioButton(baslik, this);
    const int index = int(items_.size());
    // For example, group "rdoSevkiyatYeri" names its third button "rdoSevkiyatYeri2".
    b->setObjectName(objectName() + QString::number(index));
    group_->addButton(b, index);
    layout()->addWidget(b);
    items_.push_back({deger, tag, b});
    return index;
}

int TRadioGrup::itemIndex() const
{
    return group_->checkedId();
}

void TRadioGrup::setItemIndex(int index)
{
    // An out-of-range index clears the selection without a signal. An exclusive group will not
    // uncheck its checked button, so exclusivity is lifted for that one step.
    if (index < 0 || index >= count()) {
        if (QAbstractButton* b = group_->checkedButton()) {
            group_->setExclusive(false);
            b->setChecked(false);
            group_->setExclusive(true);
        }
        return;
    }
    items_[size_t(index)].button->setChecked(true);
    // idClicked fires only on clicks, so a selection made in code emits here, even when the item
    // was already selected.
    Q_EMIT secimDegisti(index);
}

QString TRadioGrup::caption(int index) const
{
    return index >= 0 && index < count() ? items_[size_t(index)].button->text() : QString();
}

QString TRadioGrup::value(int index) const
{
    return index >= 0 && index < count() ? items_[size_t(index)].deger : QString();
}

int TRadioGrup::tag(int index) const
{
    return index >= 0 && index < count() ? items_[size_t(index)].tag : 0;
}

QRadioButton* TRadioGrup::button(int index) const
{
    return index >= 0 && index < count() ? items_[size_t(index)].button : nullptr;
}
