// SPDX-License-Identifier: MIT
#include "qt/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtMath>

#include "qt/CachedPanel.h"
#include "qt/KeyCharacters.h"

namespace {
// Room between the frame's inside and the text, as in Qt's line edit.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
}  // namespace

TEdit::TEdit(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAttribute(Qt::WA_KeyCompression);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setMouseTracking(true);
    setAcceptDrops(false);
    setCursor(Qt::IBeamCursor);
    view_.SetFont(font());
    mouseYThreshold_ = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    InstallEditAccessibility();
}

Word TEdit::VirtualKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        default: break;
    }
    if (qtKey >= 0x20 && qtKey <= 0x7E) return static_cast<quint16>(qtKey);
    // Keys without a classic code still arrive as a non-zero key.
    return static_cast<quint16>(0x100 | (qtKey & 0xFF));
}

// ---- Text, caret and selection ------------------------------------------

void TEdit::Changed(bool textDiffers) {
    if (textDiffers) view_.Forget();
    // Tools hear of a change before the handlers, which may change the text again.
    accessibilityReport_.Report(this, text_, textDiffers);
    UpdateCaretVisibility();
    RestartBlinking();
    update();
    if (textDiffers) {
        emit textChanged(text_.Text());
        emit OnChange(this);
    }
}

void TEdit::setText(const QString& text) { Changed(text_.SetText(text)); }

void TEdit::setCursorPosition(int position) {
    text_.MoveCaret(position, false);
    Changed(false);
}

void TEdit::setSelection(int start, int length) {
    text_.Select(start, length);
    Changed(false);
}

void TEdit::selectAll() {
    text_.SelectAll();
    Changed(false);
}

void TEdit::deselect() {
    text_.Deselect();
    Changed(false);
}

void TEdit::insert(const QString& text) { Changed(text_.Insert(text, false)); }

void TEdit::backspace() { Changed(text_.Backspace()); }

void TEdit::del() { Changed(text_.Delete(NextCaretPosition(text_.Caret()))); }

void TEdit::undo() { Changed(text_.Undo()); }

void TEdit::redo() { Changed(text_.Redo()); }

void TEdit::copy() const {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void TEdit::cut() {
    copy();
    Changed(text_.RemoveSelection());
}

void TEdit::paste() {
    const QString clip = QGuiApplication::clipboard()->text();
    if (!clip.isEmpty() || hasSelectedText()) Changed(text_.Insert(clip, false));
}

// Caret steps go by whole characters as the reader sees them (a letter with
// its accents, a pair of surrogates), found in a small slice around the caret
// so that a step never looks at the whole text.
qsizetype TEdit::NextCaretPosition(qsizetype position) const {
    const QString& text = text_.Text();
    if (position >= text.size()) return text.size();
    const qsizetype to = std::min(text.size(), position + 64);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + position, to - position);
    const qsizetype next = finder.toNextBoundary();
    return next > 0 ? position + next : to;
}

qsizetype TEdit::PreviousCaretPosition(qsizetype position) const {
    const QString& text = text_.Text();
    if (position <= 0) return 0;
    const qsizetype from = std::max<qsizetype>(0, position - 64);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, position - from);
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return previous >= 0 ? from + previous : from;
}

// The word under a double click, as Qt's line edit finds it, looked for in a
// slice around the click that grows while the word reaches the slice's edge.
void TEdit::SelectWordAt(qsizetype position) {
    const QString& text = text_.Text();
    position = std::clamp<qsizetype>(position, 0, text.size());
    for (qsizetype reach = 256;; reach *= 4) {
        const qsizetype from = std::max<qsizetype>(0, position - reach);
        const qsizetype to = std::min(text.size(), position + reach);
        const QTextLayout slice(LineView::ShownText(text, from, to));
        const int length = static_cast<int>(to - from);
        const int next = std::min(static_cast<int>(position - from) + 1, length);
        const int start = slice.previousCursorPosition(next, QTextLayout::SkipWords);
        const int end = slice.nextCursorPosition(start, QTextLayout::SkipWords);
        if ((start == 0 && from > 0) || (end == length && to < text.size())) continue;
        qsizetype wordEnd = from + end;
        while (wordEnd > position && text[wordEnd - 1].isSpace()) --wordEnd;
        text_.MoveCaret(from + start, false);
        text_.MoveCaret(wordEnd, true);
        return;
    }
}

// ---- Keyboard -------------------------------------------------------------

