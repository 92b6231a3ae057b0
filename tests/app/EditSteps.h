// SPDX-License-Identifier: MIT
// Steps that drive an input field, written as text so that a table of cases
// stays readable and the same steps can run on a TEdit and on Qt's line edit.
#pragma once

#include <QStringList>
#include <QTest>

// Applies the steps in order, alike to either kind of field. Each is
// "name:argument": text, caret, select (start,length), keys (typed
// characters), key (Left, Right, Home, End, Backspace, with a leading "+"
// for Shift), undo, redo.
template <typename Field>
void Apply(Field* field, const QStringList& steps) {
    for (const QString& step : steps) {
        const QString name = step.section(QLatin1Char(':'), 0, 0);
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (name == QLatin1String("text")) {
            field->setText(argument);
        } else if (name == QLatin1String("caret")) {
            field->setCursorPosition(argument.toInt());
        } else if (name == QLatin1String("select")) {
            field->setSelection(argument.section(QLatin1Char(','), 0, 0).toInt(),
                                argument.section(QLatin1Char(','), 1).toInt());
        } else if (name == QLatin1String("keys")) {
            QTest::keyClicks(field, argument);
        } else if (name == QLatin1String("key")) {
            const bool shift = argument.startsWith(QLatin1Char('+'));
            const QString keyName = shift ? argument.mid(1) : argument;
            const Qt::Key key = keyName == QLatin1String("Left")    ? Qt::Key_Left
                                : keyName == QLatin1String("Right") ? Qt::Key_Right
                                : keyName == QLatin1String("Home")  ? Qt::Key_Home
                                : keyName == QLatin1String("End")   ? Qt::Key_End
                                                                    : Qt::Key_Backspace;
            QTest::keyClick(field, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (name == QLatin1String("undo")) {
            field->undo();
        } else if (name == QLatin1String("redo")) {
            field->redo();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}
