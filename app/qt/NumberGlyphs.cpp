// SPDX-License-Identifier: MIT
#include "qt/NumberGlyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>
#include <cmath>
#include <string_view>

namespace {

// One line of `text` as drawText lays it out: left aligned, left to right,
// unbounded.
QTextLine LayOut(QTextLayout& layout) {
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return line;
}

// Text positions come in 1/64 of a pixel; this cuts off the rest as Qt's
// fixed-point numbers do, so that a computed origin lands where drawText's
// does.
qreal ToFixed(qreal value) { return std::trunc(value * 64) / 64; }

}  // namespace

int NumberGlyphs::IndexOf(QChar c) {
    if (c.unicode() >= 128) return -1;
    const std::size_t at = std::string_view(kCharacters, kCount).find(static_cast<char>(c.unicode()));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool NumberGlyphs::MadeFor(const QFont& font, const QPaintDevice* device) const {
    return device == device_ && device->logicalDpiX() == dpiX_ && device->logicalDpiY() == dpiY_ && font == font_;
}

NumberGlyphs::NumberGlyphs(const QFont& font, const QPaintDevice* device)
    : font_(font), device_(device), dpiX_(device->logicalDpiX()), dpiY_(device->logicalDpiY()) {
    // Every ordered pair of the characters, side by side, in one line.
    QString pairs;
    for (int first = 0; first < kCount; ++first) {
        for (int second = 0; second < kCount; ++second) {
            pairs += QLatin1Char(kCharacters[first]);
            pairs += QLatin1Char(kCharacters[second]);
        }
    }
    QTextLayout layout(pairs, font_, device_);
    const QTextLine line = LayOut(layout);
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || line.textLength() != pairs.size()) return;
    const QGlyphRun& run = runs.first();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (indexes.size() != pairs.size()) return;
    raw_ = run.rawFont();
    const QList<quint32> mapped = raw_.glyphIndexesForString(pairs);
    if (mapped != indexes) return;
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(mapped);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const int character = IndexOf(pairs.at(i));
        if (indexes.at(i) == 0 || positions.at(i).y() != positions.first().y()) return;
        glyphs_[static_cast<std::size_t>(character)] = indexes.at(i);
        advances_[static_cast<std::size_t>(character)] = advances.at(i).x();
        // Glyph after glyph: each starts where the one before it ended.
        if (i + 1 < pairs.size() && positions.at(i + 1).x() != positions.at(i).x() + advances.at(i).x()) return;
    }
    ascent_ = line.ascent();
    usable_ = true;
}

bool NumberGlyphs::Draw(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    if (!usable_ || text.isEmpty() || painter.font() != font_ || painter.transform().type() > QTransform::TxScale)
        return false;
    constexpr int kVerticalMask = Qt::AlignVertical_Mask;
    constexpr int kHorizontalMask = Qt::AlignHorizontal_Mask;
    const int vertical = flags & kVerticalMask;
    const int horizontal = flags & kHorizontalMask & ~int{Qt::AlignAbsolute};
    if ((flags & ~(kVerticalMask | kHorizontalMask | int{Qt::TextForceLeftToRight})) != 0) return false;
    if (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight && horizontal != Qt::AlignHCenter &&
        horizontal != 0)
        return false;
    if (vertical != Qt::AlignTop && vertical != Qt::AlignVCenter && vertical != Qt::AlignBottom && vertical != 0)
        return false;

    // Spaces count towards the line's width, but have nothing to draw.
    QVarLengthArray<quint32, 32> glyphs;
    QVarLengthArray<QPointF, 32> positions;
    qreal width = 0;
    for (const QChar c : text) {
        const int character = IndexOf(c);
        if (character < 0) return false;
        const auto at = static_cast<std::size_t>(character);
        if (c != QLatin1Char(' ')) {
            glyphs.append(glyphs_[at]);
            positions.append(QPointF(width, 0));
        }
        width += advances_[at];
    }
    if (glyphs.isEmpty() || width > rect.width()) return false;

    // The line's top depends on the rectangle and the alignment only; it is
    // asked of drawText's own measuring once for each.
    if (rect != lineRect_ || flags != lineFlags_) {
        const QRectF bounds = QFontMetricsF(font_, device_).boundingRect(QRectF(rect), flags, QStringLiteral("0"));
        lineRect_ = rect;
        lineFlags_ = flags;
        lineTop_ = bounds.top();
        lineFits_ = bounds.top() >= rect.top() && bounds.bottom() <= rect.top() + rect.height();
    }
    if (!lineFits_) return false;

    qreal left = rect.x();
    if (horizontal == Qt::AlignRight) {
        left += rect.width() - width;
    } else if (horizontal == Qt::AlignHCenter) {
        left += (rect.width() - width) / 2;
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setRawData(glyphs.constData(), positions.constData(), static_cast<int>(glyphs.size()));
    painter.drawGlyphRun(QPointF(ToFixed(left), ToFixed(lineTop_) + ascent_), run);
    return true;
}
