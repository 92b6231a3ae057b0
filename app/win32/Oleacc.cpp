// SPDX-License-Identifier: MIT
#include "win32/Oleacc.h"

namespace {

using InitializeCom = HRESULT(WINAPI*)(void*, DWORD);

// A missing module and a missing export both come out as null, so LoadOleacc can do its lookups in
// a row and test them once at the end. Function must match the export's real signature; the casts
// do not check it.
template <class Function>
Function Entry(HMODULE module, const char* name) {
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

const Oleacc& LoadOleacc() {
    // The initializer runs at the first call only. A failed load is not tried again: later calls
    // get the same null entries.
    static const Oleacc oleacc = [] {
        Oleacc loaded;
        // Handing an object to another process marshals it through COM,
        // which this thread must have joined; a failure here only means no
        // object is handed out.
        const auto initialize = Entry<InitializeCom>(LoadLibraryW(L"ole32.dll"), "CoInitializeEx");
        // S_FALSE, for a thread that had already joined COM in this mode, passes as success; a
        // thread joined in another mode fails here.
        if (initialize == nullptr || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED))) return loaded;
        HMODULE module = LoadLibraryW(L"oleacc.dll");
        loaded.createStandardObject = Entry<decltype(loaded.createStandardObject)>(module, "CreateStdAccessibleObject");
        loaded.resultFromObject = Entry<decltype(loaded.resultFromObject)>(module, "LresultFromObject");
        loaded.objectFromWindow = Entry<decltype(loaded.objectFromWindow)>(module, "AccessibleObjectFromWindow");
        HMODULE automation = LoadLibraryW(L"oleaut32.dll");
        loaded.allocString = Entry<decltype(loaded.allocString)>(automation, "SysAllocStringLen");
        loaded.variantInit = Entry<decltype(loaded.variantInit)>(automation, "VariantInit");
        if (loaded.createStandardObject == nullptr || loaded.resultFromObject == nullptr ||
            loaded.objectFromWindow == nullptr || loaded.allocString == nullptr || loaded.variantInit == nullptr)
            return Oleacc{};
        return loaded;
    }();
    return oleacc;
}

// The caller owns the reference returned. Answer passes it on to a WindowObject, whose destructor
// releases it.
IAccessible* StandardObject(HWND window, LONG objectId) {
    const Oleacc& oleacc = LoadOleacc();
    IAccessible* standard = nullptr;
    if (oleacc.createStandardObject == nullptr ||
        FAILED(oleacc.createStandardObject(window, objectId, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&standard))))
        return nullptr;
    return standard;
}

std::optional<LRESULT> HandOut(IAccessible* accessible, WPARAM wParam) {
    const Oleacc& oleacc = LoadOleacc();
    if (oleacc.resultFromObject == nullptr) return std::nullopt;
    const LRESULT result = oleacc.resultFromObject(__uuidof(IAccessible), wParam, accessible);
    // A negative result is an error code, not an answer to give to the window message.
    if (result < 0) return std::nullopt;
    return result;
}

// The length comes from the view, so the text needs no terminator. The entry is called unchecked:
// Answer creates an object only after StandardObject succeeded, hence with every entry loaded.
BSTR NewString(std::wstring_view text) {
    return LoadOleacc().allocString(text.data(), static_cast<UINT>(text.size()));
}

void EmptyVariant(VARIANT* variant) { LoadOleacc().variantInit(variant); }

HRESULT STDMETHODCALLTYPE WindowObject::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // Both bases contain an IUnknown. COM compares objects by that pointer, so it must come by the
    // same base each time.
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

ULONG STDMETHODCALLTYPE WindowObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG STDMETHODCALLTYPE WindowObject::Release() {
    // The count is kept in a local because the member is gone after the delete.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE WindowObject::GetWindow(HWND* window) {
    if (window == nullptr) return E_POINTER;
    *window = window_;
    return S_OK;
}
