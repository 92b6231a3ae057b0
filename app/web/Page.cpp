// SPDX-License-Identifier: MIT
#include "web/Page.h"

#include <emscripten.h>


// Texts cross as UTF-8 with their length, so a text may hold any character.
// clang-format off
EM_JS(int, page_create, (int kind, const char* name, const char* caption), {
    return Page.create(kind, UTF8ToString(name), UTF8ToString(caption));
});
EM_JS(void, page_set_text, (int element, const char* text, int length), {
    Page.setText(element, UTF8ToString(text, length));
});
EM_JS(void, page_set_panel_text, (int element, int panel, const char* text, int length), {
    Page.setPanelText(element, panel, UTF8ToString(text, length));
});
EM_JS(void, page_set_font_colour, (int element, int colour), { Page.setFontColour(element, colour); });
EM_JS(double, page_label_width, (int element), { return Page.labelWidth(element); });
EM_JS(double, page_font_size, (int element), { return Page.fontSize(element); });
EM_JS(double, page_text_width, (int element, const char* text, int length, double scale), {
    return Page.textWidth(element, UTF8ToString(text, length), scale);
});
EM_JS(void, page_set_drawn_text, (int element, int whole, const char* text, int length, double scale), {
    Page.setDrawnText(element, whole ? null : UTF8ToString(text, length), scale);
});
EM_JS(void, page_set_caption, (int element, const char* text, int length), {
    Page.setCaption(element, UTF8ToString(text, length));
});
EM_JS(void, page_set_accessible_name, (int element, const char* name, int nameLength, const char* description,
                                       int descriptionLength), {
    Page.setAccessibleName(element, UTF8ToString(name, nameLength), UTF8ToString(description, descriptionLength));
});
EM_JS(void, page_set_title, (const char* text, int length), { document.title = UTF8ToString(text, length); });
EM_JS(int, page_input_text_length, (int element), { return lengthBytesUTF8(Page.inputText(element)); });
EM_JS(void, page_input_text, (int element, char* buffer, int size), {
    stringToUTF8(Page.inputText(element), buffer, size);
});
EM_JS(void, page_set_max_length, (int element, int length), { Page.setMaxLength(element, length); });
EM_JS(void, page_focus, (int element, int selectAll), { Page.focus(element, !!selectAll); });
EM_JS(void, page_set_tab_order, (const int* elements, int count), {
    Page.setTabOrder(Array.from(HEAP32.subarray(elements >> 2, (elements >> 2) + count)));
});
EM_JS(void, page_set_tooltip, (int element, const char* text, int length, int showMs, int hideMs), {
    Page.setTooltip(element, UTF8ToString(text, length), showMs, hideMs);
});
EM_JS(void, page_show, (int element), { Page.show(element); });
EM_JS(int, page_decimal_symbol, (char* buffer, int size), { return stringToUTF8(Page.decimalSymbol(), buffer, size); });
EM_JS(void, page_show_error_box, (const char* caption, int captionLength, const char* message, int messageLength), {
    Page.showErrorBox(UTF8ToString(caption, captionLength), UTF8ToString(message, messageLength));
});
// clang-format on

namespace Page {

int Create(Kind kind, const TDesign& design) {
    return page_create(static_cast<int>(kind), design.name, design.caption != nullptr ? design.caption : "");
}

void SetText(int element, std::string_view text) {
    page_set_text(element, text.data(), static_cast<int>(text.size()));
}

void SetPanelText(int element, int panel, std::string_view text) {
    page_set_panel_text(element, panel, text.data(), static_cast<int>(text.size()));
}

void SetFontColour(int element, TColor colour) { page_set_font_colour(element, static_cast<int>(colour)); }

double LabelWidth(int element) { return page_label_width(element); }

double FontSize(int element) { return page_font_size(element); }

double TextWidth(int element, std::string_view text, double scale) {
    return page_text_width(element, text.data(), static_cast<int>(text.size()), scale);
}

void SetDrawnText(int element, bool whole, std::string_view text, double scale) {
    page_set_drawn_text(element, whole ? 1 : 0, text.data(), static_cast<int>(text.size()), scale);
}

void SetCaption(int element, std::string_view caption) {
    page_set_caption(element, caption.data(), static_cast<int>(caption.size()));
}

void SetAccessibleName(int element, std::string_view name, std::string_view description) {
    page_set_accessible_name(element, name.data(), static_cast<int>(name.size()), description.data(),
                             static_cast<int>(description.size()));
}

void SetTitle(std::string_view title) { page_set_title(title.data(), static_cast<int>(title.size())); }

// Takes two calls, one for the size and one for the bytes. The script runs synchronously, so the
// field cannot change between them. For "Größe" the first call gives 7, the string gets 7 bytes,
// and the second call is told 8 to leave room for the zero; passing 7 would cut off the last
// letter.
std::string InputText(int element) {
    std::string text(static_cast<std::size_t>(page_input_text_length(element)), '\0');
    // The page writes a terminating zero too, which the string holds in reserve.
    page_input_text(element, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

void SetMaxLength(int element, int length) { page_set_max_length(element, length); }

void Focus(int element, bool selectAll) { page_focus(element, selectAll); }

// An empty order is fine: with count 0 the script takes an empty range and never reads through the
// pointer.
void SetTabOrder(const int* elements, int count) { page_set_tab_order(elements, count); }

void SetTooltip(int element, std::string_view text, int showMs, int hideMs) {
    page_set_tooltip(element, text.data(), static_cast<int>(text.size()), showMs, hideMs);
}

void Show(int element) { page_show(element); }

std::string DecimalSymbol() {
    // Room for 15 bytes of UTF-8 and the zero; a longer symbol would be cut to fit.
    char symbol[16] = {};
    const int length = page_decimal_symbol(symbol, sizeof symbol);
    // An empty symbol gives length 0 and so an empty string, which the caller receives as no
    // symbol given.
    return std::string(symbol, static_cast<std::size_t>(length > 0 ? length : 0));
}

// Both texts are turned into script strings before the box is requested, so the caller's buffers
// need to last only for this call.
void ShowErrorBox(std::string_view caption, std::string_view message) {
    page_show_error_box(caption.data(), static_cast<int>(caption.size()), message.data(),
                        static_cast<int>(message.size()));
}

}  // namespace Page
