// SPDX-License-Identifier: MIT
// The live window compared with the window's layout (WindowLayout.h): every
// control where the layout puts it, with its caption and design colour, the
// grid's lines, the tab order and the client size; then what holds whatever
// the numbers: every caption whole in its control under the installed
// stand-in fonts, no two controls on top of each other, a fixed frame in the
// middle of the desktop, and what the window shows when it first appears.
#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <tuple>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "WindowLayout.h"

namespace {

// The window's named components, as the form description names them.
QList<QWidget*> Components(const QWidget& form) {
    QList<QWidget*> found;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_"))) {
            found << widget;
        }
    }
    return found;
}

QString CaptionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const TLabel*>(widget)) return label->text();
    if (const auto* panel = qobject_cast<const TPanel*>(widget)) return panel->caption();
    return QString();
}

QStringList Names(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets) names << widget->objectName();
    names.sort();
    return names;
}

QStringList Names(const QList<LaidOutControl>& controls) {
    QStringList names;
    for (const LaidOutControl& control : controls) names << control.name;
    names.sort();
    return names;
}

// Rectangles in reading order, so that two lists of them compare as sets.
QList<QRect> Sorted(QList<QRect> rects) {
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        return std::make_tuple(a.top(), a.left(), a.width(), a.height()) <
               std::make_tuple(b.top(), b.left(), b.width(), b.height());
    });
    return rects;
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void componentsAndTheirKinds();
    void everyControlWhereTheLayoutPutsIt_data();
    void everyControlWhereTheLayoutPutsIt();
    void gridLinesWhereTheLayoutRulesThem();
    void everyCaptionFitsItsControl();
    void noControlCoversAnother();
    void designColours_data();
    void designColours();
    void fixedFrameWithEqualMarginsOnTheDesktop();
    void tabOrderIsTheFourFields();
    void firstAppearance();

private:
    std::unique_ptr<WindowFixture> window_;
};

void WindowLayoutTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void WindowLayoutTest::cleanup() { window_.reset(); }

// Input fields are `Edit_` and result fields `Label_`, they are the fields
// the layout names, and the fixture's lists (through which the other tests
// reach the fields) hold exactly them, the input fields in tab order.
void WindowLayoutTest::componentsAndTheirKinds() {
    const WindowLayout& layout = TheWindowLayout();
    const QList<QWidget*> components = Components(window_->form());
    QCOMPARE(components.size(), layout.components);

    QList<QWidget*> edits;
    QList<QWidget*> results;
    for (QWidget* widget : components) {
        const QString name = widget->objectName();
        QCOMPARE(components.count(widget), 1);
        if (qobject_cast<TEdit*>(widget) != nullptr) {
            QVERIFY2(name.startsWith(QLatin1String("Edit_")), qPrintable(name));
            edits << widget;
        } else if (name.startsWith(QLatin1String("Edit_"))) {
            QFAIL(qPrintable(name + QStringLiteral(" is no input field")));
        }
        if (name.startsWith(QLatin1String("Label_"))) {
            QVERIFY2(qobject_cast<TLabel*>(widget) != nullptr, qPrintable(name));
            results << widget;
        }
    }
    QCOMPARE(Names(edits), Names(layout.inputFields));
    QCOMPARE(Names(results), Names(layout.resultFields));

    QStringList fixtureEdits;
    for (const TEdit* edit : window_->Edits()) fixtureEdits << edit->objectName();
    QStringList inTabOrder;
    for (const LaidOutControl& field : layout.inputFields) inTabOrder << field.name;
    QCOMPARE(fixtureEdits, inTabOrder);
    QList<QWidget*> fixtureResults;
    for (TLabel* label : window_->Results()) fixtureResults << label;
    QCOMPARE(Names(fixtureResults), Names(layout.resultFields));
}

