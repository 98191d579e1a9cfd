#include "app/ListeApplication.h"
#include "app/ProgramGirisi.h"
#include "platform/SystemBrowser.h"

int main(int argc, char** argv)
{
    liste::prepareEmbeddedBrowserProcess();
    TListeApplication app(argc, argv);
    return ProgramGirisi(app);
}
