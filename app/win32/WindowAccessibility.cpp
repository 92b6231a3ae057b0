// SPDX-License-Identifier: MIT
#include "win32/WindowAccessibility.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "win32/Bevel.h"
#include "win32/Form.h"
#include "shared/HintText.h"
#include "win32/Image.h"
#include "win32/Label.h"
#include "win32/Oleacc.h"
#include "win32/Panel.h"
#include "win32/StatusBar.h"
#include "win32/WideText.h"

namespace {

// What a screen reader reads: a text without the blanks at either end
// (the blanks that pad a figure on the right, the room left for the
// header's picture on the left).
std::wstring Spoken(std::wstring_view text) {
    // Only spaces and tabs are trimmed: "  12,5 " is read as "12,5", and a text of blanks alone
    // becomes empty, which Text later reports as no text.
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::wstring(text);
}

// The buffer has one place more than the reported length, for the terminator. That length may be
// larger than the text, so the string is cut to the number of characters really copied; a failure
// gives an empty string.
std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A RECT is laid out as two POINTs, top left and bottom right, hence the count of 2.
RECT OnScreen(HWND parent, RECT r) {
    MapWindowPoints(parent, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// One child of an accessible object: a child window with an object of its
// own, or a part that the window draws itself.
struct Element {
    // Null marks a part, and this is what the methods of WindowAccessible branch on. Where it is
    // set, the fields below stay at their defaults and the window's own object is asked instead.
    HWND window = nullptr;  // for a child window
    long role = ROLE_SYSTEM_STATICTEXT;
    std::wstring name;
    std::wstring value;
    std::wstring description;
    // Filled for parts only; a child window's rectangle is read from the window when it is needed.
    RECT place{};  // on the screen
};

// A label of the window, as a part of the window's object.
Element LabelElement(HWND parent, const TLabel& label) {
    // The hint decides what the caption means. Without one the caption is the name; with one the
    // short part of the hint is the name and the caption is the value. The caption is taken whole,
    // even where the label draws it rounded. The long part becomes the description only if it says
    // something else than the name.
    Element element;
    const std::wstring caption = Spoken(Widen(label.Caption()));
    if (label.Hint().empty()) {
        element.name = caption;
    } else {
        element.name = Widen(ShortHintPart(label.Hint()));
        element.value = caption;
        const std::string_view longPart = LongHintPart(label.Hint());
        if (longPart != ShortHintPart(label.Hint())) element.description = Widen(longPart);
    }
    element.place = OnScreen(parent, label.BoundsRect());
    return element;
}

bool IsDrawingOnly(const TControl* control) {
    return dynamic_cast<const TBevel*>(control) != nullptr || dynamic_cast<const TImage*>(control) != nullptr;
}

// The form's readable children in reading order: its labels and its child
// windows, top to bottom, left to right.
std::vector<const TControl*> FormChildren(const TForm& form) {
    // The position in this list plus one is the child number a screen reader uses. FormElements
    // and NotifyCaptionChanged both count by it, so a change to the filter or the order here
    // reaches both.
    std::vector<const TControl*> children;
    for (const TControl* child : form.GraphicChildren()) {
        if (dynamic_cast<const TLabel*>(child) != nullptr && !IsDrawingOnly(child)) children.push_back(child);
    }
    for (HWND window = GetWindow(form.Handle(), GW_CHILD); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        const TWinControl* control = TWinControl::FromHandle(window);
        // A window without a control or a hidden one gets no number, so showing or hiding a child
        // window shifts the numbers of those after it.
        if (control != nullptr && IsWindowVisible(window)) children.push_back(control);
    }
    // Controls count as one row only if their tops are equal: with (top, left) of (10, 80), (10,
    // 20) and (8, 200) the order is the third, the second, the first. At the same place the order
    // of insertion stays, labels before windows.
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
        const RECT& p = a->BoundsRect();
        const RECT& q = b->BoundsRect();
        return p.top != q.top ? p.top < q.top : p.left < q.left;
    });
    return children;
}

// Makes one element for each control, in the same order, so that the numbers of FormChildren hold
// here too.
std::vector<Element> FormElements(const TForm& form) {
    std::vector<Element> elements;
    for (const TControl* child : FormChildren(form)) {
        if (const auto* label = dynamic_cast<const TLabel*>(child)) {
            elements.push_back(LabelElement(form.Handle(), *label));
        } else {
            Element element;
            // Whatever is not a label came from the loop over child windows in FormChildren, so
            // the cast to TWinControl holds.
            element.window = static_cast<const TWinControl*>(child)->Handle();
            elements.push_back(std::move(element));
        }
    }
    return elements;
}

// An empty panel still gets its element, so panel 0 is child 1 and panel 1 is child 2 whatever
// they show. NotifyPanelTextChanged relies on this.
std::vector<Element> StatusElements(const TStatusBar& bar) {
    std::vector<Element> elements;
    for (int index = 0; index < 2; ++index) {
        Element element;
        element.name = Spoken(Widen(bar.PanelText(index)));
        RECT part{};
        // The bar gives the part's rectangle in its own client coordinates; OnScreen turns it into
        // the screen's.
        SendMessageW(bar.Handle(), SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&part));
        element.place = OnScreen(bar.Handle(), part);
        elements.push_back(std::move(element));
    }
    return elements;
}

