// SPDX-License-Identifier: MIT
// A single-line input field whose keyboard input goes through the window's
// handlers, as a classic edit control's does:
//
//   Tab / Shift+Tab  -> focus to the next / previous field (handlers never see it)
//   every other key  -> OnKeyDown (Key = virtual-key code; Key = 0 consumes
//                       it, so the field's own key actions never happen)
//   its character    -> OnKeyPress (Key = 8-bit character; 0 drops it), then
//                       inserted at the caret, or Backspace deletes
//   text changed     -> OnChange
//
// Text enters only this way or, unfiltered, through the field's context
// menu: no input-method composition, no drag and drop, no middle-click paste.
// Focus from anything but a left click selects the whole text.
//
// The field looks and answers the mouse as a Qt line edit does, but it keeps
// its text in an EditText and draws it through a LineView, which lays out
// only what can be seen: a pasted text of a million characters costs the
// paste itself and no more, where a line edit lays out and shapes the whole
// line on every change and every blink of the caret.
//
// Assistive tools see it as they see a line edit (EditAccessibility.h).
#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QWidget>
#include <string>

#include "qt/EditAccessibility.h"
#include "qt/EditText.h"
#include "qt/LineView.h"
#include "qt/Types.h"

class QMenu;
class QStyleOptionFrame;

class TEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
public:
    explicit TEdit(QWidget* parent = nullptr);

    // The virtual-key code of a Qt key, as the handlers compare it.
    static Word VirtualKey(int qtKey);

    QString text() const { return text_.Text(); }
    // The text as the window code reads it: UTF-8, exactly as typed or pasted.
    std::string Text() const { return text().toStdString(); }
    void SetFocus() { setFocus(); }
    int cursorPosition() const { return static_cast<int>(text_.Caret()); }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return text_.HasSelection(); }
    QString selectedText() const { return text_.SelectedText(); }
    // -1 when nothing is selected.
    int selectionStart() const { return hasSelectedText() ? static_cast<int>(text_.SelectionStart()) : -1; }
    int selectionEnd() const { return hasSelectedText() ? static_cast<int>(text_.SelectionEnd()) : -1; }
    void setSelection(int start, int length);
    bool isUndoAvailable() const { return text_.CanUndo(); }
    bool isRedoAvailable() const { return text_.CanRedo(); }

    // For assistive tools, in the field's coordinates. The caret position
    // nearest to `point`, as a line edit finds it...
    int cursorPositionAt(const QPoint& point) const { return static_cast<int>(PositionAt(point.x())); }
    // ...and where the character at `position` was last drawn: empty when it
    // lay outside the stretch laid out for the view, which this never extends.
    QRect CharacterRect(int position) const;

    // The menu the right mouse button opens; the caller owns it.
    QMenu* createStandardContextMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setText(const QString& text);
    void selectAll();
    void deselect();
    void insert(const QString& text);
    void backspace();
    void del();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

signals:
    void textChanged(const QString& text);
    void OnChange(TObject* Sender);
    void OnKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void OnKeyPress(TObject* Sender, char& Key);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void RouteKey(QKeyEvent* event);
    void ReceiveCharacter(char character);
    // The field's own keys, for key-downs that the handler leaves alone.
    void EditKey(QKeyEvent* event);

    // After every change of text, caret or selection.
    void Changed(bool textDiffers);
    void UpdateCaretVisibility();
    void RestartBlinking();
    void StopBlinking();

    void InitStyleOption(QStyleOptionFrame* option) const;
    QRect TextRect() const;  // inside the frame and the margins
    qsizetype PositionAt(int x) const;
    void SelectWordAt(qsizetype position);
    qsizetype NextCaretPosition(qsizetype position) const;
    qsizetype PreviousCaretPosition(qsizetype position) const;

    EditText text_;
    LineView view_;
    bool caretVisible_ = false;  // focused and nothing selected
    bool blinkOn_ = true;
    QBasicTimer blinkTimer_;
    QBasicTimer tripleClickTimer_;
    QPoint tripleClickAt_;
    QPoint mousePressAt_;
    int mouseYThreshold_ = 0;
    EditChangeReport accessibilityReport_;
};
