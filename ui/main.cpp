// Virelda: the main window, shown without a level; New game loads one.

#include "Application.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    virelda::prepareApplication(application);
    const auto window = virelda::openMainWindow();
    return QApplication::exec();
}