// The visible child windows of a window, in their order.
std::vector<Element> ChildWindows(HWND parent) {
    std::vector<Element> elements;
    for (HWND window = GetWindow(parent, GW_CHILD); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        // Hidden windows get no number, as in FormChildren.
        if (!IsWindowVisible(window)) continue;
        Element element;
        element.window = window;
        elements.push_back(std::move(element));
    }
    return elements;
}

// The kind settles which children an object has and which role and name it gives for itself. Form,
// Header and StatusBar stand for controls found by FromHandle; Dialog and Message are bare
// windows.
enum class Kind { Form, Header, StatusBar, Dialog, Message };

// A control's client object: the system's standard one, with the parts the
// system cannot know (the children the window draws itself, the role and
// name of a header or a status bar).
class WindowAccessible final : public WindowObject {
public:
    // Takes over the caller's reference to `standard`; the base class releases it.
    WindowAccessible(HWND window, Kind kind, IAccessible* standard) : WindowObject(window, standard), kind_(kind) {}

    // IAccessible: the children.
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (count == nullptr) return E_POINTER;
        // Elements would be empty for a window that is gone, which would look like a window
        // without children, so this case is told apart first.
        if (!Alive()) return RPC_E_DISCONNECTED;
        *count = static_cast<long>(Elements().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // The list is built anew at each call, so a number means the child that holds it now. Find
        // returns a pointer into this list, which therefore has to stay in a local while the
        // element is in use.
        const std::vector<Element> elements = Elements();
        const Element* element = Find(elements, child);
        if (element == nullptr) return E_INVALIDARG;
        if (element->window == nullptr) return S_FALSE;  // a part: the caller asks this object about it
        return ObjectOf(element->window, object);
    }
    // Moves through the children by number. From the object itself only the first and last child
    // are answered here; from a child, right and down count as next, left and up as previous,
    // whatever the layout. Any other start goes to the standard object.
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_POINTER;
        // Emptied before any other return, so the caller gets a valid variant also when there is
        // no target.
        EmptyVariant(end);
        const std::vector<Element> elements = Elements();
        const long count = static_cast<long>(elements.size());
        long target = 0;
        if (IsSelf(start) && (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)) {
            target = direction == NAVDIR_FIRSTCHILD ? 1 : count;
        } else if (!IsSelf(start) && Find(elements, start) != nullptr) {
            const bool forward = direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT;
            const bool back = direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT;
            if (!forward && !back) return E_INVALIDARG;
            target = start.lVal + (forward ? 1 : -1);
        } else {
            return standard_->accNavigate(direction, start, end);
        }
        // Catches both ends and the empty list: after child 5 of 5 the target is 6, and in an
        // empty list the first child would be 1 and the last 0. S_FALSE says there is nothing in
        // that direction.
        if (target < 1 || target > count) return S_FALSE;
        return AsChild(elements, target, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        if (child == nullptr) return E_POINTER;
        EmptyVariant(child);
        const std::vector<Element> elements = Elements();
        const POINT point{x, y};
        // The parts first: they lie on the window's own face.
        for (long id = 1; id <= static_cast<long>(elements.size()); ++id) {
            // Child numbers start at 1, the vector at 0. Where two rectangles overlap, the lower
            // number wins.
            const Element& element = elements[static_cast<std::size_t>(id - 1)];
            RECT place = element.place;
            if (element.window != nullptr) GetWindowRect(element.window, &place);
            if (PtInRect(&place, point)) return AsChild(elements, id, child);
        }
        // Reached for the window's own face between the children and for points outside it; the
        // standard object tells these apart.
        return standard_->accHitTest(x, y, child);
    }

