// SPDX-License-Identifier: MIT
#include "Edit.h"

#include <algorithm>
#include <climits>
#include <cwctype>

#include <windowsx.h>  // GET_X_LPARAM, GET_Y_LPARAM

#include "Application.h"
#include "EditAccessibility.h"
#include "Form.h"
#include "WideText.h"
#include "calc/Errors.h"

namespace {

constexpr wchar_t kClassName[] = L"TEdit";
// Space between the sunken frame and the text, as an edit control keeps it.
constexpr int kMarginX = 2;
constexpr int kMarginY = 1;
// No field shows more characters than this at once; measuring stops there.
constexpr std::size_t kMostInView = 1024;

enum MenuCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

TShiftState ShiftState() {
    unsigned state = ssNone;
    if (GetKeyState(VK_SHIFT) < 0) state |= ssShift;
    if (GetKeyState(VK_MENU) < 0) state |= ssAlt;
    if (GetKeyState(VK_CONTROL) < 0) state |= ssCtrl;
    return static_cast<TShiftState>(state);
}

// A character as the filter sees it: one byte of the system's code page.
// One that has no such byte becomes 0x7F, which no filter lets through.
char AnsiCharacter(wchar_t character) {
    if (character < 0x80) return static_cast<char>(character);
    char ansi = 0;
    BOOL lost = FALSE;
    if (WideCharToMultiByte(CP_ACP, 0, &character, 1, &ansi, 1, nullptr, &lost) != 1 || lost) return '\x7F';
    return ansi;
}

wchar_t WideCharacter(char character) {
    if (static_cast<unsigned char>(character) < 0x80) return static_cast<wchar_t>(character);
    wchar_t wide = 0;
    if (MultiByteToWideChar(CP_ACP, 0, &character, 1, &wide, 1) != 1) return L'\x7F';
    return wide;
}

bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void RegisterEditClass(WNDPROC procedure) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance, kClassName, &windowClass)) return;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

}  // namespace

