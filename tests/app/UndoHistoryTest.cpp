// SPDX-License-Identifier: MIT
// A field's undo history is bounded: the keystrokes of one step are kept as
// one change, and only the last EditText::kUndoSteps steps are kept, so a
// long session of typing, pasting and retyping keeps its memory flat.
// Memory is the C library's count of bytes in use, which nothing else in
// this test allocates from while the edits run.
#include <QTest>
#include <functional>
#include <malloc.h>

#include "qt/EditText.h"

namespace {
using Edit = std::function<void(EditText&, int)>;

std::size_t BytesInUse() { return mallinfo2().uordblks; }
}  // namespace

Q_DECLARE_METATYPE(Edit)

class UndoHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void memoryStaysFlat_data();
    void memoryStaysFlat();
    void oldestStepsAreForgotten();
};

void UndoHistoryTest::memoryStaysFlat_data() {
    QTest::addColumn<Edit>("edit");  // the i-th edit of a long session

    QTest::newRow("typing and Backspace in one step") << Edit([](EditText& text, int i) {
        if (i % 2 == 0) {
            text.Insert(QStringLiteral("7"), true);
        } else {
            text.Backspace();
        }
    });
    QTest::newRow("typing a long number") << Edit([](EditText& text, int i) {
        if (i % 20 == 19) text.SelectAll();  // as Tab or Enter leave the field
        text.Insert(QString::number(i % 10), true);
    });
    QTest::newRow("retyping the whole text") << Edit([](EditText& text, int i) {
        text.SelectAll();
        text.Insert(QString::number(i % 10), true);
    });
    QTest::newRow("pasting") << Edit([](EditText& text, int i) {
        text.SelectAll();
        text.Insert(QStringLiteral("1234,5") + QString::number(i % 10), false);
    });
    QTest::newRow("undo and retype") << Edit([](EditText& text, int i) {
        text.Insert(QString::number(i % 10), true);
        if (i % 3 == 2) text.Undo();
    });
}

void UndoHistoryTest::memoryStaysFlat() {
    QFETCH(Edit, edit);
    if (mallinfo2().uordblks == 0) QSKIP("the C library's allocation counts are not available (sanitizer build)");

    EditText text;
    int i = 0;
    // Long enough for the history to reach its bound.
    for (; i < 2000; ++i) edit(text, i);
    const std::size_t settled = BytesInUse();
    for (; i < 40000; ++i) edit(text, i);
    const std::size_t after = BytesInUse();

    // A few hundred bytes of slack for the texts' own capacities; an unbounded
    // history would hold megabytes here.
    const auto grown = static_cast<long long>(after) - static_cast<long long>(settled);
    QVERIFY2(grown < 4096, qPrintable(QStringLiteral("grew by %1 bytes over 38000 edits").arg(grown)));
    QVERIFY(text.CanUndo());
}

// Step i replaces the whole text by the number i: undoing every step kept
// leads back to the number of the oldest one kept, and no further.
void UndoHistoryTest::oldestStepsAreForgotten() {
    EditText text;
    constexpr int kSteps = 1000;
    for (int i = 1; i <= kSteps; ++i) {
        text.SelectAll();
        text.Insert(QString::number(i), true);
    }
    std::size_t undone = 0;
    while (text.Undo()) ++undone;
    QCOMPARE(undone, EditText::kUndoSteps);
    QCOMPARE(text.Text(), QString::number(kSteps - static_cast<int>(EditText::kUndoSteps)));

    // Redo still leads all the way forward again.
    while (text.Redo()) {
    }
    QCOMPARE(text.Text(), QString::number(kSteps));
}

QTEST_APPLESS_MAIN(UndoHistoryTest)
#include "UndoHistoryTest.moc"
