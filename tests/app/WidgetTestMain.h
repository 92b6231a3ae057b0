// SPDX-License-Identifier: MIT
// The main() of every widget test. The tests run inside the program's own
// application class with its resources loaded, so an exception that escapes
// a handler is caught the way it is in the running program.
#pragma once

#include <QTest>

#include "qt/Resources.h"
#include "qt/GuardedQApplication.h"

#define DIZI_WIDGET_TEST_MAIN(TestClass)                 \
    int main(int argc, char* argv[]) {                    \
        GuardedQApplication qt(argc, argv);               \
        qt.setAttribute(Qt::AA_Use96Dpi, true);           \
        LoadProgramResources();                           \
        TestClass test;                                   \
        return QTest::qExec(&test, argc, argv);           \
    }
