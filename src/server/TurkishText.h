#pragma once
// Letter folding behind af_EngChange: upper case, Turkish letters (and the þ/Ý/Ð forms the client's
// TrKarakterCevir produces) to plain Latin, other accents dropped. '%' and '_' pass unchanged,
// so a LIKE pattern folds the same way as the column it is matched against.
#include <QString>
#include <QStringView>

namespace server {

QString engChange(QStringView text);

} // namespace server
