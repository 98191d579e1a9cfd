/*
 * setValue stores the number and redraws the text in the current format. setBicim reformats the
 * stored value, so the value and the format can be set in either order.
 */
#include "basket/TutarKutusu.h"

#include "core/util/Format.h"

TTutarKutusu::TTutarKutusu(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignRight);
    setMinimumWidth(110);
    setValue(0);
}

void TTutarKutusu::setValue(double v)
{
    value_ = v;
    setText(liste::format::FormatFloat(bicim_, v));
}

void TTutarKutusu::setBicim(const QString& bicim)
{
    bicim_ = bicim;
    setValue(value_);
}
