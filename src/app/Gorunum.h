#pragma once
// The look of the main window from the settings colours, on one of the two skins.
#include <QString>

class TProperties;

// "Caramel" (warm, light) or "Black" (dark); any other name gets "Caramel".
QString SkinAdi(const QString& name);
// The style sheet of the main window: skin base, tool bars, buttons, name bar and the focused
// editor, in the settings colours.
QString GorunumStilSayfasi(const TProperties& p);
