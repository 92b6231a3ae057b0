// SPDX-License-Identifier: MIT
// A single-line input field: Qt's line edit, whose keyboard input goes
// through the window's handlers, as a classic edit control's does:
//
//   Tab / Shift+Tab  -> focus to the next / previous field (handlers never see it)
//   every other key  -> OnKeyDown (Key = virtual-key code; Key = 0 consumes
//                       it, so the line edit's own key actions never happen)
//   its character    -> OnKeyPress (Key = 8-bit character; 0 drops it), then
//                       to the line edit as a plain key, or Backspace
//   text changed     -> OnChange
//
// Characters an input method commits pass the same filter. Text enters
// unfiltered only through the context menu (and assistive tools); a pasted
// line break ends the paste there, as in a single-line Windows field. There
// is no drag and drop and no middle-click paste. Shift+F10 opens the
// context menu, as the Menu key does. Focus from anything but a
// left click selects the whole text. Caret, selection, mouse, undo, drawing
// and accessibility are the line edit's.
#pragma once

#include <QLineEdit>
#include <string>

#include "qt/Types.h"

class QMenu;

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    // The virtual-key code of a Qt key, as the handlers compare it.
    static Word VirtualKey(int qtKey);

    // The text as the window code reads it: UTF-8, exactly as typed or pasted.
    std::string Text() const { return text().toStdString(); }
    void SetFocus() { setFocus(); }

    // The line edit's menu in Qt's words (translated wherever Qt's own
    // translations are loaded), without the shortcut keys beside the
    // entries: this field's key-downs are the window's, so those keys do
    // nothing. Its paste ends at a line break. The caller owns it.
    QMenu* createStandardContextMenu();

public slots:
    // The clipboard's text up to its first line break, in place of the
    // selection.
    void PasteFirstLine();

signals:
    void OnChange(TObject* Sender);
    void OnKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void OnKeyPress(TObject* Sender, char& Key);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void RouteKey(QKeyEvent* event);
    // What the character filter lets through of `characters`, in order.
    QString Filtered(const QString& characters);
};