void WindowLayoutTest::everyControlWhereTheLayoutPutsIt_data() {
    const WindowLayout& layout = TheWindowLayout();
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("sizedToCaption");  // then the width is left to the font
    QTest::addColumn<QString>("caption");      // empty: none to check

    const QString window = QStringLiteral("Form_Tarvanel");
    QList<LaidOutControl> controls{layout.header, layout.statusBar};
    controls << layout.columnCaptions << layout.inputFields << layout.resultFields << layout.unitSigns;
    for (const LaidOutControl& control : controls) {
        QTest::newRow(qPrintable(control.name))
            << window << control.place << control.sizedToCaption << control.caption;
    }
    QTest::newRow(qPrintable(layout.icon.name)) << layout.header.name << layout.icon.place << false << QString();
}

// Measured on the shown window, in its parent's client area. A caption that
// sizes itself may be a little wider or narrower in the installed stand-in
// font than in the designer's; everyCaptionFitsItsControl sees that it fits.
void WindowLayoutTest::everyControlWhereTheLayoutPutsIt() {
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(bool, sizedToCaption);
    QFETCH(QString, caption);
    const QWidget* widget = window_->form().findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget != nullptr);

    QVERIFY(widget->isVisible());
    QCOMPARE(NameOf(widget->parentWidget()), parent);
    if (sizedToCaption) {
        QCOMPARE(widget->pos(), place.topLeft());
        QCOMPARE(widget->height(), place.height());
    } else {
        QCOMPARE(widget->geometry(), place);
    }
    if (!caption.isEmpty()) QCOMPARE(CaptionOf(widget), caption);
}

// The grid's lines are the window's bevels, and the bevels are nothing else.
void WindowLayoutTest::gridLinesWhereTheLayoutRulesThem() {
    QList<QRect> bevels;
    for (const TBevel* bevel : window_->form().findChildren<TBevel*>()) {
        QVERIFY(bevel->isVisible());
        bevels << bevel->geometry();
    }
    QCOMPARE(Sorted(bevels), Sorted(TheWindowLayout().gridLines));
}

// The description's sizes are those of the designer's fonts; under the
// installed stand-ins (Liberation Sans, with the same metrics) no caption is
// clipped and every control stays inside its parent. Each control's font
// names the stand-in itself, which Qt finds without first looking for the
// design's family that the system lacks.
void WindowLayoutTest::everyCaptionFitsItsControl() {
    int captions = 0;
    for (const QWidget* widget : Components(window_->form())) {
        if (!widget->isVisibleTo(&window_->form())) continue;  // XPManifest1 draws nothing
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), qPrintable(NameOf(widget)));
        const QString caption = CaptionOf(widget);
        if (caption.isEmpty()) continue;
        ++captions;
        QCOMPARE(widget->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans"));
        const QFontMetrics metrics = widget->fontMetrics();
        QVERIFY2(widget->width() >= metrics.horizontalAdvance(caption.trimmed()) &&
                     widget->height() >= metrics.height(),
                 qPrintable(QStringLiteral("%1 \"%2\"").arg(NameOf(widget), caption)));
    }
    QVERIFY(captions > 0);
}

// Captions, unit signs, input and result fields each have a place of their
// own; the bevels, which only frame them, are left out.
void WindowLayoutTest::noControlCoversAnother() {
    QList<QWidget*> placed;
    for (QWidget* widget : Components(window_->form())) {
        if (qobject_cast<TLabel*>(widget) != nullptr || qobject_cast<TEdit*>(widget) != nullptr) placed << widget;
    }
    const QRect statusBar = window_->form().StatusBar1->geometry();
    for (int i = 0; i < placed.size(); ++i) {
        QVERIFY2(!placed[i]->geometry().intersects(statusBar), qPrintable(NameOf(placed[i])));
        for (int j = i + 1; j < placed.size(); ++j) {
            QVERIFY2(!placed[i]->geometry().intersects(placed[j]->geometry()),
                     qPrintable(NameOf(placed[i]) + QStringLiteral(" and ") + NameOf(placed[j])));
        }
    }
}