TEdit::TEdit(TWinControl* parent, const TDesign& design) : TWinControl(parent, design) {
    RegisterEditClass(&TEdit::WindowProc);
    const RECT& r = BoundsRect();
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent->Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (edit == nullptr) throw Exception("Eingabefeld nicht erzeugt");
    Attach(edit);
    HDC dc = GetDC(edit);
    HGDIOBJ old = SelectObject(dc, Font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    lineHeight_ = metrics.tmHeight;
}

std::string TEdit::Text() const { return Narrow(text_); }

LRESULT CALLBACK TEdit::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* edit = static_cast<TEdit*>(TWinControl::FromHandle(window));
    if (edit == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    // No exception may unwind through the system's frames; an error ends
    // the handling of the message.
    Application->Guarded([&] { result = edit->Dispatch(message, wParam, lParam); });
    return result;
}

LRESULT TEdit::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            Word key = static_cast<Word>(wParam);
            const TShiftState shift = ShiftState();
            if (OnKeyDown) OnKeyDown(this, key, shift);
            if (key == 0) return 0;  // consumed: neither the field nor the system acts on it
            if (message == WM_KEYDOWN) {
                EditKey(key, shift);
                return 0;
            }
            break;
        }
        case WM_CHAR: {
            char key = AnsiCharacter(static_cast<wchar_t>(wParam));
            if (OnKeyPress) OnKeyPress(this, key);
            if (key != 0) Character(WideCharacter(key));  // dropped without a sound otherwise
            return 0;
        }
        case WM_LBUTTONDOWN: {
            // A left click places the caret and selects nothing.
            leftButtonDown_ = true;
            if (GetFocus() != Handle()) ::SetFocus(Handle());
            leftButtonDown_ = false;
            if (GetFocus() != Handle()) return 0;
            SetCapture(Handle());
            dragging_ = true;
            MoveCaret(PositionAt(GET_X_LPARAM(lParam) - TextRect().left), (wParam & MK_SHIFT) != 0);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (dragging_) MoveCaret(PositionAt(GET_X_LPARAM(lParam) - TextRect().left), true);
            return 0;
        case WM_LBUTTONUP:
            if (dragging_) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            dragging_ = false;
            return 0;
        case WM_CANCELMODE:
            if (dragging_) ReleaseCapture();
            break;
        case WM_LBUTTONDBLCLK: {
            // The word under the pointer: the run of non-blanks around it.
            std::size_t start = PositionAt(GET_X_LPARAM(lParam) - TextRect().left);
            std::size_t end = start;
            while (start > 0 && !iswspace(text_[start - 1])) --start;
            while (end < text_.size() && !iswspace(text_[end])) ++end;
            anchor_ = start;
            caret_ = end;
            Changed(false);
            return 0;
        }
        case WM_RBUTTONDOWN:
            // A right click gives the field the focus first; entered so, it
            // selects its whole text, and a paste replaces it.
            if (GetFocus() != Handle()) ::SetFocus(Handle());
            return 0;
        case WM_CONTEXTMENU: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (at.x == -1 && at.y == -1) {
                at = POINT{TextRect().left + XOf(caret_), TextRect().top + lineHeight_};
                ClientToScreen(Handle(), &at);
            }
            ShowContextMenu(at);
            return 0;
        }
        case WM_SETFOCUS:
            focused_ = true;
            CreateCaret(Handle(), nullptr, 1, lineHeight_);
            caretShown_ = false;
            if (Form()->Entered(this) && !leftButtonDown_) {
                anchor_ = 0;
                caret_ = text_.size();
            }
            Changed(false);
            return 0;
        case WM_KILLFOCUS:
            focused_ = false;
            dragging_ = false;
            DestroyCaret();
            caretShown_ = false;
            InvalidateRect(Handle(), nullptr, FALSE);  // the selection shows only with the focus
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(Handle(), &paint);
            Paint(dc);
            EndPaint(Handle(), &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // Paint fills it all
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(Font());
        case WM_GETOBJECT:
            if (const auto answer = AnswerAsEditField(Handle(), wParam, lParam)) return *answer;
            break;
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(std::min<std::size_t>(text_.size(), INT_MAX));
        case WM_GETTEXT: {
            if (wParam == 0 || lParam == 0) return 0;
            const std::size_t count = std::min<std::size_t>(text_.size(), wParam - 1);
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            std::copy_n(text_.data(), count, buffer);
            buffer[count] = L'\0';
            return static_cast<LRESULT>(count);
        }
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            std::wstring next = text != nullptr ? std::wstring(text) : std::wstring();
            const bool differs = next != text_;
            text_ = std::move(next);
            caret_ = anchor_ = first_ = 0;
            canUndo_ = false;
            Changed(differs);
            return TRUE;
        }
        case EM_GETSEL:
            if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelectionStart());
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelectionEnd());
            return MAKELRESULT(std::min<std::size_t>(SelectionStart(), 0xFFFF),
                               std::min<std::size_t>(SelectionEnd(), 0xFFFF));
        case EM_SETSEL: {
            const auto start = static_cast<std::ptrdiff_t>(static_cast<int>(wParam));
            const auto end = static_cast<std::ptrdiff_t>(static_cast<int>(lParam));
            if (start < 0) {
                anchor_ = caret_ = SelectionEnd();
            } else {
                anchor_ = std::min(static_cast<std::size_t>(start), text_.size());
                caret_ = end < 0 ? text_.size() : std::min(static_cast<std::size_t>(end), text_.size());
            }
            Changed(false);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(Handle(), message, wParam, lParam);
}

// -- Editing --

void TEdit::ReplaceSelection(std::wstring_view insert) {
    if (insert.empty() && !HasSelection()) return;  // an edit that changes nothing sends no event
    undoText_ = text_;
    undoCaret_ = caret_;
    canUndo_ = true;
    const std::size_t start = SelectionStart();
    text_.replace(start, SelectionEnd() - start, insert);
    caret_ = anchor_ = start + insert.size();
    Changed(true);
}

void TEdit::ReplaceAllText(std::wstring_view text) {
    SelectAll();
    ReplaceSelection(text);
}

void TEdit::MoveCaret(std::size_t position, bool extendSelection) {
    caret_ = std::min(position, text_.size());
    if (!extendSelection) anchor_ = caret_;
    Changed(false);
}

void TEdit::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
    Changed(false);
}

void TEdit::Undo() {
    if (!canUndo_) return;
    // As an edit control's: one step, and undoing again redoes it.
    std::swap(text_, undoText_);
    std::swap(caret_, undoCaret_);
    caret_ = anchor_ = std::min(caret_, text_.size());
    Changed(true);
}

