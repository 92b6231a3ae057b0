// SPDX-License-Identifier: MIT
// A static text whose font colour is a property of its own, so the form
// description can set it and the recalculation can turn it green or red.
// With autoSize on, the label keeps its top-left corner and takes the size of
// its text, so a caption is never clipped whatever font stands in.
//
// A label of fixed size whose caption is wider than itself draws what the
// shared rule (CaptionFit.h) gives: the figure smaller, or rounded to the
// decimals that fit, never cut. QLabel draws every caption that fits; the
// caption itself, which the recalculation reads back, stays as written.
#pragma once

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "shared/CaptionFit.h"
#include "qt/Accessibility.h"
#include "qt/Colours.h"
#include "qt/DesignFonts.h"

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    QColor fontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor& color) {
        if (color == fontColor()) return;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, color);
        setPalette(p);
    }

    // The form description's font, in the design family's stand-in.
    void setFont(const QFont& font) { QLabel::setFont(WithInstalledStandIn(font)); }

    // The caption and font colour as the window code sets them.
    std::string Caption() const { return text().toStdString(); }
    void SetCaption(std::string_view caption) {
        // A label of fixed size keeps the size the form gives it, and says
        // so: Qt then knows that a new caption cannot change the window's
        // layout and posts no layout request for it on every keystroke.
        if (!autoSize_ && !sizeFixed_) {
            setFixedSize(size());
            sizeFixed_ = true;
        }
        const CaptionChangeNotice notice(this);
        setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    }
    void SetFontColor(TColor colour) { setFontColor(QColorOf(colour)); }
    TColor FontColor() const { return TColorOf(fontColor()); }

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) {
        autoSize_ = on;
        if (on && sizeFixed_) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            sizeFixed_ = false;
        }
        FitText();
    }

    // What the label draws for its caption, at its font, size and screen.
    DrawnCaption Drawn() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) FitText();
    }
    bool event(QEvent* event) override {
        // The form description sets the text after the other properties;
        // by the time the label is polished or shown, all are known.
        if (event->type() == QEvent::Polish || event->type() == QEvent::Show) FitText();
        return QLabel::event(event);
    }

private:
    void FitText() {
        if (!autoSize_) return;
        const QFontMetrics metrics(font());
        const QSize size = metrics.size(0, text());
        resize(size.width(), std::max(size.height(), metrics.height()));
    }
    bool autoSize_ = false;
    bool sizeFixed_ = false;  // by SetCaption

    // The last answer of Drawn() and what it was worked out for.
    struct DrawnFor {
        QString caption;
        QFont font;
        int width;
        qreal pixelRatio;
        char separator;
        DrawnCaption drawn;
    };
    mutable std::optional<DrawnFor> drawn_;
};