void WindowLayoutTest::designColours_data() {
    QTest::addColumn<QColor>("fontColour");  // invalid: the window's text colour

    const WindowLayout& layout = TheWindowLayout();
    for (const LaidOutControl& control : layout.resultFields + QList<LaidOutControl>{layout.header}) {
        QTest::newRow(qPrintable(control.name)) << control.fontColour;
    }
}

// The colours a shown window starts with, before any recalculation.
void WindowLayoutTest::designColours() {
    const auto* widget = window_->form().findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget != nullptr);
    QFETCH(QColor, fontColour);

    const QColor expected =
        fontColour.isValid() ? fontColour : window_->form().palette().color(QPalette::WindowText);
    QCOMPARE(widget->palette().color(QPalette::WindowText), expected);
    if (const auto* panel = qobject_cast<const TPanel*>(widget)) {
        QCOMPARE(panel->color(), TheWindowLayout().headerColour);
        QVERIFY(panel->autoFillBackground());
    }
}

void WindowLayoutTest::fixedFrameWithEqualMarginsOnTheDesktop() {
    const TForm_Tarvanel& form = window_->form();

    QCOMPARE(form.size(), TheWindowLayout().clientSize);
    QCOMPARE(form.minimumSize(), form.size());
    QCOMPARE(form.maximumSize(), form.size());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    const QString prefix = TheWindowLayout().captionPrefix;
    QVERIFY2(form.windowTitle().startsWith(prefix), qPrintable(form.windowTitle()));
    QVERIFY2(form.windowTitle().size() > prefix.size(), "the maker's web address ends the caption");

    // Centred: as much desktop to the left as to the right, above as below
    // (an odd difference leaves one pixel more on one side).
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QRect frame = form.frameGeometry();
    const int left = frame.left() - desktop.left();
    const int right = desktop.right() - frame.right();
    const int top = frame.top() - desktop.top();
    const int bottom = desktop.bottom() - frame.bottom();
    QVERIFY2(left >= 0 && top >= 0, "the window starts on the desktop");
    QVERIFY2(std::abs(left - right) <= 1, qPrintable(QStringLiteral("left %1, right %2").arg(left).arg(right)));
    QVERIFY2(std::abs(top - bottom) <= 1, qPrintable(QStringLiteral("top %1, bottom %2").arg(top).arg(bottom)));
}

void WindowLayoutTest::tabOrderIsTheFourFields() {
    TForm_Tarvanel& form = window_->form();
    QStringList chain;
    QWidget* widget = form.Edit_BestandStueck;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&form) && widget->isEnabled()) {
            chain << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != form.Edit_BestandStueck && chain.size() < 50);

    QStringList inTabOrder;
    for (const LaidOutControl& field : TheWindowLayout().inputFields) inTabOrder << field.name;
    QCOMPARE(chain, inTabOrder);
}

// The panels' places are StatusBarPanelsTest's.
void WindowLayoutTest::firstAppearance() {
    TForm_Tarvanel& form = window_->form();
    const WindowLayout& layout = TheWindowLayout();

    QCOMPARE(window_->ResultCaptions(), QStringList(layout.resultFields.size(), QString()));
    for (const TEdit* edit : window_->Edits()) QCOMPARE(edit->text(), QString());
    QCOMPARE(NameOf(QApplication::focusWidget()), layout.inputFields.first().name);
    for (int i = 0; i < layout.statusPanels.size(); ++i) {
        QCOMPARE(form.StatusBar1->panelText(i), layout.statusPanels[i].textAtStart);
    }
    QVERIFY(window_->errors.isEmpty());

    // The header shows the program icon, as the caption bar does.
    const QSize iconSize(32, 32);
    QCOMPARE(form.Image1->pixmap().toImage(), QApplication::windowIcon().pixmap(iconSize).toImage());
}

DIZI_WIDGET_TEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
