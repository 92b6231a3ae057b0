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
#pragma once

#include <QLineEdit>

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    // The virtual-key codes the handlers compare with.
    static constexpr quint16 VK_BACK = 8;
    static constexpr quint16 VK_TAB = 9;
    static constexpr quint16 VK_RETURN = 13;
    static quint16 VirtualKey(int qtKey);

signals:
    void OnChange(QObject* Sender);
    void OnKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);
    void OnKeyPress(QObject* Sender, char& Key);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RouteKey(QKeyEvent* event);
    void ReceiveCharacter(char character);
};
