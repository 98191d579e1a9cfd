// Every test executable runs inside one QApplication on the offscreen platform.
#include "platform/BolgeAyari.h"
#include "platform/SystemBrowser.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Cached templates (the seeded reference database) live in the build folder.
    if (qEnvironmentVariableIsEmpty("LISTE_TEST_DATA"))
        qputenv("LISTE_TEST_DATA", LISTE_TEST_DATA_DIR);
    liste::prepareEmbeddedBrowserProcess();
    liste::TurkceBolgeAyariniKur();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
