// SPDX-License-Identifier: MIT
#include "qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QList>
#include <QPointer>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <array>

#include "qt/Bevel.h"
#include "qt/Form.h"
#include "qt/Hints.h"
#include "qt/Image.h"
#include "qt/Panel.h"
#include "qt/StatusBar.h"
#include "qt/XPManifest.h"

namespace {

QString HintOf(const QWidget* widget) { return widget->property(kHintProperty).toString(); }

// A text that can be read but not edited or selected, drawn in one line:
// the caption of a label, a panel or a status panel. Offsets count in the
// spoken text, which is the drawn one without its blanks at either end.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString spoken = SpokenCaption(DrawnText());
        if (startOffset < 0 || endOffset > spoken.size() || startOffset > endOffset) return {};
        return spoken.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(SpokenCaption(DrawnText()).size()); }
    QRect characterRect(int offset) const override {
        const QString drawn = DrawnText();
        const qsizetype lead = LeadingBlanks(drawn);
        if (offset < 0 || offset >= characterCount()) return {};
        const QFontMetrics metrics(TextFont());
        const QRect line = QStyle::alignedRect(Qt::LeftToRight, TextAlignment(),
                                               QSize(metrics.horizontalAdvance(drawn), metrics.height()),
                                               TextArea());
        const int left = line.left() + metrics.horizontalAdvance(drawn.left(lead + offset));
        return QRect(left, line.top(), metrics.horizontalAdvance(drawn.mid(lead + offset, 1)), line.height());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) return offset;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    // The text as it is drawn, its font, where on the screen and how aligned.
    virtual QString DrawnText() const = 0;
    virtual QFont TextFont() const = 0;
    virtual QRect TextArea() const = 0;
    virtual Qt::Alignment TextAlignment() const = 0;

private:
    static qsizetype LeadingBlanks(const QString& text) {
        qsizetype count = 0;
        while (count < text.size() && text[count].isSpace()) ++count;
        return count;
    }
};

QRect OnScreen(const QWidget* widget, const QRect& local) {
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// The bevels and the header's picture are drawing only, and the manifest is
// never shown: a screen reader would find nothing in them to read.
bool IsDecoration(const QWidget* widget) {
    return qobject_cast<const TBevel*>(widget) != nullptr || qobject_cast<const TImage*>(widget) != nullptr ||
           qobject_cast<const TXPManifest*>(widget) != nullptr;
}

// In reading order, top to bottom and left to right, as on Windows.
QList<QWidget*> ReadableChildren(const QWidget* parent) {
    QList<QWidget*> children;
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr && !widget->isWindow() && !IsDecoration(widget)) children.append(widget);
    }
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return children;
}

