/*
 * Starts the Qt event loop once the app object has initialised; failed initialisation returns
 * EXIT_FAILURE, and closing the last window does not quit.
 */
#include "app/CTessalyApp.h"
#include "services/Product.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    QApplication::setQuitOnLastWindowClosed(false);

    CTessalyApp app;
    QObject::connect(&app, &CTessalyApp::exited, [] { QApplication::exit(EXIT_SUCCESS); });
    return app.InitInstance() ? QApplication::exec() : EXIT_FAILURE;
}
