// SPDX-License-Identifier: MIT
// What a screen reader finds in the program's windows through MSAA, read
// from another process under the same Wine server, as a screen reader reads
// them:
//
//   accessible_tree.exe PREFIX      every visible top-level window whose
//                                   caption starts with PREFIX: its window
//                                   object, then its client object's tree
//                                   (AccessibleChildren, depth first), one
//                                   JSON object per line
//   accessible_tree.exe --events MS the name and value changes any other
//                                   process tells (SetWinEventHook) for MS
//                                   milliseconds, one JSON object per line
//
// Each line holds "depth", "role" (an MSAA role number), "name", "value",
// "description" and "state"; an event line has "event" ("name" or "value")
// as well. Texts are written as UTF-8.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "JsonLines.h"

namespace {

// MSAA getters take the child as a VT_I4 variant; CHILDID_SELF (0) means the object itself. Such a
// variant owns no memory, so the callers can pass it as a temporary without clearing it.
VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// Takes the getter as a pointer to member, so name, value and description share one path. Only
// S_OK counts: S_FALSE also passes SUCCEEDED but means the object has no such text. Failure,
// S_FALSE or null all give an empty string.
std::wstring Text(IAccessible* accessible, long id, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR got = nullptr;
    std::wstring out;
    // SysStringLen reads the length stored with the BSTR, so a null character inside the text does
    // not cut it short.
    if ((accessible->*get)(Child(id), &got) == S_OK && got != nullptr) out.assign(got, SysStringLen(got));
    SysFreeString(got);
    return out;
}

// Anything but a VT_I4 answer gives 0, for instance a role told as a string; VariantClear then
// frees that string.
long Number(IAccessible* accessible, long id, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT answer;
    VariantInit(&answer);
    long number = 0;
    if (SUCCEEDED((accessible->*get)(Child(id), &answer)) && answer.vt == VT_I4) number = answer.lVal;
    VariantClear(&answer);
    return number;
}

// Leaves the JSON object open: each caller adds its own fields, if any, and the closing brace.
std::string Describe(IAccessible* accessible, long id, int depth) {
    return "{\"depth\":" + std::to_string(depth) + ",\"role\":" +
           std::to_string(Number(accessible, id, &IAccessible::get_accRole)) +
           ",\"name\":" + Json(Text(accessible, id, &IAccessible::get_accName)) +
           ",\"value\":" + Json(Text(accessible, id, &IAccessible::get_accValue)) +
           ",\"description\":" + Json(Text(accessible, id, &IAccessible::get_accDescription)) +
           ",\"state\":" + std::to_string(Number(accessible, id, &IAccessible::get_accState));
}

// Writes the object's own line before those of its children, so a reader can rebuild the tree from
// the order of lines and their depth. The caller keeps its reference to the object.
void Walk(IAccessible* accessible, int depth) {
    Write(Describe(accessible, CHILDID_SELF, depth) + "}");
    long count = 0;
    if (FAILED(accessible->get_accChildCount(&count)) || count <= 0) return;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long obtained = 0;
    if (FAILED(AccessibleChildren(accessible, 0, count, children.data(), &obtained))) return;
    // AccessibleChildren may deliver fewer children than were counted, so only the obtained
    // entries are read.
    for (long i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
            IAccessible* object = nullptr;
            if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object)))) {
                // A child window's object holds its client, which holds what it shows.
                IAccessible* client = nullptr;
                HWND window = nullptr;
                if (SUCCEEDED(WindowFromAccessibleObject(object, &window)) && window != nullptr &&
                    SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                         __uuidof(IAccessible), reinterpret_cast<void**>(&client)))) {
                    // The client takes the window object's place at depth + 1; the window object
                    // itself gets no line.
                    Walk(client, depth + 1);
                    client->Release();
                } else {
                    Walk(object, depth + 1);
                }
                // Gives back the reference from QueryInterface; the one held by the variant goes
                // with VariantClear below.
                object->Release();
            }
        } else if (child.vt == VT_I4) {
            // A bare id is a simple element without an object of its own: its parent answers for
            // it, and there is nothing below it to walk.
            Write(Describe(accessible, child.lVal, depth + 1) + "}");
        }
        VariantClear(&child);
    }
}

// Passed through EnumWindows as its LPARAM: the prefix goes in, the matching windows come out.
struct Search {
    std::wstring prefix;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND window, LPARAM search) {
    auto* s = reinterpret_cast<Search*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t caption[512] = {};
    GetWindowTextW(window, caption, 512);
    // rfind with position 0 matches only at the start: "Di" finds "Dizi" but not "My Dizi", and an
    // empty prefix matches every caption.
    if (process != GetCurrentProcessId() && IsWindowVisible(window) &&
        std::wstring(caption).rfind(s->prefix, 0) == 0)
        s->found.push_back(window);
    // TRUE keeps the enumeration going, so several matching windows are all collected.
    return TRUE;
}

// Called on the thread that set the hook, while ListEvents pumps messages. For a simple element
// the object returned is its parent and id names the element, so both go to Describe. If the
// object can no longer be reached, the event is dropped.
void CALLBACK Changed(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    IAccessible* accessible = nullptr;
    VARIANT id;
    VariantInit(&id);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                         &id)) ||
        accessible == nullptr)
        return;
    Write(Describe(accessible, id.vt == VT_I4 ? id.lVal : CHILDID_SELF, 0) + ",\"event\":\"" +
          (event == EVENT_OBJECT_VALUECHANGE ? "value" : "name") + "\"}");
    accessible->Release();
}

int ListEvents(DWORD milliseconds) {
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, Changed, 0, 0,
                                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (hook == nullptr) return 1;
    // Written only once the hook is in place, so whoever reads this line can start causing
    // changes.
    Write("{\"listening\":true}");
    const DWORD end = GetTickCount() + milliseconds;
    for (DWORD now = GetTickCount(); now < end; now = GetTickCount()) {
        // Out-of-context events arrive through this thread's message queue, so it must wait for
        // messages rather than sleep. The timeout is what remains: 400 ms into a run of 1000, at
        // most 600.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
}

}  // namespace

// Exits with 0 even when no window matches, then without output; 1 means the hook could not be
// set, 2 wrong usage.
int wmain(int argc, wchar_t* argv[]) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Text that is not a number becomes 0 milliseconds, which ends the listening at once.
    // "--events" without a time is taken as a caption prefix.
    if (argc == 3 && std::wstring(argv[1]) == L"--events") return ListEvents(static_cast<DWORD>(_wtoi(argv[2])));
    if (argc != 2) {
        Write("usage: accessible_tree.exe PREFIX | --events MILLISECONDS");
        return 2;
    }
    Search search{argv[1], {}};
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.found) {
        IAccessible* frame = nullptr;
        // A window may have closed since it was collected; it is skipped and the others are still
        // read.
        if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&frame))))
            continue;
        Write(Describe(frame, CHILDID_SELF, 0) + ",\"window\":true}");
        frame->Release();
        IAccessible* client = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&client)))) {
            // Starts at 1 because the window object's line above has depth 0.
            Walk(client, 1);
            client->Release();
        }
    }
    return 0;
}