// A widget's interface whose children leave the decorations out.
class WithoutDecorations : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(ReadableChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = ReadableChildren(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        return static_cast<int>(ReadableChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }
};

// The window: a frame, named by its caption.
class FormAccessible final : public WithoutDecorations {
public:
    explicit FormAccessible(QWidget* form) : WithoutDecorations(form, QAccessible::Window) {}
};

// A label, named by the short part of its hint where it has one (a result),
// otherwise by its caption; its caption is its text.
class LabelAccessible final : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    // The text interface's text(start, end) beside the interface's text(kind).
    using ReadOnlyText::text;

    QString text(QAccessible::Text kind) const override {
        const QString hint = HintOf(widget());
        switch (kind) {
            case QAccessible::Name:
                if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
                return hint.isEmpty() ? Label()->text() : ShortHintPart(hint);
            case QAccessible::Description:
                if (!widget()->accessibleDescription().isEmpty()) return widget()->accessibleDescription();
                return LongHintPart(hint) == ShortHintPart(hint) ? QString() : LongHintPart(hint);
            case QAccessible::Value:
                return hint.isEmpty() ? QString() : SpokenCaption(Label()->text());
            default:
                return QAccessibleWidget::text(kind);
        }
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

protected:
    QString DrawnText() const override { return Label()->text(); }
    QFont TextFont() const override { return Label()->font(); }
    QRect TextArea() const override { return OnScreen(Label(), Label()->contentsRect()); }
    Qt::Alignment TextAlignment() const override { return Label()->alignment(); }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// The header: a label with its caption, the picture beside it left out.
class PanelAccessible final : public WithoutDecorations, public ReadOnlyText {
public:
    explicit PanelAccessible(TPanel* panel) : WithoutDecorations(panel, QAccessible::StaticText) {}
    // The text interface's text(start, end) beside the interface's text(kind).
    using ReadOnlyText::text;

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return SpokenCaption(Panel()->caption());
        return WithoutDecorations::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return WithoutDecorations::interface_cast(type);
    }

protected:
    QString DrawnText() const override { return Panel()->caption(); }
    QFont TextFont() const override { return Panel()->font(); }
    QRect TextArea() const override { return OnScreen(Panel(), Panel()->contentsRect()); }
    Qt::Alignment TextAlignment() const override { return Qt::AlignLeft | Qt::AlignVCenter; }

private:
    TPanel* Panel() const { return static_cast<TPanel*>(widget()); }
};

// One panel of the status bar: a label whose name and text are the panel's
// text. It has no widget of its own; the bar's interface owns it.
class StatusPanelAccessible final : public QAccessibleInterface, public ReadOnlyText {
public:
    StatusPanelAccessible(TStatusBar* bar, int index) : bar_(bar), index_(index) {}
    // The text interface's text(start, end) beside the interface's text(kind).
    using ReadOnlyText::text;

    bool isValid() const override { return bar_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return bar_ ? QAccessible::queryAccessibleInterface(bar_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && bar_ ? SpokenCaption(bar_->panelText(index_)) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return bar_ ? OnScreen(bar_, bar_->panelRect(index_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !bar_ || !bar_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

protected:
    // The bar draws each text two pixels in from the panel's edges.
    QString DrawnText() const override { return bar_ ? bar_->panelText(index_) : QString(); }
    QFont TextFont() const override { return bar_ ? bar_->font() : QFont(); }
    QRect TextArea() const override { return rect().adjusted(2, 0, -2, 0); }
    Qt::Alignment TextAlignment() const override { return Qt::AlignLeft | Qt::AlignVCenter; }

private:
    QPointer<TStatusBar> bar_;
    int index_;
};

// The status bar, with its two panels as children.
class StatusBarAccessible final : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(TStatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}
    ~StatusBarAccessible() override {
        for (const QAccessible::Id id : panels_) {
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return static_cast<int>(panels_.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        QAccessible::Id& id = panels_[static_cast<std::size_t>(index)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new StatusPanelAccessible(static_cast<TStatusBar*>(widget()), index));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < childCount(); ++index) {
            if (child != nullptr && this->child(index) == child) return index;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int index = 0; index < childCount(); ++index) {
            if (child(index)->rect().contains(x, y)) return child(index);
        }
        return nullptr;
    }

private:
    mutable std::array<QAccessible::Id, 2> panels_{};
};

// The error box's view of a message too long for a plain label: a label
// whose name is the whole message, as a short message's label is.
class LongMessageAccessible final : public QAccessibleWidget {
public:
    explicit LongMessageAccessible(QPlainTextEdit* view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<const QPlainTextEdit*>(widget())->toPlainText();
        return QAccessibleWidget::text(kind);
    }
    // Its viewport and scroll bar hold nothing to read.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* InterfaceFor(const QString& className, QObject* object) {
    // Qt asks for each class the object is of, most derived first; the
    // first question is answered.
    if (className != QLatin1String(object->metaObject()->className())) return nullptr;
    if (auto* form = qobject_cast<TForm*>(object)) return new FormAccessible(form);
    if (auto* panel = qobject_cast<TPanel*>(object)) return new PanelAccessible(panel);
    if (auto* bar = qobject_cast<TStatusBar*>(object)) return new StatusBarAccessible(bar);
    // The error box's text view, known by its name.
    if (auto* view = qobject_cast<QPlainTextEdit*>(object);
        view != nullptr && view->objectName() == QLatin1String("ErrorMessage")) {
        return new LongMessageAccessible(view);
    }
    if (auto* label = qobject_cast<QLabel*>(object); label != nullptr && object->inherits("TLabel")) {
        return new LabelAccessible(label);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(InterfaceFor); }

QString SpokenCaption(const QString& caption) { return caption.trimmed(); }

CaptionChangeNotice::CaptionChangeNotice(QLabel* label) {
    // A label named by its hint keeps its name; without a name of its own
    // QLabel would report every new caption as a new name. Named at its
    // first caption, also while no screen reader listens, so that one that
    // comes later hears no new names either.
    if (label->accessibleName().isEmpty()) {
        const QString hint = HintOf(label);
        if (!hint.isEmpty()) label->setAccessibleName(ShortHintPart(hint));
    }
    label_ = label;
    before_ = label->text();
}

CaptionChangeNotice::~CaptionChangeNotice() {
    const QString before = SpokenCaption(before_);
    const QString after = SpokenCaption(label_->text());
    if (before == after) return;
    QAccessibleTextUpdateEvent event(label_, 0, before, after);
    QAccessible::updateAccessibility(&event);
}

void NotifyPanelTextChanged(TStatusBar* bar, int index) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    QAccessibleInterface* panel = accessible != nullptr ? accessible->child(index) : nullptr;
    if (panel == nullptr) return;
    // As a label of a status bar tells its new text: by its name.
    QAccessibleEvent event(panel, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
