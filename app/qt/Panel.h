// SPDX-License-Identifier: MIT
// A raised panel that paints its own background colour and a caption,
// left-justified and vertically centred, in its own font and colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>

#include "qt/DesignFonts.h"

class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor color() const { return palette().color(QPalette::Window); }
    void setColor(const QColor& color);
    QColor fontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor& color);
    // The form description's font, in the design family's stand-in.
    void setFont(const QFont& font) { QFrame::setFont(WithInstalledStandIn(font)); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};