void TEdit::Copy() const {
    if (!HasSelection() || !OpenClipboard(Handle())) return;
    EmptyClipboard();
    const std::size_t count = SelectionEnd() - SelectionStart();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(wchar_t))) {
        auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy_n(text_.data() + SelectionStart(), count, copy);
        copy[count] = L'\0';
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

void TEdit::Cut() {
    Copy();
    ReplaceSelection({});
}

void TEdit::Paste() {
    // The clipboard's text as it is: letters, blanks, line breaks and all.
    std::wstring clip;
    if (!OpenClipboard(Handle())) return;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(memory))) {
            clip.assign(text, wcsnlen(text, GlobalSize(memory) / sizeof(wchar_t)));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    ReplaceSelection(clip);
}

void TEdit::Character(wchar_t character) {
    switch (character) {
        case L'\b':
            if (!HasSelection()) {
                if (caret_ == 0) return;
                anchor_ = PreviousPosition(caret_);
            }
            ReplaceSelection({});
            return;
        case 0x01: SelectAll(); return;  // Ctrl+A
        case 0x03: Copy(); return;       // Ctrl+C
        case 0x16: Paste(); return;      // Ctrl+V
        case 0x18: Cut(); return;        // Ctrl+X
        case 0x1A: Undo(); return;       // Ctrl+Z
        default:
            if (character < 0x20) return;  // Enter, Escape and the like type nothing
            ReplaceSelection(std::wstring_view(&character, 1));
    }
}

void TEdit::EditKey(Word key, TShiftState shift) {
    const bool extend = (shift & ssShift) != 0;
    switch (key) {
        case VK_LEFT: MoveCaret(PreviousPosition(caret_), extend); break;
        case VK_RIGHT: MoveCaret(NextPosition(caret_), extend); break;
        case VK_HOME: MoveCaret(0, extend); break;
        case VK_END: MoveCaret(text_.size(), extend); break;
        case VK_DELETE:
            if (extend) {
                Cut();
            } else {
                if (!HasSelection()) anchor_ = NextPosition(caret_);
                ReplaceSelection({});
            }
            break;
        case VK_INSERT:
            if (extend) Paste();
            else if ((shift & ssCtrl) != 0) Copy();
            break;
        default: break;
    }
}

void TEdit::Changed(bool textChanged) {
    ScrollToCaret();
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateCaret();
    if (!textChanged) return;
    NotifyValueChanged(Handle());
    if (OnChange) OnChange(this);
}

std::size_t TEdit::NextPosition(std::size_t position) const {
    if (position >= text_.size()) return text_.size();
    ++position;
    if (position < text_.size() && IsLowSurrogate(text_[position])) ++position;
    return position;
}

std::size_t TEdit::PreviousPosition(std::size_t position) const {
    if (position == 0) return 0;
    --position;
    if (position > 0 && IsLowSurrogate(text_[position])) --position;
    return position;
}

// -- View --

RECT TEdit::TextRect() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    return RECT{r.left + kMarginX, r.top + kMarginY, std::max(r.left + kMarginX, r.right - kMarginX), r.bottom};
}

std::vector<int> TEdit::Advances(std::size_t from, std::size_t maxCount, int maxWidth) const {
    std::vector<int> widths;
    if (from >= text_.size()) return widths;
    const std::size_t count = std::min(text_.size() - from, maxCount);
    widths.resize(count);
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, Font());
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text_.data() + from, static_cast<int>(count), maxWidth, &fit, widths.data(), &size);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    // One character beyond the last that fits, so a partly visible one is drawn too.
    widths.resize(std::min<std::size_t>(count, static_cast<std::size_t>(fit) + 1));
    return widths;
}

int TEdit::XOf(std::size_t position) const {
    if (position <= first_) return 0;
    const std::size_t count = position - first_;
    if (count > kMostInView) return INT_MAX / 2;
    const std::vector<int> widths = Advances(first_, count, INT_MAX / 2);
    return widths.empty() ? 0 : widths[std::min(widths.size(), count) - 1];
}

std::size_t TEdit::PositionAt(int x) const {
    if (x < 0) return first_ > 0 ? PreviousPosition(first_) : 0;  // dragging left scrolls
    const std::vector<int> widths = Advances(first_, kMostInView, x + 1);
    int left = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int right = widths[i];
        // Inside this character: the nearer of its two edges.
        if (x < right) return x - left < right - x ? first_ + i : first_ + i + 1;
        left = right;
    }
    // Beyond the last character in view: dragging right scrolls.
    return std::min(text_.size(), first_ + widths.size());
}

