// SPDX-License-Identifier: MIT
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolTip>

namespace {
// Compared by exact text, so it has to be a string that no calculated figure could produce.
const QString kMark = QStringLiteral("#mark#");

// A Qt message handler is a plain function and cannot capture anything, so the list and the
// handler to forward to are kept here. Both matter only while a constructor is creating its form.
QtMessageHandler previousHandler = nullptr;
QStringList* bindingFailures = nullptr;

// Collects warnings that begin with "QObject::connect" and forwards every message, collected or
// not, so nothing disappears from the test's output.
void NoteBindingFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (bindingFailures != nullptr && message.startsWith(QLatin1String("QObject::connect"))) {
        bindingFailures->append(message);
    }
    previousHandler(type, context, message);
}
}  // namespace

WindowFixture::WindowFixture(ErrorDisplay display) : application_(std::make_unique<TApplication>(*qApp)) {
    Application->Initialize();
    Application->Title = "Dizidozivuzude";
    if (display == ErrorDisplay::Captured) {
        // The callback keeps `this`, so the fixture must stay at one address. `errors` is declared
        // before `application_` and so outlives it.
        Application->SetErrorDisplay(
            [this](const QString& caption, const QString& message) { errors.append({caption, message}); });
    }
    // The form description binds the handlers by name, and Qt reports one it
    // cannot bind only as a warning, after which that field has no handler:
    // such a warning fails the test that builds the window.
    QStringList failures;
    {
        // Restoring in a destructor puts the old handler back even if creating the form throws;
        // otherwise `bindingFailures` would be left pointing at a dead local list.
        struct Listening {
            explicit Listening(QStringList* list) {
                bindingFailures = list;
                previousHandler = qInstallMessageHandler(NoteBindingFailure);
            }
            ~Listening() {
                qInstallMessageHandler(previousHandler);
                bindingFailures = nullptr;
            }
        } listening(&failures);
        Application->CreateForm(Form_Tarvanel);
    }
    form_ = Form_Tarvanel;
    if (!failures.isEmpty()) {
        // qFail records the failure but does not leave the constructor, so the fixture is still
        // completely built.
        QTest::qFail(qPrintable(QStringLiteral("a handler is not bound: ") + failures.join(QLatin1Char(' '))),
                     __FILE__, __LINE__);
    }
}

WindowFixture::~WindowFixture() {
    QToolTip::hideText();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // The application object owns the main window and deletes it. A fixture
    // that replaces this one (as when a failed init() skipped cleanup()) has
    // its own window there already.
    application_.reset();
    // `window_ = std::make_unique<WindowFixture>()` builds the new fixture before destroying the
    // old one, so the global may already name the newer form and must then be kept.
    if (Form_Tarvanel == form_) Form_Tarvanel = nullptr;
}

bool WindowFixture::Show() {
    form().show();
    form().activateWindow();
    return QTest::qWaitForWindowActive(&form());
}

QList<TEdit*> WindowFixture::Edits() const {
    // Callers pair these with their inputs by index, so the order matters as much as the content.
    return {form().Edit_BestandStueck, form().Edit_BestandKaufkurs, form().Edit_aktKurs, form().Edit_Zukauf};
}

QList<TLabel*> WindowFixture::Results() const {
    const TForm_Tarvanel& f = form();
    return {f.Label_BestandAkteinwert,  f.Label_aktWert,          f.Label_aktWertUnterschied,
            f.Label_aktWertKurs,        f.Label_ZukaufWert,       f.Label_AnzahlNachZukauf,
            f.Label_WertnachZukauf,     f.Label_BestNcachZukaufProzent, f.Label_NeuDurchschnittkurs};
}

QStringList WindowFixture::ResultCaptions() const {
    QStringList captions;
    for (const TLabel* label : Results()) captions << label->text();
    return captions;
}

void WindowFixture::Type(const QString& characters) {
    for (const QChar c : characters) {
        // toLatin1() gives 0 for a character outside Latin-1, so only Latin-1 text can be typed
        // this way.
        QTest::keyClick(form().windowHandle(), c.toLatin1());
    }
}

void WindowFixture::Press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, form().windowHandle(), key, text, modifiers);
}

void WindowFixture::Click(QWidget* widget, Qt::MouseButton button, QPoint local) {
    // QPoint(0, 0) counts as null, so a click on the exact top-left pixel lands in the centre
    // instead.
    if (local.isNull()) local = widget->rect().center();
    QTest::mouseClick(form().windowHandle(), button, Qt::NoModifier, widget->mapTo(&form(), local));
}

void WindowFixture::MarkResults() {
    for (TLabel* label : Results()) label->setText(kMark);
}

bool WindowFixture::ResultsStillMarked() const {
    // One changed caption is enough for false, which therefore does not show that all nine were
    // rewritten.
    for (const TLabel* label : Results()) {
        if (label->text() != kMark) return false;
    }
    return true;
}

QString NameOf(const QObject* object) { return object != nullptr ? object->objectName() : QStringLiteral("(none)"); }

QAction* PasteAction(const QMenu* menu) {
    // Searches only the menu's own children, not submenus, and gives nullptr if no action has that
    // name.
    return menu->findChild<QAction*>(QStringLiteral("edit-paste"), Qt::FindDirectChildrenOnly);
}
