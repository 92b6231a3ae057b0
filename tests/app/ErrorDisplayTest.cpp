// SPDX-License-Identifier: MIT
// The error display: a recalculation error is shown once, with the title as
// caption and the message after the full-stop rule, and the program carries
// on with the field's text, focus and caret as they were.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <memory>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "calc/Errors.h"
#include "qt/ErrorBox.h"

namespace {
const QString kTitle = QStringLiteral("Dizidozivuzude");
const QString kTwoCommasMessage = QStringLiteral("'1,5,' ist kein gültiger Gleitkommawert.");

// What the test saw of the real error box while it was open.
struct SeenBox {
    bool found = false;
    bool modal = false;
    QString caption;
    QStringList texts;  // of every label in the box
    QImage icon;
    int buttonCount = 0;
    bool onlyOk = false;
};

QDialog* OpenDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// Waits for the box that the next key opens, records it and presses its OK
// button. Closes it by force if its button is missing, so that a broken box
// fails the test instead of hanging it. Polling stops when the returned timer
// goes out of scope.
std::unique_ptr<QTimer> ExamineAndCloseNextBox(SeenBox& seen) {
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(20);
    QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [timer = poll.get(), &seen] {
        QDialog* box = OpenDialog();
        if (box == nullptr) return;
        timer->stop();
        seen.found = true;
        seen.modal = box->isModal() && QApplication::activeModalWidget() == box;
        seen.caption = box->windowTitle();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) seen.texts << label->text();
            if (!label->pixmap().isNull()) seen.icon = label->pixmap().toImage();
        }
        const QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
        seen.buttonCount = static_cast<int>(buttons.size());
        const auto* buttonBox = box->findChild<QDialogButtonBox*>();
        seen.onlyOk = buttonBox != nullptr && buttonBox->standardButtons() == QDialogButtonBox::Ok;
        if (buttonBox != nullptr && buttonBox->button(QDialogButtonBox::Ok) != nullptr) {
            QTest::mouseClick(buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }
        if (box->isVisible()) box->reject();
    });
    poll->start();
    return poll;
}

// Controls of the window that have a platform window of their own. None
// should: Qt's Wayland platform does not show what such a control repaints.
QStringList NativeControls(const QWidget& window) {
    QStringList names;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isWindow() && (control->testAttribute(Qt::WA_NativeWindow) || control->internalWinId() != 0)) {
            names << NameOf(control);
        }
    }
    return names;
}

QImage StandardIcon(QStyle::StandardPixmap which, QSize size) {
    return QApplication::style()->standardIcon(which).pixmap(size).toImage();
}
}  // namespace

class ErrorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void twoCommasAreReportedAndBackspaceRecovers();
    void realErrorBoxGivesTheFocusBack();
    void longMessageReadsFromTheKeyboard();
    void fullStopRule_data();
    void fullStopRule();
    void guardedHandlerEndsAMouseCapture();

private:
    std::unique_ptr<WindowFixture> window_;
};

void ErrorDisplayTest::cleanup() { window_.reset(); }

// Purchase price 100; 1, comma, 5, comma typed as shares held.
void ErrorDisplayTest::twoCommasAreReportedAndBackspaceRecovers() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
    TForm_Tarvanel& form = window_->form();
    form.Edit_BestandKaufkurs->setFocus(Qt::TabFocusReason);
    window_->Type(QStringLiteral("100"));
    form.Edit_BestandStueck->setFocus(Qt::TabFocusReason);

    window_->Type(QStringLiteral("1,5"));
    QCOMPARE(form.Label_BestandAkteinwert->text(), QStringLiteral("150"));
    QVERIFY(window_->errors.isEmpty());

    window_->Type(QStringLiteral(","));
    QCOMPARE(window_->errors.size(), 1);
    QCOMPARE(window_->errors[0].caption, kTitle);
    QCOMPARE(window_->errors[0].message, kTwoCommasMessage);
    QCOMPARE(window_->ResultCaptions(), QStringList(9, QString()));
    QCOMPARE(form.Edit_BestandStueck->text(), QStringLiteral("1,5,"));
    QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(form.Edit_BestandStueck));
    QVERIFY(form.isVisible());

    window_->Press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QCOMPARE(form.Edit_BestandStueck->text(), QStringLiteral("1,5"));
    QCOMPARE(form.Label_BestandAkteinwert->text(), QStringLiteral("150"));
    QCOMPARE(window_->errors.size(), 1);
}

