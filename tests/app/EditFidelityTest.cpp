// SPDX-License-Identifier: MIT
// The input field draws itself and answers the mouse and its own keys the
// way Qt's line edit does. Each case runs the same steps on a TEdit and on a
// QLineEdit of the same size side by side in one window, then compares
// pixels, caret, selection and text. Texts longer than the field's
// whole-line limit take the path that lays out only the stretch in view.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <memory>

#include "EditSteps.h"
#include "WidgetTestMain.h"
#include "qt/Edit.h"

namespace {
// Long enough to be laid out in stretches; digits, so that no kerning or
// shaping ties a character to its neighbours.
QString LongDigits(int length) {
    QString text;
    for (int i = 0; i < length; ++i) text += QChar(u'0' + (i * 7 + i / 10) % 10);
    return text;
}

struct State {
    QString text;
    int caret;
    QString selected;
    bool operator==(const State&) const = default;
};

template <typename Field>
State StateOf(const Field* field) {
    return {field->text(), field->cursorPosition(), field->selectedText()};
}

QString Describe(const State& state) {
    return QStringLiteral("caret %1, selected \"%2\", text of %3 characters \"%4\"")
        .arg(state.caret)
        .arg(state.selected.left(40))
        .arg(state.text.size())
        .arg(state.text.left(40));
}

// Where two images first differ, with both saved for a look.
QString ImageDifference(const QImage& ours, const QImage& qts, const QString& name) {
    if (ours.size() != qts.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (ours.pixel(x, y) == qts.pixel(x, y)) continue;
            QString file = name;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
            const QString base = QDir::temp().filePath(QStringLiteral("edit-fidelity-") + file);
            ours.save(base + QStringLiteral("-ours.png"));
            qts.save(base + QStringLiteral("-qt.png"));
            return QStringLiteral("first difference at (%1, %2); images saved as %3-*.png").arg(x).arg(y).arg(base);
        }
    }
    return QString();
}
}  // namespace

namespace QTest {
template <>
char* toString(const State& state) {
    return QTest::toString(Describe(state));  // QTest frees it
}
}  // namespace QTest

class EditFidelityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void looksAndMovesAlike_data();
    void looksAndMovesAlike();
    void clicksLandAlike_data();
    void clicksLandAlike();
    void contextMenuHasTheLineEditsEntries_data();
    void contextMenuHasTheLineEditsEntries();

private:
    void HintFontsFullyForLongTexts(const QStringList& steps);

    std::unique_ptr<QWidget> stage_;
    TEdit* ours_ = nullptr;
    QLineEdit* qts_ = nullptr;
};

void EditFidelityTest::initTestCase() {
    // A caret that does not blink is drawn in every grab, in both fields.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void EditFidelityTest::init() {
    stage_ = std::make_unique<QWidget>();
    stage_->resize(200, 40);
    stage_->setFocusPolicy(Qt::StrongFocus);  // somewhere to put the focus when neither field has it
    ours_ = new TEdit(stage_.get());
    ours_->setGeometry(10, 10, 50, 21);
    qts_ = new QLineEdit(stage_.get());
    qts_->setGeometry(100, 10, 50, 21);
    qts_->setMaxLength(std::numeric_limits<int>::max());
    stage_->show();
    stage_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(stage_.get()));
}

void EditFidelityTest::cleanup() { stage_.reset(); }

// A long text is laid out in stretches, each starting at a whole pixel,
// where Qt's line puts a character wherever the widths before it add up to,
// fractions of a pixel included. Fully hinted fonts have whole-pixel widths,
// so with them both must agree to the pixel.
void EditFidelityTest::HintFontsFullyForLongTexts(const QStringList& steps) {
    for (const QString& step : steps) {
        if (step.size() < 500) continue;
        QFont font = stage_->font();
        font.setHintingPreference(QFont::PreferFullHinting);
        ours_->setFont(font);
        qts_->setFont(font);
        return;
    }
}

