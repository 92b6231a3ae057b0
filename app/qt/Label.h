// SPDX-License-Identifier: MIT
// A static text whose font colour is a property of its own, so the form
// description can set it and the recalculation can turn it green or red.
// With autoSize on, the label keeps its top-left corner and takes the size of
// its text, so a caption is never clipped whatever font stands in.
//
// A new caption repaints its label on every keystroke, so the label paints
// its plain caption itself, with the same pixels as QLabel: one painter for
// background and text, no pass through the frame that these labels do not
// have, and a number drawn from its glyphs without laying it out anew.
#pragma once

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "qt/Accessibility.h"
#include "qt/Colours.h"
#include "qt/NumberGlyphs.h"

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }

    QColor fontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor& color) {
        if (color == fontColor()) return;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, color);
        setPalette(p);
    }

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
    // A label of fixed size paints its own background, as a classic label
    // does, so a new caption repaints the label alone and not the window
    // behind it. One that sizes itself to a stand-in font stays transparent,
    // in case it grows over a neighbour.
    void setAutoSize(bool on) {
        autoSize_ = on;
        setAttribute(Qt::WA_OpaquePaintEvent, !on);
        if (on && sizeFixed_) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            sizeFixed_ = false;
        }
        FitText();
    }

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
    // Whether the caption is plain text that paintEvent draws itself.
    bool DrawsPlainCaption() const;
    // Whether the style draws an enabled caption as drawText does.
    bool StyleDrawsPlainText() const;
    void FitText() {
        if (!autoSize_) return;
        const QFontMetrics metrics(font());
        const QSize size = metrics.size(0, text());
        resize(size.width(), std::max(size.height(), metrics.height()));
    }
    bool autoSize_ = false;
    bool sizeFixed_ = false;  // by SetCaption
    // Made at the first repaint, not the first paint: the captions that the
    // window starts with are drawn once, and looking the glyphs up then
    // would only delay the window's first appearance.
    std::optional<NumberGlyphs> numberGlyphs_;
    bool painted_ = false;
};