// The same session with the real modal box, closed with its OK button.
void ErrorDisplayTest::realErrorBoxGivesTheFocusBack() {
    window_ = std::make_unique<WindowFixture>(ErrorDisplay::RealBox);
    QVERIFY(window_->Show());
    TForm_Tarvanel& form = window_->form();
    form.Edit_BestandKaufkurs->setText(QStringLiteral("100"));
    window_->Type(QStringLiteral("1,5"));  // the focus starts in Edit_BestandStueck
    QCOMPARE(form.Edit_BestandStueck->cursorPosition(), 3);

    SeenBox seen;
    const std::unique_ptr<QTimer> examiner = ExamineAndCloseNextBox(seen);
    window_->Type(QStringLiteral(","));  // returns once the box is closed

    QVERIFY(seen.found);
    QVERIFY(seen.modal);
    QCOMPARE(seen.caption, kTitle);
    QCOMPARE(seen.texts, QStringList{kTwoCommasMessage});
    QVERIFY(!seen.icon.isNull());
    QCOMPARE(seen.icon, StandardIcon(QStyle::SP_MessageBoxCritical, seen.icon.size()));
    QVERIFY(seen.icon != StandardIcon(QStyle::SP_MessageBoxWarning, seen.icon.size()));
    QCOMPARE(seen.buttonCount, 1);
    QVERIFY(seen.onlyOk);

    // The field keeps its text, gets the focus back and its caret stays after
    // the second comma, with nothing selected.
    QTRY_COMPARE(NameOf(QApplication::focusWidget()), NameOf(form.Edit_BestandStueck));
    QVERIFY(OpenDialog() == nullptr);
    QVERIFY(form.isVisible());
    QCOMPARE(form.Edit_BestandStueck->text(), QStringLiteral("1,5,"));
    QCOMPARE(form.Edit_BestandStueck->cursorPosition(), 4);
    QVERIFY(!form.Edit_BestandStueck->hasSelectedText());
    // The box, a window owned by the main window, leaves its controls drawn
    // into the main window as before.
    QCOMPARE(NativeControls(form), QStringList());

    window_->Press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QCOMPARE(form.Label_BestandAkteinwert->text(), QStringLiteral("150"));
}

