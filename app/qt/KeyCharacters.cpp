// SPDX-License-Identifier: MIT
#include "qt/KeyCharacters.h"

namespace {
constexpr char16_t kDelete = 0x7F;

bool IsControlCharacter(char16_t c) { return c < 0x20 || c == kDelete; }

// Ctrl with a letter or one of @ [ \ ] ^ _ yields that character's control
// code; with anything else it yields none.
char16_t ControlCode(char16_t c) {
    if (IsControlCharacter(c)) return c;
    if ((c >= u'A' && c <= u'_') || (c >= u'a' && c <= u'z')) return c & 0x1F;
    return 0;
}
}  // namespace

QString TypedCharacters(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Shift and the keypad change which character a key gives, not whether
    // it gives one; so does the group switch that some X11 layouts use
    // for AltGr.
    const Qt::KeyboardModifiers held =
        modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool control = held & Qt::ControlModifier;
    const bool alt = held & Qt::AltModifier;
    if (held & Qt::MetaModifier) return {};
    if (control && alt) return text;  // AltGr
    if (alt) return {};
    if (!control) return text;

    if (key == Qt::Key_Backspace) return QString(QChar(kDelete));
    QString codes;
    for (const QChar c : text) {
        const char16_t code = ControlCode(c.unicode());
        if (code != 0) codes += QChar(code);
    }
    return codes;
}
