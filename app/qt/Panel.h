// SPDX-License-Identifier: MIT
// A raised panel that paints its own background colour and a caption,
// left-justified and vertically centred, in its own font and colour.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};