    // IAccessible: about this object (CHILDID_SELF) or one of its parts.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child)) {
            switch (kind_) {
                case Kind::Form: return standard_->get_accName(child, name);
                case Kind::Header: return Text(name, Spoken(WindowText(window_)));
                case Kind::Dialog:
                case Kind::Message: return Text(name, WindowText(window_));
                case Kind::StatusBar: break;
            }
            return Text(name, std::wstring());
        }
        // The two member pointers name the same property twice: the field to read for a part, and
        // the method to ask for a child window.
        return AboutPart(child, name, &Element::name, &IAccessible::get_accName);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (IsSelf(child)) return standard_->get_accValue(child, value);
        return AboutPart(child, value, &Element::value, &IAccessible::get_accValue);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child)) return standard_->get_accDescription(child, description);
        return AboutPart(child, description, &Element::description, &IAccessible::get_accDescription);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        if (IsSelf(child)) {
            // The form keeps the role the system gives it. Of the others, the header and the
            // message share the static text role.
            if (kind_ == Kind::Form) return standard_->get_accRole(child, role);
            EmptyVariant(role);
            role->vt = VT_I4;
            role->lVal = kind_ == Kind::StatusBar ? ROLE_SYSTEM_STATUSBAR
                         : kind_ == Kind::Dialog  ? ROLE_SYSTEM_DIALOG
                                                  : ROLE_SYSTEM_STATICTEXT;
            return S_OK;
        }
        const std::vector<Element> elements = Elements();
        const Element* element = Find(elements, child);
        if (element == nullptr) return E_INVALIDARG;
        // A child window knows its own role better than the list does: the element's role is only
        // the default there.
        if (element->window != nullptr) return AskChildObject(element->window, &IAccessible::get_accRole, role);
        EmptyVariant(role);
        role->vt = VT_I4;
        role->lVal = element->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        if (IsSelf(child)) {
            // The standard object's flags are kept and read-only is added for the header, the
            // status bar and the message. The bit is set only in a VT_I4 answer, since otherwise
            // lVal does not hold the flags.
            const HRESULT result = standard_->get_accState(child, state);
            if (kind_ != Kind::Form && kind_ != Kind::Dialog && SUCCEEDED(result) && state->vt == VT_I4) {
                state->lVal |= STATE_SYSTEM_READONLY;
            }
            return result;
        }
        const std::vector<Element> elements = Elements();
        const Element* element = Find(elements, child);
        if (element == nullptr) return E_INVALIDARG;
        if (element->window != nullptr) return AskChildObject(element->window, &IAccessible::get_accState, state);
        EmptyVariant(state);
        state->vt = VT_I4;
        // A part has no window to ask, so it counts as invisible exactly when the window that
        // draws it is.
        state->lVal = STATE_SYSTEM_READONLY | (IsWindowVisible(window_) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    // Answers with a left top corner and a size, not with two corners: a place from 10 to 110
    // across gives left 10 and width 100.
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (IsSelf(child)) return standard_->accLocation(left, top, width, height, child);
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        const std::vector<Element> elements = Elements();
        const Element* element = Find(elements, child);
        if (element == nullptr) return E_INVALIDARG;
        RECT place = element->place;
        // The element's own place is empty for a child window, so the window's current rectangle
        // replaces it.
        if (element->window != nullptr) GetWindowRect(element->window, &place);
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }

    // IAccessible: the rest as the standard object answers it for itself;
    // the parts have no help, shortcut, action or selection.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    // Here and in the methods below, a child number is not looked up: whatever is not the object
    // itself gets the same answer, even a number that no child has.
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return IsSelf(child) ? standard_->get_accHelp(child, help) : Nothing(help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return IsSelf(child) ? standard_->get_accHelpTopic(file, child, topic) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return IsSelf(child) ? standard_->get_accKeyboardShortcut(child, shortcut) : Nothing(shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return IsSelf(child) ? standard_->get_accDefaultAction(child, action) : Nothing(action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return IsSelf(child) ? standard_->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return IsSelf(child) ? standard_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

private:
    // The error box's windows stand for no control.
    bool Alive() const {
        // For a control the test is FromHandle and not IsWindow, because Elements goes on to use
        // the control that FromHandle returns.
        const bool control = kind_ != Kind::Dialog && kind_ != Kind::Message;
        return control ? TWinControl::FromHandle(window_) != nullptr : IsWindow(window_) != FALSE;
    }

    std::vector<Element> Elements() const {
        // With the window gone the list is empty, so Find fails and a question about a child ends
        // in E_INVALIDARG instead of reaching a control that no longer exists.
        if (!Alive()) return {};
        switch (kind_) {
            // The casts here rest on the kind alone. Kind::Form is given only by AnswerAsForm,
            // with a TForm's handle, and Kind::StatusBar only by the procedure that
            // MakeStatusBarAccessible installs on a TStatusBar.
            case Kind::Form: return FormElements(*static_cast<const TForm*>(TWinControl::FromHandle(window_)));
            case Kind::StatusBar:
                return StatusElements(*static_cast<const TStatusBar*>(TWinControl::FromHandle(window_)));
            case Kind::Dialog: return ChildWindows(window_);
            case Kind::Header:   // its picture is drawing only
            case Kind::Message:  // its scroll bar is the window's, not the client's
                break;
        }
        return {};
    }

    // With three elements the numbers 1 to 3 map to the indices 0 to 2. Number 0 is CHILDID_SELF
    // and yields null, so callers deal with IsSelf first. The pointer is valid only as long as the
    // vector is.
    static const Element* Find(const std::vector<Element>& elements, const VARIANT& child) {
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > static_cast<long>(elements.size())) return nullptr;
        return &elements[static_cast<std::size_t>(child.lVal - 1)];
    }

    // Asks for the object of the whole window, not of its client area alone. On success the caller
    // owns a reference.
    static HRESULT ObjectOf(HWND window, IDispatch** object) {
        const Oleacc& oleacc = LoadOleacc();
        if (oleacc.objectFromWindow == nullptr) return E_FAIL;
        return oleacc.objectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                       reinterpret_cast<void**>(object));
    }

    // The child with number `id`: a child window as its object, a part by its number.
    static HRESULT AsChild(const std::vector<Element>& elements, long id, VARIANT* out) {
        // The caller has checked that `id` lies between 1 and the size, and has emptied `out`.
        const Element& element = elements[static_cast<std::size_t>(id - 1)];
        if (element.window != nullptr) {
            IDispatch* object = nullptr;
            if (SUCCEEDED(ObjectOf(element.window, &object)) && object != nullptr) {
                out->vt = VT_DISPATCH;
                // The reference passes to the caller with the variant, so it is not released here.
                // If no object could be had, the code below falls back to the child's number.
                out->pdispVal = object;
                return S_OK;
            }
        }
        out->vt = VT_I4;
        out->lVal = id;
        return S_OK;
    }

    // Puts one question to a child window's own object. Each reference taken is released on every
    // path, the first as soon as QueryInterface has given the second or failed.
    template <class Answer>
    static HRESULT AskChildObject(HWND window, HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, Answer*),
                                  Answer* answer) {
        IDispatch* object = nullptr;
        if (FAILED(ObjectOf(window, &object)) || object == nullptr) return E_FAIL;
        IAccessible* accessible = nullptr;
        HRESULT result = object->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&accessible));
        object->Release();
        if (FAILED(result)) return result;
        VARIANT self;
        EmptyVariant(&self);
        self.vt = VT_I4;
        // Seen from its own object the child is CHILDID_SELF; its number among this window's
        // children means nothing there.
        self.lVal = CHILDID_SELF;
        result = (accessible->*ask)(self, answer);
        accessible->Release();
        return result;
    }

    // The common path of name, value and description. `out` is null before the lookup, so a
    // failure leaves no stray pointer for the caller to free.
    HRESULT AboutPart(const VARIANT& child, BSTR* out, std::wstring Element::*field,
                      HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, BSTR*)) const {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        const std::vector<Element> elements = Elements();
        const Element* element = Find(elements, child);
        if (element == nullptr) return E_INVALIDARG;
        if (element->window != nullptr) return AskChildObject(element->window, ask, out);
        return Text(out, element->*field);
    }

    // Each answer is a newly allocated string that the caller frees.
    static HRESULT Text(BSTR* out, const std::wstring& text) {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (text.empty()) return S_FALSE;  // "none", as MSAA says it
        *out = NewString(text);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    // Accepts a null `out`, unlike Text, and still answers that there is nothing.
    static HRESULT Nothing(BSTR* out) {
        if (out != nullptr) *out = nullptr;
        return S_FALSE;
    }

    Kind kind_;
};

