// SPDX-License-Identifier: MIT
// A status bar of two lowered panels with texts. Panel 0 is as wide as its
// width says; the last panel always reaches the right end of the bar.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

class TStatusBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int panel0Width READ panel0Width WRITE setPanel0Width)
    Q_PROPERTY(QString panel0Text READ panel0Text WRITE setPanel0Text)
    Q_PROPERTY(int panel1Width READ panel1Width WRITE setPanel1Width)
    Q_PROPERTY(QString panel1Text READ panel1Text WRITE setPanel1Text)
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    int panel0Width() const { return widths_[0]; }
    void setPanel0Width(int width) { widths_[0] = width; update(); }
    int panel1Width() const { return widths_[1]; }
    void setPanel1Width(int width) { widths_[1] = width; update(); }
    QString panel0Text() const { return texts_[0]; }
    void setPanel0Text(const QString& text) { setPanelText(0, text); }
    QString panel1Text() const { return texts_[1]; }
    void setPanel1Text(const QString& text) { setPanelText(1, text); }

    QString panelText(int index) const { return texts_[index]; }
    // Setting the text a panel already shows changes nothing, not even a repaint.
    void setPanelText(int index, const QString& text);
    // UTF-8, as on every layer.
    void SetPanelText(int index, const std::string& text) { setPanelText(index, QString::fromStdString(text)); }
    QRect panelRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int widths_[2] = {50, 50};
    QString texts_[2];
};
