// SPDX-License-Identifier: MIT
#include "qt/Application.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QHelpEvent>
#include <QLocale>
#include <QToolTip>
#include <QWidget>

#include "calc/Errors.h"
#include "calc/NumberText.h"
#include "qt/Accessibility.h"
#include "qt/DesignFonts.h"
#include "qt/ErrorBox.h"
#include "qt/Form.h"
#include "shared/HintText.h"
#include "qt/Hints.h"
#include "qt/Label.h"
#include "qt/QtTranslations.h"
#include "qt/TooltipTimingStyle.h"

TApplication* Application = nullptr;

namespace {
// Events that typing and repainting bring, none of which moves the pointer or
// a control: after only these, the control under the pointer is still the
// one the last idle found. Any other event (a mouse event, enter or leave, a
// window shown, hidden or moved, a hint changed) has the next idle ask again.
bool LeavesThePointersControlAlone(QEvent::Type type) {
    switch (type) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::InputMethodQuery:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Timer:
        case QEvent::FocusAboutToChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::PaletteChange:
            return true;
        default:
            return false;
    }
}
}  // namespace

TApplication::TApplication(QApplication& qt) : qt_(qt) { Application = this; }

TApplication::~TApplication() {
    delete mainForm_;
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    // The window's controls name the stand-ins themselves (DesignFonts.h);
    // any other font that names a design family finds them through Qt.
    InsertDesignFontSubstitutions();
    QApplication::setStyle(new TooltipTimingStyle());
    // What screen readers find in the window (Accessibility.h).
    InstallAccessibleInterfaces();
    // A German program under a German locale: Qt's own texts in German too.
    LoadQtTranslations();

    ReadDecimalSeparator();
    qt_.installEventFilter(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(qt_.thread())) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TApplication::UpdateHintWhenIdle);
    }
}

void TApplication::ReadDecimalSeparator() {
    // Qt reads LC_ALL, LC_NUMERIC and LANG itself, so no C library locale
    // needs to be installed for the user's setting to count.
    SetDecimalSeparator(DecimalSeparatorFromLocaleSymbol(QLocale::system().decimalPoint().toStdString()));
}

void TApplication::Run() {
    if (mainForm_ == nullptr) return;
    mainForm_->show();
    // Without a window manager nobody else activates the window, and the
    // first field would not get the focus.
    mainForm_->activateWindow();
    qt_.exec();
}

void TApplication::ShowException(const Exception& error) {
    // A drag in progress must not go on after the error.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    const QString title = QString::fromStdString(Title);
    const QString message = QString::fromStdString(ApplyFullStopRule(error.Message()));
    if (errorDisplay_) {
        errorDisplay_(title, message);
        return;
    }
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr) owner = mainForm_;
    ShowErrorBox(owner, title, message);
}

// Asking where the pointer is, and which window lies there, costs a round
// trip to the X server each, together some 0.2 ms; while the user only types,
// the loop falls idle after every key press and release, and the answer
// cannot have changed.
void TApplication::UpdateHintWhenIdle() {
    if (!pointerMayHaveMoved_) return;
    pointerMayHaveMoved_ = false;
    UpdateHint();
}

void TApplication::UpdateHint() { PointerHint(HintTextAt(QApplication::widgetAt(QCursor::pos())).toStdString()); }

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (!LeavesThePointersControlAlone(event->type())) pointerMayHaveMoved_ = true;
    switch (event->type()) {
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == nullptr) break;
            const QString hint = ShowsTooltip(widget) ? widget->property(kHintProperty).toString() : QString();
            auto* help = static_cast<QHelpEvent*>(event);
            if (hint.isEmpty()) {
                // Not accepted: Qt then offers the event to the parent, and
                // above all does not count it as a shown tooltip, which would
                // make the next control's tooltip come at once instead of
                // after the pointer has rested on it.
                QToolTip::hideText();
                help->ignore();
            } else {
                // A result drawn rounded names its whole figure after the hint.
                const auto* label = qobject_cast<const TLabel*>(widget);
                const QString text = label == nullptr
                                         ? ShortHintPart(hint)
                                         : QString::fromStdString(TooltipText(
                                               hint.toStdString(), label->Caption(), label->Drawn().shortened));
                QToolTip::showText(help->globalPos(), text, widget, QRect(), kTooltipHideMs);
                help->accept();
            }
            return true;
        }
        case QEvent::LocaleChange:
            // Qt hands the news to the application first and then to every
            // widget; one re-read is enough.
            if (watched == &qt_) ReadDecimalSeparator();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
