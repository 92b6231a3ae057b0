// SPDX-License-Identifier: MIT
#include "qt/LineView.h"

#include "qt/EditText.h"

#include <QPainter>
#include <QPalette>
#include <QTextLine>
#include <algorithm>

namespace {
// Texts up to this length are laid out whole: that costs well under a
// millisecond, and scrolling then works to the pixel.
constexpr qsizetype kWholeLine = 512;
// Stretches grow from this many characters...
constexpr qsizetype kFirstStretch = 64;
// ...and never beyond this many, so that a text of characters without width
// (a million zero-width spaces) cannot make one drawing lay out all of it.
constexpr qsizetype kLongestStretch = 64 * 1024;

// Tab stays, since the layout gives it a width of its own. A line or paragraph separator left in
// would break the single line that LayOut relies on.
bool ShownAsBlank(QChar c) {
    return (c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter;
}
}  // namespace

// Gives the x from the stretch's own left end, with a position outside the stretch taken as its
// nearer edge. cursorToX may move the index it is given to a valid cursor position, so it gets a
// local copy.
qreal LineView::Stretch::XOf(qsizetype position) const {
    int local = static_cast<int>(std::clamp(position - from, qsizetype{0}, to - from));
    return layout->lineAt(0).cursorToX(&local);
}

// LayOut and Forward reuse shown_ by its range alone, so a layout in the old font must not outlive
// the change.
void LineView::SetFont(const QFont& font) {
    font_ = font;
    Forget();
}

void LineView::SetDirection(Qt::LayoutDirection direction) {
    direction_ = direction;
    Forget();
}

// Replaces characters one for one, so an index into the shown text is also an index into the
// original.
QString LineView::ShownText(const QString& text, qsizetype from, qsizetype to) {
    QString shown = text.mid(from, to - from);
    for (QChar& c : shown) {
        if (ShownAsBlank(c)) c = QLatin1Char(' ');
    }
    return shown;
}

LineView::Stretch LineView::LayOut(const QString& text, qsizetype from, qsizetype to) const {
    // Backward may ask for a start below 0 and Forward for an end past the text; clamping here
    // spares both the check.
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    // A stretch never splits a surrogate pair.
    if (SplitsSurrogatePair(text, from)) --from;
    if (to > from && SplitsSurrogatePair(text, to)) ++to;
    // Only the range is compared, so this holds only while text, font and direction are those
    // shown_ was laid out with.
    if (shown_.valid() && shown_.from == from && shown_.to == to) return shown_;

    auto layout = std::make_shared<QTextLayout>(ShownText(text, from, to), font_);
    // Without the cache endLayout would free the shaped glyphs, and later queries and drawing
    // would have to shape the text again.
    layout->setCacheEnabled(true);
    QTextOption option = layout->textOption();
    option.setTextDirection(direction_);
    // Blanks at the end count in naturalTextWidth, so a caret behind them is scrolled to like any
    // other.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    layout->endLayout();
    return Stretch{from, to, std::move(layout), line.naturalTextWidth()};
}

// Lays out from the given position until the width is filled, trying 64, 256, 1024 characters and
// so on up to 65536. Each try starts anew, but fourfold growth keeps the earlier ones to about a
// third of the last. At the end of the text or at the limit the result may be narrower than asked.
LineView::Stretch LineView::Forward(const QString& text, qsizetype at, qreal width) const {
    if (shown_.valid() && shown_.from == at && (shown_.width >= width || shown_.to == text.size())) return shown_;
    for (qsizetype length = kFirstStretch;; length *= 4) {
        Stretch stretch = LayOut(text, at, at + std::min(length, kLongestStretch));
        if (stretch.width >= width || stretch.to == text.size() || length >= kLongestStretch) return stretch;
    }
}

LineView::Stretch LineView::Backward(const QString& text, qsizetype at, qreal width) const {
    for (qsizetype length = kFirstStretch;; length *= 4) {
        Stretch stretch = LayOut(text, at - std::min(length, kLongestStretch), at);
        if (stretch.width >= width || stretch.from == 0 || length >= kLongestStretch) return stretch;
    }
}

// The view is kept as origin_, the character where its layout starts, and offset_, the pixels
// scrolled past that point. A short text always has origin 0 and scrolls by offset_ alone; a long
// one moves both, so that only the characters near the view are laid out.
void LineView::ScrollToCaret(const QString& text, qsizetype caret, int width) {
    if (text.size() <= kWholeLine) {
        origin_ = 0;
        shown_ = LayOut(text, 0, text.size());
        const int caretX = qRound(shown_.XOf(caret));
        // One pixel more than the text, for the caret behind the last character.
        const int widthUsed = qRound(shown_.width) + 1;
        if (widthUsed <= width) {
            offset_ = 0;
        } else if (caretX - offset_ >= width) {
            // With a view of 100 and the caret at x 249, the offset becomes 150 and the caret
            // stands at 99, the last pixel in view.
            offset_ = caretX - width + 1;
        } else if (caretX - offset_ < 0 && offset_ < widthUsed) {
            offset_ = caretX;
        } else if (widthUsed - offset_ < width) {
            offset_ = widthUsed - width + 1;
        } else {
            offset_ = std::max(0, offset_);
        }
        return;
    }

    // The text may have become shorter since the last call, leaving the origin past its end.
    origin_ = std::clamp<qsizetype>(origin_, 0, text.size());
    offset_ = std::max(0, offset_);
    bool caretRightOfView = false;
    if (caret < origin_) {
        // Caret left of the view: it comes in at the left edge.
        origin_ = caret;
        offset_ = 0;
    } else {
        const Stretch inView = Forward(text, origin_, offset_ + width);
        const int caretX = caret <= inView.to ? qRound(inView.XOf(caret)) : offset_ + width;
        if (caretX - offset_ >= width) {
            caretRightOfView = true;
        } else if (caretX - offset_ < 0) {
            origin_ = caret;
            offset_ = 0;
        } else if (inView.to == text.size() && qRound(inView.width) + 1 - offset_ < width) {
            // The end of the text has scrolled left of the right edge.
            const Stretch end = Backward(text, text.size(), width);
            const int widthUsed = qRound(end.width) + 1;
            origin_ = end.from;
            offset_ = end.from == 0 && widthUsed <= width ? 0 : widthUsed - width + 1;
        }
    }
    if (caretRightOfView) {
        // The caret comes in at the right edge.
        const Stretch toCaret = Backward(text, caret, width);
        origin_ = toCaret.from;
        // If the stretch before the caret is 130 wide and the view 100, the offset is 31 and the
        // caret lands at 99. A stretch narrower than the view would give a negative offset, hence
        // the lower limit of 0.
        offset_ = std::max(0, qRound(toCaret.XOf(caret)) - width + 1);
    }
    // Draw, Span, TextInView and Ascent work from this stretch, so they need this call first.
    shown_ = Forward(text, origin_, offset_ + width);
}

// Returns the original characters, not the blanks drawn for some of them, and may reach beyond the
// visible edges, as the stretch does.
QString LineView::TextInView(const QString& text) const {
    return shown_.valid() ? text.mid(shown_.from, shown_.to - shown_.from) : QString();
}

int LineView::Ascent() const { return shown_.valid() ? qRound(shown_.layout->lineAt(0).ascent()) : 0; }

void LineView::Draw(QPainter* painter, int lineLeft, int top, const QRect& clip, qsizetype selectionStart,
                    qsizetype selectionEnd, const QPalette& palette, qsizetype caret, int caretWidth) const {
    if (!shown_.valid()) return;
    const QPointF position(lineLeft - offset_, top);
    QList<QTextLayout::FormatRange> selections;
    // The selection is given in positions of the whole text; it is cut to the stretch and then
    // counted from its start. One that lies outside leaves from >= to and adds no format.
    const qsizetype from = std::max(selectionStart, shown_.from);
    const qsizetype to = std::min(selectionEnd, shown_.to);
    if (from < to) {
        QTextLayout::FormatRange selection;
        selection.start = static_cast<int>(from - shown_.from);
        selection.length = static_cast<int>(to - from);
        selection.format.setBackground(palette.brush(QPalette::Highlight));
        selection.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    shown_.layout->draw(painter, position, selections, clip);
    // The end is included so that a caret behind the last character is drawn. A caret of -1
    // matches no stretch and draws none.
    if (caret >= shown_.from && caret <= shown_.to) {
        shown_.layout->drawCursor(painter, position, static_cast<int>(caret - shown_.from), caretWidth);
    }
}

qsizetype LineView::PositionAt(const QString& text, int x) const {
    const qreal fromOrigin = x + offset_;
    if (fromOrigin >= 0) {
        // One pixel more than the point itself, so that the point falls inside the stretch unless
        // the text ends before it.
        const Stretch stretch = Forward(text, origin_, fromOrigin + 1);
        return stretch.from + stretch.layout->lineAt(0).xToCursor(fromOrigin, QTextLine::CursorBetweenCharacters);
    }
    // A point left of the origin needs the text before it. With x -20 and offset 5 the point is 15
    // pixels before the origin; if the stretch puts the origin at 400, it is looked up at 385.
    const Stretch stretch = Backward(text, origin_, -fromOrigin);
    const qreal local = stretch.XOf(origin_) + fromOrigin;
    return stretch.from + stretch.layout->lineAt(0).xToCursor(local, QTextLine::CursorBetweenCharacters);
}

// Gives the edges relative to the view's left, and only for a range wholly inside the stretch;
// otherwise the outputs stay untouched. In right-to-left text the later position can have the
// smaller x, so the two are sorted.
bool LineView::Span(qsizetype from, qsizetype to, qreal* left, qreal* right) const {
    if (!shown_.valid() || from < shown_.from || to > shown_.to || from > to) return false;
    const qreal a = shown_.XOf(from) - offset_;
    const qreal b = shown_.XOf(to) - offset_;
    *left = std::min(a, b);
    *right = std::max(a, b);
    return true;
}
