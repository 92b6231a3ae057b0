// SPDX-License-Identifier: MIT
// The floor for start-up time and memory: an empty Qt 6 window of the main
// window's size, shown and nothing else. Whatever our program needs beyond
// this is its own cost; everything below it is Qt's and the system's.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication qt(argc, argv);
    QWidget window;
    window.resize(415, 198);  // the main window's fixed size
    window.show();
    return qt.exec();
}
