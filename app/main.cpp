#include "MainForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TFormADC FormADC;
    // Every window of the program, message boxes too, shows the window's icon.
    QApplication::setWindowIcon(FormADC.windowIcon());
    FormADC.show();
    return QApplication::exec();
}
