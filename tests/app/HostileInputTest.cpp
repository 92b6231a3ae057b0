// SPDX-License-Identifier: MIT
// Hostile input in the window: a million characters pasted into each field
// through its context menu, and a key held down on a text that is an error.
// A field keeps what a single-line field of the platform keeps of a paste:
// up to the first line break, and no more than its length limit. The real
// modal box must be up as soon as the paste's work is done, fit on
// the screen with its OK button reachable, show the whole message, and leave
// a window that takes input again after OK; a held key never stacks boxes.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "WidgetTestMain.h"
#include "WindowFixture.h"

namespace {
enum Field { Stueck, Kaufkurs, aktKurs, Zukauf };
const char* const kFieldNames[] = {"Stueck", "Kaufkurs", "aktKurs", "Zukauf"};
// The worked example, so that every field's text is converted.
const QStringList kWorkedExample = {"100", "10", "8", "50"};

constexpr qsizetype kMillion = 1'000'000;
// The most characters a field holds.
constexpr qsizetype kFieldHolds = 5'000;

// `head`, then `pattern` repeated, then `tail`: a million characters in all.
QString Million(const QString& pattern, const QString& head = QString(), const QString& tail = QString()) {
    QString text = head;
    text.reserve(kMillion);
    while (text.size() + pattern.size() <= kMillion - tail.size()) text += pattern;
    text += pattern.left(kMillion - tail.size() - text.size());
    text += tail;
    return text;
}

// What a field keeps of a pasted text.
QString Kept(const QString& pasted) {
    qsizetype end = 0;
    while (end < pasted.size() && end < kFieldHolds && pasted[end] != u'\n' && pasted[end] != u'\r') ++end;
    return pasted.left(end);
}

QString ConversionError(const QString& text) {
    return QLatin1Char('\'') + text + QStringLiteral("' ist kein gültiger Gleitkommawert.");
}

QList<QWidget*> OpenErrorBoxes() {
    QList<QWidget*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("ErrorBox") && widget->isVisible()) boxes << widget;
    }
    return boxes;
}

// The text a box shows, whether in a label or in a scrolling text view.
QString ShownMessage(const QWidget* box) {
    const auto* message = box->findChild<QWidget*>(QStringLiteral("ErrorMessage"));
    if (const auto* view = qobject_cast<const QPlainTextEdit*>(message)) return view->toPlainText();
    return message != nullptr ? message->property("text").toString() : QString();
}

// Where two long texts first differ, for a readable failure.
QString FirstDifference(const QString& shown, const QString& expected) {
    qsizetype at = 0;
    while (at < shown.size() && at < expected.size() && shown[at] == expected[at]) ++at;
    return QStringLiteral("%1 characters shown, %2 expected, first difference at %3")
        .arg(shown.size())
        .arg(expected.size())
        .arg(at);
}

QRect GlobalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// Polls for error boxes from the moment it is made until it goes out of
// scope. Each box it finds is checked where the user would see it, then
// closed with its OK button once `holdOpen` (called on every poll while the
// box is open) returns false. A box without a working OK button is closed by
// force, so that a broken box fails the test instead of hanging it.
class BoxWatcher {
public:
    explicit BoxWatcher(std::function<bool()> holdOpen = [] { return false; }) : holdOpen_(std::move(holdOpen)) {
        clock_.start();
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
        poll_.start();
    }

    int polls = 0;
    int firstBoxAtPoll = 0;  // 0 while no box was seen
    qint64 firstBoxAfterMs = -1;
    int shown = 0;
    int mostAtOnce = 0;
    QStringList messages;
    QStringList problems;

private:
    void Poll() {
        ++polls;
        const QList<QWidget*> open = OpenErrorBoxes();
        mostAtOnce = std::max(mostAtOnce, static_cast<int>(open.size()));
        if (open.isEmpty()) return;
        QWidget* box = open.first();
        if (box != current_) {
            current_ = box;
            ++shown;
            if (firstBoxAtPoll == 0) {
                firstBoxAtPoll = polls;
                firstBoxAfterMs = clock_.elapsed();
            }
            Examine(box);
        }
        if (holdOpen_()) return;
        const auto* buttons = box->findChild<QDialogButtonBox*>();
        QPushButton* ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (ok != nullptr) QTest::mouseClick(ok, Qt::LeftButton);
        if (box->isVisible()) {
            problems << QStringLiteral("OK did not close the box");
            box->close();
        }
    }