bool TEdit::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Every key, Ctrl+V and friends included, comes here as a key press.
            event->accept();
            return true;
        case QEvent::KeyPress:
            RouteKey(static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::KeyRelease:
            if (hasFocus()) RestartBlinking();
            break;
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        case QEvent::WindowActivate:
            // Only the field with the focus shows a selection.
            if (!hasFocus() && hasSelectedText()) deselect();
            break;
        case QEvent::Show:
            if (hasFocus()) RestartBlinking();
            break;
        case QEvent::Hide: StopBlinking(); break;
        default: break;
    }
    return QWidget::event(event);
}

void TEdit::RouteKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool tab = event->key() == Qt::Key_Tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    const bool backtab =
        event->key() == Qt::Key_Backtab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    if (tab || backtab) {
        focusNextPrevChild(tab && !(modifiers & Qt::ShiftModifier));
        return;
    }

    Word key = VirtualKey(event->key());
    emit OnKeyDown(this, key, modifiers);
    if (key != 0 && event->text().isEmpty()) EditKey(event);

    // The characters arrive after the key-down, also when it moved the focus:
    // they belong to this field. Characters beyond the 8-bit code page arrive
    // as "?", as they would in a classic 8-bit window.
    // The modifiers held decide whether the key types at all (KeyCharacters.h).
    for (const QChar c : TypedCharacters(event->key(), modifiers, event->text())) {
        ReceiveCharacter(c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?');
    }
}

void TEdit::ReceiveCharacter(char character) {
    char key = character;
    emit OnKeyPress(this, key);
    if (key == 0) return;
    if (key == '\b') {
        Changed(text_.Backspace());
    } else {
        Changed(text_.Insert(QString(QChar(static_cast<unsigned char>(key))), true));
    }
}

void TEdit::EditKey(QKeyEvent* event) {
    const auto move = [this](qsizetype position, bool extend) {
        text_.MoveCaret(position, extend);
        Changed(false);
    };
    const qsizetype caret = text_.Caret();
    if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo) {
        redo();
    } else if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Paste) {
        paste();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Delete) {
        del();
    } else if (event == QKeySequence::MoveToNextChar) {
        move(hasSelectedText() ? text_.SelectionEnd() : NextCaretPosition(caret), false);
    } else if (event == QKeySequence::MoveToPreviousChar) {
        move(hasSelectedText() ? text_.SelectionStart() : PreviousCaretPosition(caret), false);
    } else if (event == QKeySequence::SelectNextChar) {
        move(NextCaretPosition(caret), true);
    } else if (event == QKeySequence::SelectPreviousChar) {
        move(PreviousCaretPosition(caret), true);
    } else if (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::MoveToStartOfBlock) {
        move(0, false);
    } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock) {
        move(text_.Text().size(), false);
    } else if (event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectStartOfBlock) {
        move(0, true);
    } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock) {
        move(text_.Text().size(), true);
    } else {
        event->ignore();
    }
}

// ---- Focus and caret ------------------------------------------------------

void TEdit::UpdateCaretVisibility() {
    QStyleOptionFrame option;
    InitStyleOption(&option);
    caretVisible_ = hasFocus() && (!hasSelectedText() ||
                                   style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this));
}

void TEdit::RestartBlinking() {
    blinkOn_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && isVisible() && flashTime >= 2) {
        blinkTimer_.start(flashTime / 2, this);
    } else {
        blinkTimer_.stop();
    }
}

void TEdit::StopBlinking() {
    blinkTimer_.stop();
    blinkOn_ = true;
}

void TEdit::focusInEvent(QFocusEvent* event) {
    switch (event->reason()) {
        case Qt::MouseFocusReason:
            // A left click places the caret; a right click selects, so that
            // a paste from the context menu replaces the text.
            if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) text_.SelectAll();
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            // Coming back to the window (after an error box or the context
            // menu) keeps caret and selection where they were.
            break;
        default: text_.SelectAll(); break;
    }
    Changed(false);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) text_.Deselect();
    caretVisible_ = false;
    StopBlinking();
    update();
}

void TEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        blinkOn_ = !blinkOn_;
        update();
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

// ---- Mouse and context menu ----------------------------------------------

qsizetype TEdit::PositionAt(int x) const {
    return view_.PositionAt(text_.Text(), x - (TextRect().x() + kHorizontalMargin));
}

