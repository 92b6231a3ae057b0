// SPDX-License-Identifier: MIT
// The second floor for start-up time and memory: a Qt 6 window of the main
// window's size with one label. Drawing a text makes Qt load fontconfig's
// configuration and the fonts, which the empty window never needs; our
// window pays that too, so this is the floor for any window that shows text.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication qt(argc, argv);
    QLabel window(QStringLiteral("Dizidozivuzude"));
    window.resize(415, 198);  // the main window's fixed size
    window.show();
    return qt.exec();
}
