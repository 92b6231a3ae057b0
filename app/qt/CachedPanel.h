// SPDX-License-Identifier: MIT
// Draws a style's line-edit panel (frame and face) through a small cache of
// finished pixels. The style strokes the rounded frame anew on every paint,
// which costs more than all else an input field draws on a keystroke, and
// the four fields of the window share a handful of looks.
//
// The cache keeps exact results, not an approximation: for each look (style,
// state, palette, size, transform) it keeps the pixels that lay beneath the
// panel and the pixels after the style drew onto them. A paint whose pixels
// beneath match a kept entry copies the kept result; any other paint lets the
// style draw onto a copy of what lies beneath, with the painter's transform
// moved by whole device pixels only, and keeps that. Either way the target
// receives the same pixels as if the style had drawn straight onto it.
//
// Only raster targets (the window's backing store, a grab) are cached; on any
// other paint device the style draws straight onto it.
//
// The input fields are Qt's line edits, which ask the application's style
// for their panel; CachedPanelStyle answers from the cache.
#pragma once

#include <QProxyStyle>
#include <QStyleOptionFrame>
#include <QWidget>

class QPainter;

// Draws the panel as `style` draws it, through the cache.
void DrawCachedLineEditPanel(const QStyle* style, QPainter* painter, const QStyleOptionFrame& option,
                             const QWidget* widget);

// `base`, with the input fields' panels drawn through the cache. Takes `base`.
class CachedPanelStyle : public QProxyStyle {
public:
    explicit CachedPanelStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element == PE_PanelLineEdit && frame != nullptr && widget != nullptr && widget->inherits("TEdit")) {
            DrawCachedLineEditPanel(baseStyle(), painter, *frame, widget);
        } else {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }
};