void EditFidelityTest::looksAndMovesAlike_data() {
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QStringList>("steps");
    const QString long600 = LongDigits(600);
    const QString long5000 = LongDigits(5000);

    QTest::newRow("empty, no focus") << false << QStringList{};
    QTest::newRow("number, no focus") << false << QStringList{"text:12,5"};
    QTest::newRow("empty, caret") << true << QStringList{};
    QTest::newRow("number, caret at the end") << true << QStringList{"text:12,5"};
    QTest::newRow("number, caret inside") << true << QStringList{"text:12,5", "caret:2"};
    QTest::newRow("number, part selected") << true << QStringList{"text:12345", "select:1,3"};
    QTest::newRow("number, selected backwards") << true << QStringList{"text:12345", "select:4,-2"};
    QTest::newRow("typed past the right edge") << true << QStringList{"keys:1234567890123,45"};
    QTest::newRow("typed past the edge, then Home") << true << QStringList{"keys:1234567890123", "key:Home"};
    QTest::newRow("typed past the edge, Home, then End") << true
                                                         << QStringList{"keys:1234567890123", "key:Home", "key:End"};
    QTest::newRow("wide, caret walks left") << true
                                            << QStringList{"keys:1234567890123", "key:Left", "key:Left", "key:Left",
                                                           "key:Left", "key:Left", "key:Left", "key:Left",
                                                           "key:Left", "key:Left", "key:Left", "key:Left"};
    QTest::newRow("wide, end pulled back by Backspace")
        << true << QStringList{"keys:1234567890123", "key:Left", "key:Left", "key:Left", "key:Left", "key:Left",
                               "key:Left", "key:Left", "key:Left", "key:Left", "key:Left", "key:End",
                               "key:Backspace", "key:Backspace", "key:Backspace"};
    QTest::newRow("wide, selection with Shift") << true << QStringList{"keys:1234567890123", "key:+Left",
                                                                       "key:+Left", "key:+Left", "key:+Home"};
    QTest::newRow("blanks for control characters") << true << QStringList{"text:1\x01" "2\n3\r4\x1b" "5"};
    QTest::newRow("letters beyond Latin-1") << true << QStringList{QStringLiteral("text:äöü€")};
    // A character outside the 16-bit range is one step for the caret and
    // for Backspace, never half of one.
    QTest::newRow("surrogate pair, caret steps over it")
        << true << QStringList{QStringLiteral("text:1😀2"), "key:Left", "key:Left"};
    QTest::newRow("surrogate pair, Backspace removes it whole")
        << true << QStringList{QStringLiteral("text:1😀2"), "key:Left", "key:Backspace"};
    QTest::newRow("surrogate pair, selected with Shift")
        << true << QStringList{QStringLiteral("text:1😀2"), "key:Left", "key:+Left"};
    QTest::newRow("long, caret at the end") << true << QStringList{"text:" + long600};
    QTest::newRow("long, caret at the start") << true << QStringList{"text:" + long600, "caret:0"};
    QTest::newRow("long, caret in the middle") << true << QStringList{"text:" + long600, "caret:300"};
    QTest::newRow("long, middle, walked right")
        << true << QStringList{"text:" + long600, "caret:300", "key:Right", "key:Right", "key:Right", "key:Right",
                               "key:Right", "key:Right", "key:Right", "key:Right", "key:Right", "key:Right"};
    QTest::newRow("long, end, typed and deleted")
        << true << QStringList{"text:" + long600, "keys:123", "key:Backspace", "key:Backspace"};
    QTest::newRow("long, selection at the end") << true << QStringList{"text:" + long600, "select:590,10"};
    QTest::newRow("longer, caret at the end") << true << QStringList{"text:" + long5000};
    QTest::newRow("longer, start, then End") << true << QStringList{"text:" + long5000, "key:Home", "key:End"};
    QTest::newRow("longer, selected towards the start")
        << true << QStringList{"text:" + long5000, "caret:2500", "key:+Left", "key:+Left", "key:+Left"};
    QTest::newRow("typing undone and redone") << true << QStringList{"keys:123", "key:Left", "keys:45", "undo"};
    QTest::newRow("undone twice, redone once") << true
                                               << QStringList{"keys:123", "key:Left", "keys:45", "undo", "undo", "redo"};
    QTest::newRow("selection replaced, undone") << true << QStringList{"keys:12345", "select:1,3", "keys:9", "undo"};
}

