// SPDX-License-Identifier: MIT
// Draws a number ("1.234,56", "-33,33", "1,5E+20") straight from its font's
// glyphs, with the pixels that QPainter::drawText(rect, flags, text) gives.
//
// A result label gets a new caption on every keystroke, and laying a text
// out anew (itemising and shaping it) costs more than drawing its glyphs.
// A number's characters are few, and where no pair of them is kerned or
// joined each glyph simply starts where the one before it ends. So their
// glyphs and advances are looked up once per font and checked against one
// real layout of every pair; a number is then placed as drawText places a
// single line: left, right or centred in the rectangle, on the baseline
// drawText uses for that rectangle.
//
// Draw declines, having drawn nothing, wherever that could give other
// pixels: a character outside "0123456789,.-+E" and the space, a font that
// kerns, joins or replaces any pair of them, a number that does not fit its rectangle (drawText
// would clip it), a vertical alignment other than top, centre or bottom, a
// painter that does more than move and scale. The caller then uses drawText.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <array>

class QPaintDevice;
class QPainter;

class NumberGlyphs {
public:
    static constexpr char kCharacters[] = "0123456789,.-+E ";

    // The glyphs of `font` as text on `device` (a widget) is laid out in it.
    NumberGlyphs(const QFont& font, const QPaintDevice* device);

    // Whether this font lays out every pair of the characters glyph after
    // glyph, so that Draw may draw in it at all.
    bool Usable() const { return usable_; }

    // Whether these are the glyphs of `font` on `device` as it is now; a
    // device whose resolution changed (a settings change) needs new ones.
    bool MadeFor(const QFont& font, const QPaintDevice* device) const;

    // Draws `text` into `rect` with the painter's pen, as drawText(rect,
    // flags, text) would; false where it did not.
    bool Draw(QPainter& painter, const QRect& rect, int flags, const QString& text);

private:
    static constexpr int kCount = sizeof(kCharacters) - 1;
    static int IndexOf(QChar c);

    QFont font_;
    const QPaintDevice* device_;
    int dpiX_;
    int dpiY_;
    QRawFont raw_;
    bool usable_ = false;
    std::array<quint32, kCount> glyphs_{};
    std::array<qreal, kCount> advances_{};
    qreal ascent_ = 0;
    // Where drawText puts the line's top in the last rectangle drawn into
    // (it depends on the rectangle and the vertical alignment alone), and
    // whether a line fits that rectangle's height.
    QRect lineRect_;
    int lineFlags_ = -1;
    qreal lineTop_ = 0;
    bool lineFits_ = false;
};
