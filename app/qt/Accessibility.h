// SPDX-License-Identifier: MIT
// What screen readers find in the window, through Qt's accessibility and
// its AT-SPI bridge:
//  - the window is a frame named by its caption, its children in reading
//    order (top to bottom, left to right);
//  - a label with a hint (a result) is named by the short part of its hint,
//    described by the long part where there is one, and carries its caption
//    as its text, without the blanks that pad it on the right; a new caption
//    is told as a text change, as a toolkit's labels tell theirs;
//  - the header panel is a label with its caption;
//  - the status bar is a status bar of two panels whose texts can be read;
//  - the bevels and the header's picture, drawing only, are left out;
//  - the error box's view of a long message is a label that reads it whole.
#pragma once

#include <QString>

class QLabel;
class TStatusBar;

// Makes the interfaces above the ones Qt gives these controls; once, by the
// application, before the window is built.
void InstallAccessibleInterfaces();

// The caption of a label as a screen reader reads it: without the blanks
// that pad it on the right.
QString SpokenCaption(const QString& caption);

// Tells screen readers of a label's new caption once the label has it; made
// just before the label takes it. As with Qt's own controls, the platform
// passes the news on only while a screen reader listens.
class CaptionChangeNotice {
public:
    explicit CaptionChangeNotice(QLabel* label);
    ~CaptionChangeNotice();
    CaptionChangeNotice(const CaptionChangeNotice&) = delete;
    CaptionChangeNotice& operator=(const CaptionChangeNotice&) = delete;

private:
    QLabel* label_;
    QString before_;
};

// Tells screen readers that a status panel shows another text.
void NotifyPanelTextChanged(TStatusBar* bar, int index);
