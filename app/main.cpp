#include "MainForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TFormADC FormADC;
    FormADC.show();
    return QApplication::exec();
}