// Only the client area's object is answered here. OBJID_CLIENT is -4, and lParam may bring it as
// 0x00000000FFFFFFFC or sign-extended to 64 bits; cutting it to a DWORD first makes both equal -4.
// An empty result tells the window procedure to go on with its default handling.
std::optional<LRESULT> Answer(HWND window, Kind kind, WPARAM wParam, LPARAM lParam) {
    // The object id arrives in the low 32 bits.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return std::nullopt;
    IAccessible* standard = StandardObject(window, OBJID_CLIENT);
    if (standard == nullptr) return std::nullopt;
    auto* accessible = new WindowAccessible(window, kind, standard);
    const std::optional<LRESULT> result = HandOut(accessible, wParam);
    // Drops the creator's reference. After a successful HandOut the system holds its own and the
    // object lives on; after a failure this was the last one, and the object deletes itself and
    // releases `standard`.
    accessible->Release();
    return result;
}

// The status bar's class is the system's, so its WM_GETOBJECT is caught by a subclass procedure. A
// request that Answer declines goes on to the bar itself, as all other messages do.
LRESULT CALLBACK StatusBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_GETOBJECT) {
        if (const auto answer = Answer(window, Kind::StatusBar, wParam, lParam)) return *answer;
    } else if (message == WM_NCDESTROY) {
        // A subclass must be removed before its window is gone, and this is the last message the
        // window gets. Procedure and id 0 have to be the pair given to SetWindowSubclass. The
        // message is still passed on below.
        RemoveWindowSubclass(window, StatusBarProcedure, 0);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

std::optional<LRESULT> AnswerAsForm(TForm& form, WPARAM wParam, LPARAM lParam) {
    return Answer(form.Handle(), Kind::Form, wParam, lParam);
}

std::optional<LRESULT> AnswerAsHeader(TPanel& panel, WPARAM wParam, LPARAM lParam) {
    return Answer(panel.Handle(), Kind::Header, wParam, lParam);
}

// Takes a bare window handle, as does AnswerAsMessage, because no control stands behind these
// windows.
std::optional<LRESULT> AnswerAsDialog(HWND box, WPARAM wParam, LPARAM lParam) {
    return Answer(box, Kind::Dialog, wParam, lParam);
}

std::optional<LRESULT> AnswerAsMessage(HWND view, WPARAM wParam, LPARAM lParam) {
    return Answer(view, Kind::Message, wParam, lParam);
}

// The bar must already have its window, so the constructor calls this after Attach.
void MakeStatusBarAccessible(TStatusBar& bar) { SetWindowSubclass(bar.Handle(), StatusBarProcedure, 0, 0); }

// Tells screen readers which child changed, by the number that FormChildren gives it: a label at
// index 4 is child 5. A label whose parent is not the form, such as one on a panel, is no child of
// the form's object and is passed over.
void NotifyCaptionChanged(const TLabel& label) {
    const auto* form = dynamic_cast<const TForm*>(label.Parent());
    // Only a window on the screen: a reader follows no other, and the
    // fields of one not yet shown would be left out of the count below. So
    // the results emptied before the window first appears tell nothing.
    if (form == nullptr || !IsWindowVisible(form->Handle())) return;
    // The label's number among the window's children.
    const std::vector<const TControl*> children = FormChildren(*form);
    // Compares addresses, so it finds this very control and not one with the same text.
    const auto found = std::find(children.begin(), children.end(), &label);
    if (found == children.end()) return;
    // A result's caption is its value; another label's, its name.
    NotifyWinEvent(label.Hint().empty() ? EVENT_OBJECT_NAMECHANGE : EVENT_OBJECT_VALUECHANGE, form->Handle(),
                   OBJID_CLIENT, static_cast<LONG>(found - children.begin() + 1));
}

// The part's number is its index plus one, as StatusElements lists them. The event is a change of
// name because a panel's text is its element's name.
void NotifyPanelTextChanged(const TStatusBar& bar, int index) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, bar.Handle(), OBJID_CLIENT, index + 1);
}
