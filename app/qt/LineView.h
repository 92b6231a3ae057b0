// SPDX-License-Identifier: MIT
// Draws one line of text of any length in a field a few characters wide. Only
// the stretch around what can be seen is laid out and shaped, so a field
// holding a million pasted characters draws as fast as one holding five.
//
// Scrolling follows the rules of a classic line edit, measured in pixels from
// the start of the text: when the text fits it starts at the left edge; a
// caret beyond the right edge is brought in at the right edge, one beyond the
// left edge at the left edge; and when the end of the text has scrolled left
// of the right edge, the text is moved right until its end meets the edge.
// Short texts are laid out whole, so those rules apply to the pixel. Long ones
// keep the scroll position as a character index (`origin`) plus the pixels
// scrolled past it (`offset`), and measure only the stretches they need.
//
// Control characters are shown as blanks, as line edits show them.
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;
class QPalette;

class LineView {
public:
    void SetFont(const QFont& font);
    void SetDirection(Qt::LayoutDirection direction);
    // The text changed: nothing laid out before still holds.
    void Forget() { shown_ = {}; }

    // Scrolls so that the caret can be seen in a line `width` pixels wide, and
    // lays out the stretch in view.
    void ScrollToCaret(const QString& text, qsizetype caret, int width);

    // After ScrollToCaret:
    // The characters of the stretch in view, as the text holds them.
    QString TextInView(const QString& text) const;
    // Ascent of the laid-out line, rounded, which can exceed the font's when
    // another font stands in for some characters.
    int Ascent() const;
    // The characters from `from` to `to` as the line shows them.
    static QString ShownText(const QString& text, qsizetype from, qsizetype to);

    // Draws the line with its left edge at `lineLeft` (the scroll position is
    // applied here) and its top at `top`. The caret is drawn when `caret` >= 0.
    void Draw(QPainter* painter, int lineLeft, int top, const QRect& clip, qsizetype selectionStart,
              qsizetype selectionEnd, const QPalette& palette, qsizetype caret, int caretWidth) const;
    // The caret position nearest to `x` pixels from the line's left edge; `x`
    // may lie outside the field, as when a drag leaves it.
    qsizetype PositionAt(const QString& text, int x) const;
    // Where the characters from `from` to `to` were drawn, as x pixels from
    // the line's left edge (left <= right, also right to left). False when
    // they lie outside the stretch laid out last: nothing is laid out for this.
    bool Span(qsizetype from, qsizetype to, qreal* left, qreal* right) const;

private:
    struct Stretch {
        qsizetype from = 0;
        qsizetype to = 0;
        std::shared_ptr<QTextLayout> layout;
        qreal width = 0;
        bool valid() const { return layout != nullptr; }
        qreal XOf(qsizetype position) const;
    };

    Stretch LayOut(const QString& text, qsizetype from, qsizetype to) const;
    // Stretches that start (Forward) or end (Backward) at `at` and are at least
    // `width` wide, or reach the text's start or end, or the longest stretch
    // ever laid out, whichever comes first.
    Stretch Forward(const QString& text, qsizetype at, qreal width) const;
    Stretch Backward(const QString& text, qsizetype at, qreal width) const;

    QFont font_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    qsizetype origin_ = 0;
    int offset_ = 0;
    mutable Stretch shown_;  // from origin_, wide enough to fill the line
};