// The longest message, a field's 5,000 characters without a blank quoted
// in full, in the real box: a read-only text view that shows it whole. With
// the focus on OK, as the box opens, and in the text after a click there,
// the reading keys scroll it and Ctrl+C copies it; Tab goes on from the text
// to OK.
void ErrorDisplayTest::longMessageReadsFromTheKeyboard() {
    const QString pasted = QStringLiteral("1x") + QString(4'998, QLatin1Char('9'));
    const QString message = QLatin1Char('\'') + pasted + QStringLiteral("' ist kein gültiger Gleitkommawert.");
    QCOMPARE(message.size(), 5'036);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QApplication::clipboard()->clear();

    struct Seen {
        bool found = false;
        bool readOnly = false;
        QString text;
        bool focusOnOk = false;
        int maximum = 0;
        int pageStep = 0;
        int singleStep = 0;
        QList<QPair<QString, int>> positions;  // after each key
        QString copiedFromOk;
        QString copiedFromView;
        QString copiedSelection;
        bool focusInText = false;
        bool tabToOk = false;
        bool closedByReturn = false;
    } seen;
    QTimer::singleShot(0, [&] {
        QDialog* box = OpenDialog();
        if (box == nullptr) return;
        auto* view = box->findChild<QPlainTextEdit*>(QStringLiteral("ErrorMessage"));
        const auto* buttons = box->findChild<QDialogButtonBox*>();
        QPushButton* ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (view != nullptr && ok != nullptr && QTest::qWaitForWindowActive(box) &&
            QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; })) {
            seen.found = true;
            seen.readOnly = view->isReadOnly();
            seen.text = view->toPlainText();
            seen.focusOnOk = QApplication::focusWidget() == ok;
            QScrollBar* bar = view->verticalScrollBar();
            seen.maximum = bar->maximum();
            seen.pageStep = bar->pageStep();
            seen.singleStep = bar->singleStep();
            const auto key = [&](const char* name, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
                QTest::keyClick(QApplication::focusWidget(), k, modifiers);
                seen.positions << qMakePair(QString::fromLatin1(name), bar->value());
            };
            key("Page Down", Qt::Key_PageDown);
            key("Page Down", Qt::Key_PageDown);
            key("Page Up", Qt::Key_PageUp);
            key("End", Qt::Key_End);
            key("Home", Qt::Key_Home);
            key("Ctrl+End", Qt::Key_End, Qt::ControlModifier);
            key("Ctrl+Home", Qt::Key_Home, Qt::ControlModifier);
            key("Down", Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            seen.copiedFromOk = QApplication::clipboard()->text();
            // A click into the text gives it the focus; the keys stay the same.
            QApplication::clipboard()->clear();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            key("Ctrl+End in the text", Qt::Key_End, Qt::ControlModifier);
            key("Page Up in the text", Qt::Key_PageUp);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            seen.copiedFromView = QApplication::clipboard()->text();
            // A selection made with the mouse is what Ctrl+C copies then.
            QTextCursor cursor = view->textCursor();
            cursor.setPosition(1);
            cursor.setPosition(3, QTextCursor::KeepAnchor);
            view->setTextCursor(cursor);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            seen.copiedSelection = QApplication::clipboard()->text();
            seen.focusInText = QApplication::focusWidget() == view;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.tabToOk = QApplication::focusWidget() == ok;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            seen.closedByReturn = !box->isVisible();
        }
        if (box->isVisible()) box->reject();
    });
    ShowErrorBox(&owner, kTitle, message);  // returns once the box is closed

    QVERIFY(seen.found);
    QVERIFY(seen.readOnly);
    QVERIFY(seen.text == message);
    QVERIFY(seen.focusOnOk);
    QVERIFY(seen.maximum > 2 * seen.pageStep);  // more than two pages of text
    QVERIFY(seen.singleStep > 0);
    // Where each key left the text: a page step may differ by a line from
    // one place to the next, as the view keeps whole lines at its top.
    const int max = seen.maximum;
    const auto at = [&](int i) { return seen.positions.value(i).second; };
    QCOMPARE(seen.positions.size(), 10);
    QVERIFY2(at(0) > 0 && at(1) > at(0), "Page Down scrolls on");
    QVERIFY2(at(2) < at(1) && at(2) > 0, "Page Up scrolls back");
    QCOMPARE(at(3), max);  // End
    QCOMPARE(at(4), 0);    // Home
    QCOMPARE(at(5), max);  // Ctrl+End
    QCOMPARE(at(6), 0);    // Ctrl+Home
    QCOMPARE(at(7), seen.singleStep);  // Down
    QCOMPARE(at(8), max);  // Ctrl+End in the text
    QVERIFY2(at(9) < max, "Page Up in the text scrolls back");
    QVERIFY(seen.copiedFromOk == message);
    QVERIFY(seen.copiedFromView == message);
    QCOMPARE(seen.copiedSelection, QStringLiteral("1x"));
    // The text does not keep Tab: it goes on to OK, and Return closes the box.
    QVERIFY(seen.focusInText);
    QVERIFY(seen.tabToOk);
    QVERIFY(seen.closedByReturn);
}

void ErrorDisplayTest::fullStopRule_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("full stop") << QByteArray("Fertig.") << QStringLiteral("Fertig.");
    QTest::newRow("exclamation mark") << QByteArray("Halt!") << QStringLiteral("Halt!");
    QTest::newRow("closing parenthesis") << QByteArray("(Null)") << QStringLiteral("(Null)");
    QTest::newRow("comma") << QByteArray("1,") << QStringLiteral("1,");
    QTest::newRow("minus") << QByteArray("a-") << QStringLiteral("a-");
    QTest::newRow("blank") << QByteArray("a ") << QStringLiteral("a ");
    QTest::newRow("apostrophe") << QByteArray("'x'") << QStringLiteral("'x'");
    QTest::newRow("letter") << QByteArray("Gleitkommadivision durch Null")
                            << QStringLiteral("Gleitkommadivision durch Null.");
    QTest::newRow("digit") << QByteArray("Fehler 7") << QStringLiteral("Fehler 7.");
    QTest::newRow("colon") << QByteArray("Fehler:") << QStringLiteral("Fehler:.");
    QTest::newRow("question mark") << QByteArray("Wie?") << QStringLiteral("Wie?.");
    QTest::newRow("byte above 127") << QByteArray("Maß") << QStringLiteral("Maß.");
    QTest::newRow("empty") << QByteArray() << QString();
}

void ErrorDisplayTest::fullStopRule() {
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);

    QCOMPARE(QString::fromStdString(ApplyFullStopRule(message.toStdString())), shown);

    // The same text through the whole display, caption included.
    window_ = std::make_unique<WindowFixture>();
    Application->ShowException(Exception(message.toStdString()));
    QCOMPARE(window_->errors.size(), 1);
    QCOMPARE(window_->errors[0].caption, kTitle);
    QCOMPARE(window_->errors[0].message, shown);
}

// A drag in progress does not go on after an error.
void ErrorDisplayTest::guardedHandlerEndsAMouseCapture() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
    window_->form().Edit_aktKurs->grabMouse();
    QCOMPARE(QWidget::mouseGrabber(), window_->form().Edit_aktKurs);

    Application->Guarded([] { throw EZeroDivide(); });

    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(window_->errors.size(), 1);
}

DIZI_WIDGET_TEST_MAIN(ErrorDisplayTest)
#include "ErrorDisplayTest.moc"
