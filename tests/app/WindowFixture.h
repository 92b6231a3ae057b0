// SPDX-License-Identifier: MIT
// One fresh application object and main window for each test function, set
// up as start-up leaves them: title set, window created, shown and active,
// the focus in the first field. Input goes to the window the way the window
// system delivers it, so Qt routes keys to the focused field and mouse
// events to the control under the pointer.
#pragma once

#include <QList>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <memory>

#include "window/Unit_Tarvanel.h"
#include "qt/Application.h"

struct ShownError {
    QString caption;
    QString message;
};

enum class ErrorDisplay {
    Captured,  // errors are collected in `errors`
    RealBox,   // errors open the real modal box
};

class WindowFixture {
public:
    // Call inside a test function or its init(); a handler that the form
    // description cannot bind fails that test.
    explicit WindowFixture(ErrorDisplay display = ErrorDisplay::Captured);
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Shows and activates the window as Run does before entering its loop.
    // False if the window never became active.
    [[nodiscard]] bool Show();

    TForm_Tarvanel& form() const { return *form_; }

    // The four input fields in tab order, and the nine result fields in the
    // order of ResultCaptions().
    QList<TEdit*> Edits() const;
    QList<TLabel*> Results() const;
    QStringList ResultCaptions() const;

    // Keys as a keyboard sends them: each character of `characters` with its
    // key code, or one key with its modifiers and the text it yields.
    void Type(const QString& characters);
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString());
    // A click on `widget` at `local` (its centre by default).
    void Click(QWidget* widget, Qt::MouseButton button, QPoint local = QPoint());

    // Marks every result caption. A recalculation empties all nine first, so
    // a mark that survives a key proves that no recalculation ran.
    void MarkResults();
    bool ResultsStillMarked() const;

    QList<ShownError> errors;

private:
    std::unique_ptr<TApplication> application_;
    TForm_Tarvanel* form_ = nullptr;  // owned by application_
};

// The object name of a widget, for messages of failed comparisons.
QString NameOf(const QObject* object);

// The paste entry of a field's context menu. The entries are worded by Qt,
// and perhaps translated; this one is known by its name.
QAction* PasteAction(const QMenu* menu);
