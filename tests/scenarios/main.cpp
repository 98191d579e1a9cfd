// The program's own application object, so errors escaping event handlers reach the hook as
// they do in the program.
#include "app/ListeApplication.h"
#include "platform/BolgeAyari.h"
#include "platform/SystemBrowser.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    liste::prepareEmbeddedBrowserProcess(); // the main window holds embedded pages
    liste::TurkceBolgeAyariniKur();
    TListeApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
