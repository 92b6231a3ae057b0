// SPDX-License-Identifier: MIT
#include "win32/EditAccessibility.h"

#include <oleacc.h>

#include <string>

#include "win32/Control.h"
#include "shared/HintText.h"
#include "win32/WideText.h"

namespace {

using InitializeCom = HRESULT(WINAPI*)(void*, DWORD);
using CreateStandardObject = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using ResultFromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

struct Oleacc {
    CreateStandardObject createStandardObject = nullptr;
    ResultFromObject resultFromObject = nullptr;
};

template <class Function>
Function Entry(HMODULE module, const char* name) {
    return module == nullptr ? nullptr : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Loaded once, on the window's thread, and kept for the process's life;
// neither DLL is among the program's imports, so start-up never loads them.
const Oleacc& LoadOleacc() {
    static const Oleacc oleacc = [] {
        Oleacc loaded;
        // Handing an object to another process marshals it through COM,
        // which this thread must have joined; a failure here only means no
        // object is handed out.
        const auto initialize = Entry<InitializeCom>(LoadLibraryW(L"ole32.dll"), "CoInitializeEx");
        if (initialize == nullptr || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED))) return loaded;
        HMODULE module = LoadLibraryW(L"oleacc.dll");
        loaded.createStandardObject = Entry<CreateStandardObject>(module, "CreateStdAccessibleObject");
        loaded.resultFromObject = Entry<ResultFromObject>(module, "LresultFromObject");
        return loaded;
    }();
    return oleacc;
}

BSTR NewString(std::wstring_view text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Holds the field's window, not the field: a screen reader may keep the
// object after the window is gone, and then gets "disconnected".
class EditAccessible final : public IAccessible, public IOleWindow {
public:
    EditAccessible(HWND field, IAccessible* standard) : field_(field), standard_(standard) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
        } else if (iid == __uuidof(IOleWindow)) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: as the standard object answers it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
    }

    // IOleWindow: the window this object stands for.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) return E_POINTER;
        *window = field_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible: the field's name and description, from its hint.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Answer(child, name, [](const TWinControl& edit) { return Widen(ShortHintPart(edit.Hint())); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Answer(child, description, [](const TWinControl& edit) {
            // A hint without a long part is the name already.
            const std::string_view longPart = LongHintPart(edit.Hint());
            return longPart == ShortHintPart(edit.Hint()) ? std::wstring() : Widen(longPart);
        });
    }
    // IAccessible: the rest as the system's edit control answers it.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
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
    ~EditAccessible() { standard_->Release(); }

    TWinControl* Field() const { return TWinControl::FromHandle(field_); }

    template <class Text>
    HRESULT Answer(const VARIANT& child, BSTR* out, Text text) const {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (!IsSelf(child)) return E_INVALIDARG;
        const TWinControl* edit = Field();
        if (edit == nullptr) return RPC_E_DISCONNECTED;
        const std::wstring answer = text(*edit);
        if (answer.empty()) return S_FALSE;  // "none", as MSAA says it
        *out = NewString(answer);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    LONG references_ = 1;
    HWND field_;
    IAccessible* standard_;  // owned
};

}  // namespace

std::optional<LRESULT> AnswerAsEditField(HWND field, WPARAM wParam, LPARAM lParam) {
    // The object id arrives in the low 32 bits.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return std::nullopt;
    const Oleacc& oleacc = LoadOleacc();
    if (oleacc.createStandardObject == nullptr || oleacc.resultFromObject == nullptr) return std::nullopt;
    IAccessible* standard = nullptr;
    if (FAILED(oleacc.createStandardObject(field, OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&standard))))
        return std::nullopt;
    auto* accessible = new EditAccessible(field, standard);
    const LRESULT result = oleacc.resultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(accessible));
    accessible->Release();
    if (result < 0) return std::nullopt;
    return result;
}

