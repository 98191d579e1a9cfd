#pragma once
// Starts the remote-support program. Its path is a setting ("Destek"/"UzaktanYardim" of
// Ayarlar.ini); a relative path is taken from the program folder.
#include <QString>

class AppContext;

namespace login {

QString UzaktanYardimProgrami(AppContext& ctx);
// Starts it detached; when it is missing or does not start, tells the user and returns false.
bool UzaktanYardimBaslat(AppContext& ctx);

} // namespace login
