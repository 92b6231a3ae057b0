// SPDX-License-Identifier: MIT
#include "qt/Label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QStyle>

#include "calc/NumberText.h"

namespace {

QFont Scaled(const QFont& font, double scale) {
    if (scale == 1.0) return font;
    QFont scaled(font);
    if (font.pointSizeF() > 0) {
        scaled.setPointSizeF(font.pointSizeF() * scale);
    } else {
        scaled.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    }
    return scaled;
}

}  // namespace

DrawnCaption TLabel::Drawn() const {
    const QString caption = text();
    const std::string utf8 = caption.toStdString();
    if (autoSize_) return {utf8, 1.0, false};
    const int width = contentsRect().width();
    const qreal pixelRatio = devicePixelRatioF();
    const char separator = DecimalSeparator();
    if (drawn_ && drawn_->caption == caption && drawn_->font == font() && drawn_->width == width &&
        drawn_->pixelRatio == pixelRatio && drawn_->separator == separator) {
        return drawn_->drawn;
    }
    // Centred, the text takes its advance plus whatever ink reaches beyond
    // it on either side, on both sides.
    const auto measure = [this](std::string_view text, double scale) {
        const QFontMetricsF metrics(Scaled(font(), scale), this);
        const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const qreal advance = metrics.horizontalAdvance(shown);
        const QRectF ink = metrics.tightBoundingRect(shown);
        const qreal overhang = ink.isEmpty() ? 0.0 : std::max({0.0, -ink.left(), ink.right() - advance});
        return static_cast<double>(advance + 2 * overhang);
    };
    // Qt draws the font at any size; half a device pixel apart is as fine
    // as the eye tells sizes apart.
    const double pixels = font().pointSizeF() > 0 ? font().pointSizeF() * logicalDpiY() / 72.0 : font().pixelSize();
    const double devicePixels = pixels * pixelRatio;
    CaptionScales scales;
    if (devicePixels > 0) scales.step = 0.5 / devicePixels;
    // One device pixel stays free on either side: hinting at the screen's
    // size may place the ink that far from where the metrics put it.
    const double room = width - 2.0 / pixelRatio;
    DrawnCaption drawn = FitCaption(utf8, room, separator, measure, scales);
    drawn_ = DrawnFor{caption, font(), width, pixelRatio, separator, drawn};
    return drawn;
}

void TLabel::paintEvent(QPaintEvent* event) {
    const DrawnCaption drawn = Drawn();
    if (drawn.scale == 1.0 && drawn.text == Caption()) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel draws a plain caption, in a smaller font on the baseline the
    // design font has, so the figure still lines up with its unit sign.
    QPainter painter(this);
    const QFont small = Scaled(font(), drawn.scale);
    painter.setFont(small);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QString shown = QString::fromStdString(drawn.text);
    const QRectF box = contentsRect();
    const QFontMetricsF design(font(), this);
    const qreal advance = QFontMetricsF(small, this).horizontalAdvance(shown);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    const qreal x = align & Qt::AlignLeft    ? box.left()
                    : align & Qt::AlignRight ? box.right() + 1 - advance
                                             : box.left() + (box.width() - advance) / 2;
    const qreal baseline = align & Qt::AlignTop      ? box.top() + design.ascent()
                           : align & Qt::AlignBottom ? box.bottom() + 1 - design.descent()
                                                     : box.top() + (box.height() - design.height()) / 2 + design.ascent();
    painter.drawText(QPointF(x, baseline), shown);
}