QRect TEdit::CharacterRect(int position) const {
    const QString& text = text_.Text();
    if (position < 0 || position >= text.size()) return {};
    qsizetype end = position + 1;
    if (SplitsSurrogatePair(text, end)) ++end;
    qreal left = 0;
    qreal right = 0;
    if (!view_.Span(position, end, &left, &right)) return {};
    // The line's height and place as paintEvent centres it in the frame.
    const QRect contents = TextRect();
    const int height = fontMetrics().height();
    const int x = contents.x() + kHorizontalMargin + qFloor(left);
    return {x, contents.y() + (contents.height() - height + 1) / 2, qCeil(right) - qFloor(left), height};
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    mousePressAt_ = event->position().toPoint();
    if (event->button() == Qt::MiddleButton) return;  // no primary-selection paste
    if (event->button() == Qt::RightButton) {
        event->ignore();  // the context menu follows
        return;
    }
    if (tripleClickTimer_.isActive() &&
        (mousePressAt_ - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    text_.MoveCaret(PositionAt(mousePressAt_.x()), event->modifiers() & Qt::ShiftModifier);
    Changed(false);
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    const bool toEnd = layoutDirection() == Qt::LeftToRight;
    // Dragging well below or above the line selects to its end or start.
    if (mouseYThreshold_ > 0 && at.y() > mousePressAt_.y() + mouseYThreshold_) {
        text_.MoveCaret(toEnd ? text_.Text().size() : 0, true);
    } else if (mouseYThreshold_ > 0 && at.y() + mouseYThreshold_ < mousePressAt_.y()) {
        text_.MoveCaret(toEnd ? 0 : text_.Text().size(), true);
    } else {
        text_.MoveCaret(PositionAt(at.x()), true);
    }
    Changed(false);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    // What the left button selected becomes the primary selection, as in
    // every X11 text field; the middle button's paste of it stays off.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton && clipboard->supportsSelection() && hasSelectedText()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    SelectWordAt(PositionAt(event->position().toPoint().x()));
    Changed(false);
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
    tripleClickAt_ = event->position().toPoint();
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Qt's line-edit entries in Qt's words (translated wherever Qt's own
// translations are loaded), without the shortcut keys beside them: this
// field's key-downs are the window's, so those keys would do nothing.
QMenu* TEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto add = [this, menu](const char* text, const QString& name, bool enabled, auto slot) {
        QAction* action = menu->addAction(QCoreApplication::translate("QLineEdit", text));
        action->setObjectName(name);
        action->setEnabled(enabled);
        const QIcon icon = QIcon::fromTheme(name == QLatin1String("select-all") ? QStringLiteral("edit-select-all") : name);
        if (!icon.isNull()) action->setIcon(icon);
        connect(action, &QAction::triggered, this, slot);
    };
    add("&Undo", QStringLiteral("edit-undo"), isUndoAvailable(), [this] { undo(); });
    add("&Redo", QStringLiteral("edit-redo"), isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", QStringLiteral("edit-cut"), hasSelectedText(), [this] { cut(); });
    add("&Copy", QStringLiteral("edit-copy"), hasSelectedText(), [this] { copy(); });
    add("&Paste", QStringLiteral("edit-paste"), !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    add("Delete", QStringLiteral("edit-delete"), hasSelectedText(), [this] { Changed(text_.RemoveSelection()); });
    menu->addSeparator();
    add("Select All", QStringLiteral("select-all"), !text_.Text().isEmpty() && !text_.AllSelected(),
        [this] { selectAll(); });
    return menu;
}

// ---- Look -----------------------------------------------------------------

void TEdit::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::ActivationChange: update(); break;
        case QEvent::FontChange: view_.SetFont(font()); break;
        case QEvent::LayoutDirectionChange: view_.SetDirection(layoutDirection()); break;
        case QEvent::StyleChange:
            mouseYThreshold_ = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
            update();
            break;
        default: break;
    }
    QWidget::changeEvent(event);
}

void TEdit::InitStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect TEdit::TextRect() const {
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

// Drawn as Qt's line edit draws itself: the style's panel (through a cache of
// its finished pixels), then the line centred in it and scrolled so that the
// caret can be seen.
void TEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& palette = this->palette();
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    DrawCachedLineEditPanel(&painter, panel, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);

    const QString& text = text_.Text();
    const int lineLeft = contents.x() + kHorizontalMargin;
    view_.ScrollToCaret(text, text_.Caret(), contents.width() - 2 * kHorizontalMargin);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = std::max(metrics.boundingRect(view_.TextInView(text)).height(), metrics.height());
    const int lineTop = contents.y() + (contents.height() - lineHeight + 1) / 2;
    // The baseline stays where the font puts it when taller fonts stand in.
    const int top = lineTop - (view_.Ascent() - metrics.ascent());

    painter.setPen(palette.text().color());
    const bool selection = hasSelectedText();
    view_.Draw(&painter, lineLeft, top, contents, selection ? text_.SelectionStart() : 0,
               selection ? text_.SelectionEnd() : 0, palette, caretVisible_ && blinkOn_ ? text_.Caret() : -1,
               style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

QSize TEdit::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TEdit::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}
