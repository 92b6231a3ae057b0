// SPDX-License-Identifier: MIT
// The few entries of oleacc.dll and oleaut32.dll that the program's
// accessible objects need, loaded at the first request of a screen reader,
// so that a start without one pays nothing for COM, oleacc.dll or
// oleaut32.dll; and what those objects share.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string_view>

struct Oleacc {
    HRESULT(WINAPI* createStandardObject)(HWND, LONG, REFIID, void**) = nullptr;
    LRESULT(WINAPI* resultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* objectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
    // The strings and variants handed to a screen reader, which frees them
    // with the same library.
    BSTR(WINAPI* allocString)(const OLECHAR*, UINT) = nullptr;
    void(WINAPI* variantInit)(VARIANTARG*) = nullptr;
};

// Loaded once, on the window's thread, and kept for the process's life;
// every entry is null where loading any of them failed, so no object exists
// that could not make its strings and variants.
const Oleacc& LoadOleacc();

// The standard object of `window` for `objectId`, or null.
IAccessible* StandardObject(HWND window, LONG objectId);

// Hands `accessible` out as the answer to WM_GETOBJECT; nothing where that
// failed. The caller keeps its own reference.
std::optional<LRESULT> HandOut(IAccessible* accessible, WPARAM wParam);

BSTR NewString(std::wstring_view text);
void EmptyVariant(VARIANT* variant);

inline bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The base of the program's accessible objects: each stands for one window
// and answers what it does not know itself as the system's standard object
// of that window does. It holds the window, not the control: a screen
// reader may keep the object after the window is gone, and then gets
// "disconnected". Starts with one reference, the creator's.
class WindowObject : public IAccessible, public IOleWindow {
public:
    WindowObject(HWND window, IAccessible* standard) : window_(window), standard_(standard) {}
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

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
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

protected:
    virtual ~WindowObject() { standard_->Release(); }

    HWND window_;
    IAccessible* standard_;  // owned

private:
    LONG references_ = 1;
};