void TEdit::ScrollToCaret() {
    const RECT area = TextRect();
    const int width = std::max<int>(1, area.right - area.left);
    if (first_ > text_.size()) first_ = text_.size();
    if (caret_ < first_) {
        first_ = caret_;
    } else if (XOf(caret_) > width - 1) {
        // The caret at the right edge: the characters before it that fit.
        const std::size_t from = caret_ > kMostInView ? caret_ - kMostInView : 0;
        const std::vector<int> widths = Advances(from, caret_ - from, INT_MAX / 2);
        const int total = widths.empty() ? 0 : widths.back();
        std::size_t start = 0;
        while (start < widths.size() && total - widths[start] > width - 1) ++start;
        first_ = from + std::min(start + 1, widths.size());
    } else if (first_ > 0 && text_.size() - first_ <= kMostInView && XOf(text_.size()) < width - 1) {
        // Room at the right end after a deletion: the text before scrolls in.
        const std::size_t from = text_.size() > kMostInView ? text_.size() - kMostInView : 0;
        const std::vector<int> widths = Advances(from, text_.size() - from, INT_MAX / 2);
        const int total = widths.empty() ? 0 : widths.back();
        // The width of the text from `start` to the end.
        auto tail = [&](std::size_t start) { return total - (start == from ? 0 : widths[start - from - 1]); };
        while (first_ > from && tail(first_ - 1) <= width - 1) --first_;
    }
    if (first_ > 0 && first_ < text_.size() && IsLowSurrogate(text_[first_])) --first_;
}

void TEdit::UpdateCaret() {
    if (!focused_) return;
    const RECT area = TextRect();
    SetCaretPos(area.left + XOf(caret_), area.top);
    // The caret blinks only where nothing is selected.
    if (!HasSelection() && !caretShown_) {
        ShowCaret(Handle());
        caretShown_ = true;
    } else if (HasSelection() && caretShown_) {
        HideCaret(Handle());
        caretShown_ = false;
    }
}

void TEdit::Paint(HDC dc) {
    RECT client{};
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const RECT area = TextRect();
    const std::vector<int> widths = Advances(first_, kMostInView, area.right - area.left);
    if (widths.empty()) return;
    HGDIOBJ old = SelectObject(dc, Font());
    SetBkMode(dc, OPAQUE);
    const std::size_t end = first_ + widths.size();
    const std::size_t selectionStart = focused_ ? std::clamp(SelectionStart(), first_, end) : end;
    const std::size_t selectionEnd = focused_ ? std::clamp(SelectionEnd(), first_, end) : end;
    auto draw = [&](std::size_t from, std::size_t to, bool selected) {
        if (from >= to) return;
        const int x = from == first_ ? 0 : widths[from - first_ - 1];
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        ExtTextOutW(dc, area.left + x, area.top, ETO_CLIPPED, &area, text_.data() + from, static_cast<UINT>(to - from),
                    nullptr);
    };
    draw(first_, selectionStart, false);
    draw(selectionStart, selectionEnd, true);
    draw(selectionEnd, end, false);
    SelectObject(dc, old);
}

void TEdit::ShowContextMenu(POINT screen) {
    // The entries of the system's edit menu, in German as the window is.
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return;
    const bool selection = HasSelection();
    const bool clipboardHasText = IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;
    auto add = [menu](UINT id, const wchar_t* text, bool enabled) {
        AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
    };
    add(kUndo, L"&R\u00fcckg\u00e4ngig", canUndo_);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kCut, L"&Ausschneiden", selection);
    add(kCopy, L"&Kopieren", selection);
    add(kPaste, L"E&inf\u00fcgen", clipboardHasText);
    add(kDelete, L"&L\u00f6schen", selection);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kSelectAll, L"Alles &markieren", SelectionEnd() - SelectionStart() < text_.size());
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, Handle(), nullptr));
    DestroyMenu(menu);
    switch (command) {
        case kUndo: Undo(); break;
        case kCut: Cut(); break;
        case kCopy: Copy(); break;
        case kPaste: Paste(); break;
        case kDelete: ReplaceSelection({}); break;
        case kSelectAll: SelectAll(); break;
        default: break;
    }
}
