#pragma once
// The dialogs' pictures, drawn here rather than taken from any image set.
#include <QPixmap>

namespace util {

enum class DialogResmi { Olumlu, Dikkat, Uyari, Sorgu, Kopyala };
QPixmap dialogResmi(DialogResmi kind, int size);

} // namespace util