    void Examine(QWidget* box) {
        messages << ShownMessage(box);
        const QRect screen = box->screen()->availableGeometry();
        if (!screen.contains(box->frameGeometry())) {
            problems << QStringLiteral("box %1 does not fit the screen %2")
                            .arg(Describe(box->frameGeometry()), Describe(screen));
        }
        const auto* buttons = box->findChild<QDialogButtonBox*>();
        const QPushButton* ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (ok == nullptr || !ok->isVisible()) {
            problems << QStringLiteral("the box has no visible OK button");
        } else if (!screen.contains(GlobalRect(ok))) {
            problems << QStringLiteral("OK button %1 lies outside the screen %2")
                            .arg(Describe(GlobalRect(ok)), Describe(screen));
        }
    }

    static QString Describe(const QRect& r) {
        return QStringLiteral("%1x%2%3%4%5%6")
            .arg(r.width())
            .arg(r.height())
            .arg(r.x() < 0 ? "" : "+")
            .arg(r.x())
            .arg(r.y() < 0 ? "" : "+")
            .arg(r.y());
    }

    std::function<bool()> holdOpen_;
    QElapsedTimer clock_;
    QTimer poll_;
    QPointer<QWidget> current_;
};
}  // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void millionCharacterPaste_data();
    void millionCharacterPaste();
    void heldKeyOpensOneBoxAtATime();

private:
    QAction* OpenContextMenu(TEdit* edit);

    std::unique_ptr<WindowFixture> window_;
};

void HostileInputTest::init() {
    window_ = std::make_unique<WindowFixture>(ErrorDisplay::RealBox);
    QVERIFY(window_->Show());
}

void HostileInputTest::cleanup() {
    window_.reset();
    QApplication::clipboard()->clear();
}

// The right click opens the field's context menu. Returns the menu's paste
// entry.
QAction* HostileInputTest::OpenContextMenu(TEdit* edit) {
    window_->Click(edit, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return nullptr;
    QAction* paste = PasteAction(menu);
    return paste != nullptr && paste->isEnabled() ? paste : nullptr;
}

void HostileInputTest::millionCharacterPaste_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");  // pasted
    QTest::addColumn<bool>("converts");

    const QString nul(QChar(0));
    const struct {
        const char* name;
        QString text;
        bool converts;
        bool everyField;  // else one field, the next in turn
    } texts[] = {
        // Each field's text is converted at a step of its own, and the one
        // that converts flows into different results: both in every field.
        // The longest text a field holds, 5,000 characters: 4,999 zeros, then 5.
        {"zeros then 5, at the limit", QString(4'999, QLatin1Char('0')) + QLatin1Char('5'), true,
         true},
        // As many nines as the field keeps are too large for a Number.
        {"nines", Million(QStringLiteral("9")), false, true},
        {"digits with a letter in the middle",
         Million(QStringLiteral("1"), QString(kMillion / 2, QLatin1Char('1')) + QLatin1Char('x')), false, false},
        {"letters", Million(QStringLiteral("abcdefghijklmnopqrstuvwxyz")), false, false},
        {"control characters",
         Million(QStringLiteral("1") + nul + QStringLiteral("\t\n\r\x01\x1b\x7f\b")), false, false},
        {"non-ASCII", Million(QStringLiteral("äöü€漢字😀")), false, false},
        // Would be bold ones if the box took it for markup.
        {"markup", Million(QStringLiteral("<b>1</b>")), false, false},
        // A spreadsheet's cell comes with a line break, which ends the paste.
        {"number and line break", QStringLiteral("12\r\n"), true, false},
        {"text and many lines", QStringLiteral("1x") + Million(QStringLiteral("\n2")), false, false},
    };
    int next = Stueck;
    for (const auto& t : texts) {
        for (int field : {Stueck, Kaufkurs, aktKurs, Zukauf}) {
            if (!t.everyField && field != next) continue;
            QTest::addRow("%s, %s", kFieldNames[field], t.name) << field << t.text << t.converts;
        }
        if (!t.everyField) next = (next + 1) % 4;
    }
}

void HostileInputTest::millionCharacterPaste() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, converts);
    const QList<TEdit*> edits = window_->Edits();
    for (int i = 0; i < edits.size(); ++i) edits[i]->setText(kWorkedExample[i]);
    TEdit* edit = edits[field];
    TEdit* other = edits[(field + 1) % edits.size()];
    // From another field, the right click enters this one and selects its
    // whole text, so the paste replaces it.
    other->setFocus(Qt::TabFocusReason);

    QApplication::clipboard()->setText(text);
    QAction* paste = OpenContextMenu(edit);
    QVERIFY2(paste != nullptr, "the right click opens a menu with an enabled paste entry");
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());

    // Polls from here on; the click returns once the paste's work, the error
    // box included, is done.
    BoxWatcher watcher;
    QElapsedTimer pasting;
    pasting.start();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    const qint64 pasteMs = pasting.elapsed();

    if (converts) {
        // Let the poll run once more: a box opened later would show here.
        QTRY_VERIFY(watcher.polls > 0);
        QCOMPARE(watcher.shown, 0);
        QVERIFY(!window_->ResultCaptions().contains(QString()));
        qInfo("%s: paste and recalculation %lld ms, no box", QTest::currentDataTag(), pasteMs);
    } else {
        QCOMPARE(watcher.shown, 1);
        // The box was up at the first chance the event loop had: everything
        // before it ran straight through inside the paste.
        QCOMPARE(watcher.firstBoxAtPoll, 1);
        QVERIFY2(watcher.problems.isEmpty(), qPrintable(watcher.problems.join(QStringLiteral("; "))));
        // Shown whole: the quoted text with every character, and the full stop.
        QVERIFY2(watcher.messages[0] == ConversionError(Kept(text)),
                 qPrintable(FirstDifference(watcher.messages[0], ConversionError(Kept(text)))));
        qInfo("%s: box after %lld ms, paste with box closed %lld ms", QTest::currentDataTag(),
              watcher.firstBoxAfterMs, pasteMs);
    }

    // The field keeps what it holds of the pasted text and gets the focus back.
    QVERIFY(edit->text() == Kept(text));
    QTRY_COMPARE(NameOf(QApplication::focusWidget()), NameOf(edit));

    // The window takes input again: a digit typed into another field runs the
    // recalculation, which empties every result first and then converts the
    // pasted text anew (and reports it again, if it is an error).
    other->setFocus(Qt::TabFocusReason);
    window_->MarkResults();
    window_->Type(QStringLiteral("7"));
    QCOMPARE(other->text(), QStringLiteral("7"));
    QVERIFY(!window_->ResultsStillMarked());
    QCOMPARE(watcher.shown, converts ? 0 : 2);
    QCOMPARE(watcher.mostAtOnce, converts ? 0 : 1);
    if (!converts) QVERIFY(watcher.messages[1] == watcher.messages[0]);
    QVERIFY2(watcher.problems.isEmpty(), qPrintable(watcher.problems.join(QStringLiteral("; "))));
}

