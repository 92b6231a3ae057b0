// SPDX-License-Identifier: MIT
// What the page reports to the program: the browser's events in the window,
// each handled inside the application's guard, so no exception reaches the
// browser's frames. Controls are named by the number of their element.
#include <emscripten.h>

#include "web/Controls.h"

namespace {

TControl* ControlOf(int element) {
    TForm* form = Application != nullptr ? Application->MainForm() : nullptr;
    return form != nullptr ? form->ControlOf(element) : nullptr;
}

TEdit* EditOf(int element) { return dynamic_cast<TEdit*>(ControlOf(element)); }

}  // namespace

extern "C" {

// A key went down in a field (not Tab: that is a dialog key). Returns 1 when
// the window consumed it, so neither the field nor the browser acts on it.
EMSCRIPTEN_KEEPALIVE int dizi_key_down(int element, int keyCode, int shift) {
    TEdit* edit = EditOf(element);
    if (edit == nullptr || !edit->OnKeyDown) return 0;
    Word key = static_cast<Word>(keyCode);
    Application->Guarded([&] { edit->OnKeyDown(edit, key, static_cast<TShiftState>(shift)); });
    return key == 0 ? 1 : 0;
}

// A character is about to reach a field. Returns the character the field
// receives, 0 for none.
EMSCRIPTEN_KEEPALIVE int dizi_key_press(int element, int character) {
    TEdit* edit = EditOf(element);
    char key = static_cast<char>(character);
    if (edit != nullptr && edit->OnKeyPress) Application->Guarded([&] { edit->OnKeyPress(edit, key); });
    return static_cast<unsigned char>(key);
}

// A field's text changed.
EMSCRIPTEN_KEEPALIVE void dizi_changed(int element) {
    TEdit* edit = EditOf(element);
    if (edit != nullptr && edit->OnChange) Application->Guarded([edit] { edit->OnChange(edit); });
}

// Tab (forward) or Shift+Tab in a field. Returns 1 when it moved the focus.
EMSCRIPTEN_KEEPALIVE int dizi_dialog_key(int element, int forward) {
    bool moved = false;
    Application->Guarded([&] { moved = Application->DialogKey(ControlOf(element), forward != 0); });
    return moved ? 1 : 0;
}

// The pointer rests over a control's element now; -1: over none.
EMSCRIPTEN_KEEPALIVE void dizi_pointer_over(int element) {
    Application->Guarded([element] { Application->PointerOver(ControlOf(element)); });
}

// The page's layout changed (its size, its fonts): the labels fit their
// captions anew.
EMSCRIPTEN_KEEPALIVE void dizi_refit() {
    TForm* form = Application != nullptr ? Application->MainForm() : nullptr;
    if (form != nullptr) Application->Guarded([form] { form->Refit(); });
}

// The browser's language changed.
EMSCRIPTEN_KEEPALIVE void dizi_settings_changed() {
    Application->Guarded([] { Application->ReadDecimalSeparator(); });
}

}  // extern "C"
