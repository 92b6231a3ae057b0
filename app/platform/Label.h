// A static text whose font colour is a property of its own, so the form
// description can set it and the recalculation can turn it green or red.
#pragma once

#include <QColor>
#include <QLabel>

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    QColor fontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor& color) {
        if (color == fontColor()) return;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, color);
        setPalette(p);
    }
};