void EditFidelityTest::looksAndMovesAlike() {
    QFETCH(bool, focused);
    QFETCH(QStringList, steps);
    HintFontsFullyForLongTexts(steps);
    if (!focused) stage_->setFocus();
    // Focus moves between the two for the window's own reasons, so that the
    // one that loses it keeps its selection; each is drawn with the focus.
    if (focused) ours_->setFocus(Qt::ActiveWindowFocusReason);
    Apply(ours_, steps);
    if (focused) qts_->setFocus(Qt::ActiveWindowFocusReason);
    Apply(qts_, steps);
    QCOMPARE(StateOf(ours_), StateOf(qts_));

    if (focused) ours_->setFocus(Qt::ActiveWindowFocusReason);
    const QImage ourImage = ours_->grab().toImage();
    if (focused) qts_->setFocus(Qt::ActiveWindowFocusReason);
    const QImage qtImage = qts_->grab().toImage();
    const QString difference = ImageDifference(ourImage, qtImage, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void EditFidelityTest::clicksLandAlike_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("doubleClick");
    for (const bool doubleClick : {false, true}) {
        const char* kind = doubleClick ? "double click" : "click";
        QTest::addRow("%s, short number", kind) << QStringList{"text:12,5"} << doubleClick;
        QTest::addRow("%s, words and blanks", kind) << QStringList{"text:12 ab,5 x"} << doubleClick;
        QTest::addRow("%s, scrolled to the end", kind) << QStringList{"text:1234567890123,45"} << doubleClick;
        QTest::addRow("%s, long, scrolled to the end", kind) << QStringList{"text:" + LongDigits(600)} << doubleClick;
        QTest::addRow("%s, long, at the start", kind)
            << QStringList{"text:" + LongDigits(600) + " 12", "caret:0"} << doubleClick;
    }
}

// A click places the caret at the same character, a double click selects the
// same word, wherever the text has been scrolled to.
void EditFidelityTest::clicksLandAlike() {
    QFETCH(QStringList, steps);
    QFETCH(bool, doubleClick);
    HintFontsFullyForLongTexts(steps);
    ours_->setFocus(Qt::ActiveWindowFocusReason);
    Apply(ours_, steps);
    ours_->grab();  // scrolls as drawing does
    qts_->setFocus(Qt::ActiveWindowFocusReason);
    Apply(qts_, steps);
    qts_->grab();
    // Double clicks lie further apart than the drag distance, so that none
    // is taken for a triple click.
    const int step = doubleClick ? QApplication::startDragDistance() + 1 : 3;
    for (int x = 0; x < ours_->width(); x += step) {
        const QPoint at(x, ours_->height() / 2);
        const auto click = [&](QWidget* field) {
            if (doubleClick) {
                QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, at);
            } else {
                QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, at);
            }
        };
        // Each is read before the other takes the focus away (and with it
        // the selection).
        click(ours_);
        const State ours = StateOf(ours_);
        click(qts_);
        const State qts = StateOf(qts_);
        QVERIFY2(ours == qts, qPrintable(QStringLiteral("at x = %1: ours %2, Qt's %3")
                                             .arg(x)
                                             .arg(Describe(ours))
                                             .arg(Describe(qts))));
        // Further clicks start from the same scroll position in both.
        ours_->grab();
        qts_->grab();
    }
}

void EditFidelityTest::contextMenuHasTheLineEditsEntries_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("empty, empty clipboard") << QStringList{} << QString();
    QTest::newRow("text, nothing selected") << QStringList{"keys:12"} << QStringLiteral("5");
    QTest::newRow("part selected") << QStringList{"keys:123", "select:0,2"} << QStringLiteral("5");
    QTest::newRow("all selected, after undo") << QStringList{"keys:123", "undo", "text:77", "select:0,2"}
                                              << QStringLiteral("5");
    QTest::newRow("undone, so redo is offered") << QStringList{"keys:123", "undo"} << QString();
}

// The same entries in the same order and the same state; only the shortcut
// keys are left out, since the window takes those keys for itself.
void EditFidelityTest::contextMenuHasTheLineEditsEntries() {
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);
    QApplication::clipboard()->setText(clipboard);
    ours_->setFocus(Qt::ActiveWindowFocusReason);
    Apply(ours_, steps);
    qts_->setFocus(Qt::ActiveWindowFocusReason);
    Apply(qts_, steps);
    const auto entries = [](QMenu* menu) {
        QStringList list;
        for (const QAction* action : menu->actions()) {
            list << (action->isSeparator() ? QStringLiteral("---")
                                           : action->text().section(QLatin1Char('\t'), 0, 0) +
                                                 (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
        }
        delete menu;
        return list;
    };
    QCOMPARE(entries(ours_->createStandardContextMenu()), entries(qts_->createStandardContextMenu()));
}

DIZI_WIDGET_TEST_MAIN(EditFidelityTest)
#include "EditFidelityTest.moc"