// Purchase price 100, shares held 1,5, then "," held down: the first comma
// makes the text an error and opens the box. The key's repeats keep coming
// while the box is open, to the box that has the focus and to the main
// window they were aimed at; the modal box lets none of them reach the field.
void HostileInputTest::heldKeyOpensOneBoxAtATime() {
    TForm_Tarvanel& form = window_->form();
    form.Edit_BestandKaufkurs->setText(QStringLiteral("100"));
    window_->Type(QStringLiteral("1,5"));  // the focus starts in Edit_BestandStueck
    QCOMPARE(form.Edit_BestandStueck->text(), QStringLiteral("1,5"));

    constexpr int kRepeats = 20;
    int sent = 0;
    auto pressComma = [](QWindow* target, bool repeat) {
        qt_handleKeyEvent(target, QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","), repeat);
    };
    QWindow* mainWindow = form.windowHandle();
    BoxWatcher watcher([&] {
        if (sent == kRepeats) return false;
        ++sent;
        pressComma(sent % 2 == 0 ? mainWindow : QGuiApplication::focusWindow(), true);
        return true;
    });
    ++sent;
    pressComma(mainWindow, false);  // returns once the box is closed
    qt_handleKeyEvent(mainWindow, QEvent::KeyRelease, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","), false);

    QCOMPARE(sent, kRepeats);
    QCOMPARE(watcher.shown, 1);
    QCOMPARE(watcher.mostAtOnce, 1);
    QVERIFY2(watcher.problems.isEmpty(), qPrintable(watcher.problems.join(QStringLiteral("; "))));
    QCOMPARE(watcher.messages, QStringList{QStringLiteral("'1,5,' ist kein gültiger Gleitkommawert.")});
    QCOMPARE(form.Edit_BestandStueck->text(), QStringLiteral("1,5,"));
    QTRY_COMPARE(NameOf(QApplication::focusWidget()), NameOf(form.Edit_BestandStueck));
}

DIZI_WIDGET_TEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
