// SPDX-License-Identifier: MIT
#include "win32/EditAccessibility.h"

#include <string>

#include "win32/Control.h"
#include "shared/HintText.h"
#include "win32/WideText.h"
#include "win32/Oleacc.h"

namespace {

// Answers a screen reader's request for an input field with an object wrapped around the system's
// own. AnswerAsEditField builds the wrapper and hands it out; the client's calls then arrive on it
// one by one. Name and description go through Answer, which finds the control by its window at
// each call and reads its hint, while the other calls here pass to standard_ with their arguments
// and results unchanged. No pointer to the control is kept, because a client may hold the object
// longer than the field exists.
class EditAccessible final : public WindowObject {
public:
    using WindowObject::WindowObject;

    // IAccessible: the field's name and description, from its hint.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Answer(child, name, [](const TWinControl& edit) { return Widen(ShortHintPart(edit.Hint())); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Answer(child, description, [](const TWinControl& edit) {
            // A hint without a long part is the name already.
            const std::string_view longPart = LongHintPart(edit.Hint());
            // The empty string makes Answer return S_FALSE, so that a reader is not given the same
            // text twice.
            return longPart == ShortHintPart(edit.Hint()) ? std::wstring() : Widen(longPart);
        });
    }
    // IAccessible: the rest as the system's edit control answers it.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // The child id is passed on as it came: here the system's object judges it, not IsSelf.
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }

private:
    // Looked up anew each time: null once TWinControl's destructor has removed the property from
    // the window.
    TWinControl* Field() const { return TWinControl::FromHandle(window_); }

    // The common path of name and description. `text` is called only after the arguments have been
    // checked and the control found, so it can take a live reference. The result is set to null
    // before the other checks, which leaves the caller a defined value on every early return.
    template <class Text>
    HRESULT Answer(const VARIANT& child, BSTR* out, Text text) const {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        // The hint describes the field as a whole, so an id for anything else gets no text.
        if (!IsSelf(child)) return E_INVALIDARG;
        const TWinControl* edit = Field();
        // The client still holds the object, but its field is gone.
        if (edit == nullptr) return RPC_E_DISCONNECTED;
        const std::wstring answer = text(*edit);
        if (answer.empty()) return S_FALSE;  // "none", as MSAA says it
        *out = NewString(answer);
        // By COM's rule for out parameters, the string is the caller's to free.
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }
};

}  // namespace

std::optional<LRESULT> AnswerAsEditField(HWND field, WPARAM wParam, LPARAM lParam) {
    // The object id arrives in the low 32 bits.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return std::nullopt;
    IAccessible* standard = StandardObject(field, OBJID_CLIENT);
    // Without a standard object there is nothing to wrap; the empty answer lets TEdit::Dispatch
    // pass the message on to the system's edit control.
    if (standard == nullptr) return std::nullopt;
    auto* accessible = new EditAccessible(field, standard);
    const std::optional<LRESULT> result = HandOut(accessible, wParam);
    // Gives up the reference this function holds from creating the object; from here on only
    // references taken while handing it out keep it alive. The result is a plain number and stays
    // valid either way.
    accessible->Release();
    return result;
}
