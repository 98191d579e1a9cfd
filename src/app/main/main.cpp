#include "app/ListeApplication.h"
#include "app/ProgramGirisi.h"

int main(int argc, char** argv)
{
    TListeApplication app(argc, argv);
    return ProgramGirisi(app);
}
