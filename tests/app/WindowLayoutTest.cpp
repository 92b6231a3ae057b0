// SPDX-License-Identifier: MIT
// The window as its form description builds it: the 47 components with their
// classes, parents, places, hints, fonts and colours, the fixed frame, the
// tab order, and what the window shows when it first appears.
#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QTest>

#include "qt/StandInFonts.h"
#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "qt/Hints.h"

namespace {

const QColor clGreen(0, 128, 0);
const QColor clBlue(0, 0, 255);
const QColor clBlack(0, 0, 0);

enum ShowHint { Inherited, Off, On };

struct Component {
    const char* name;
    const char* className;
    const char* parent;
    QRect geometry;  // null: not checked
    const char* hint;
    ShowHint showHint;
    const char* caption;  // nullptr: the control has none
};

// In the order the window declares them.
const Component kComponents[] = {
    {"Panel1", "TPanel", "Form_Tarvanel", {0, 0, 415, 39}, "", Inherited, "      Dizidozivuzude"},
    {"Label4", "TLabel", "Form_Tarvanel", {20, 54, 51, 13}, "", Off, "Bestand:"},
    {"Label2", "TLabel", "Form_Tarvanel", {98, 54, 55, 13}, "", Off, "Kaufkurs:"},
    {"Edit_BestandKaufkurs", "TEdit", "Form_Tarvanel", {98, 86, 50, 21}, "Kaufkurs des Aktienbestandes", Inherited, ""},
    {"Edit_BestandStueck", "TEdit", "Form_Tarvanel", {12, 86, 50, 21}, "Anzahl des Aktienbestandes", On, ""},
    {"Label_BestandAkteinwert", "TLabel", "Form_Tarvanel", {96, 156, 53, 13}, "Einkaufswert des Bestandes", Inherited, ""},
    {"Label5", "TLabel", "Form_Tarvanel", {152, 156, 6, 13}, "", Off, "€"},
    {"Label6", "TLabel", "Form_Tarvanel", {152, 90, 6, 13}, "", Off, "€"},
    {"Label7", "TLabel", "Form_Tarvanel", {178, 54, 56, 13}, "", Off, "akt. Kurs:"},
    {"Edit_aktKurs", "TEdit", "Form_Tarvanel", {174, 86, 50, 21}, "aktueller Kaufkurs", Inherited, ""},
    {"Label8", "TLabel", "Form_Tarvanel", {230, 90, 6, 13}, "", Inherited, "€"},
    {"Bevel1", "TBevel", "Form_Tarvanel", {164, 44, 3, 133}, "", Inherited, nullptr},
    {"Bevel2", "TBevel", "Form_Tarvanel", {2, 42, 411, 3}, "", Inherited, nullptr},
    {"Bevel3", "TBevel", "Form_Tarvanel", {242, 44, 3, 133}, "", Inherited, nullptr},
    {"Label9", "TLabel", "Form_Tarvanel", {230, 156, 6, 13}, "", Off, "€"},
    {"Label_aktWert", "TLabel", "Form_Tarvanel", {174, 156, 53, 13}, "aktueller Stand des Bestandes", Inherited, ""},
    {"Label_aktWertUnterschied", "TLabel", "Form_Tarvanel", {174, 112, 53, 13}, "aktueller Gewinn/Verlust in Prozent",
     Inherited, ""},
    {"Label11", "TLabel", "Form_Tarvanel", {230, 112, 8, 13}, "", Off, "%"},
    {"Bevel4", "TBevel", "Form_Tarvanel", {2, 44, 3, 133}, "", Inherited, nullptr},
    {"Label1", "TLabel", "Form_Tarvanel", {260, 54, 45, 13}, "", Off, "Zukauf:"},
    {"Edit_Zukauf", "TEdit", "Form_Tarvanel", {250, 86, 50, 21}, "Anzahl der neu zu kaufenden Aktien", Inherited, ""},
    {"Label3", "TLabel", "Form_Tarvanel", {66, 90, 14, 13}, "", Off, "stk"},
    {"Label10", "TLabel", "Form_Tarvanel", {304, 90, 14, 13}, "", Off, "stk"},
    {"Label_ZukaufWert", "TLabel", "Form_Tarvanel", {254, 156, 53, 13}, "Zukaufwert der Aktien", Inherited, ""},
    {"Label13", "TLabel", "Form_Tarvanel", {310, 156, 6, 13}, "", Off, "€"},
    {"Bevel5", "TBevel", "Form_Tarvanel", {322, 44, 3, 133}, "", Inherited, nullptr},
    {"Label_aktWertKurs", "TLabel", "Form_Tarvanel", {174, 130, 53, 13}, "aktueller Gewinn/Verlust in Euro", Inherited,
     ""},
    {"Label15", "TLabel", "Form_Tarvanel", {230, 128, 6, 13}, "", Off, "€"},
    {"Bevel6", "TBevel", "Form_Tarvanel", {86, 44, 3, 133}, "", Inherited, nullptr},
    {"Label12", "TLabel", "Form_Tarvanel", {342, 46, 47, 13}, "", Off, "Bestand"},
    {"Label14", "TLabel", "Form_Tarvanel", {330, 60, 73, 13}, "", Off, "nach Zukauf"},
    {"Label_AnzahlNachZukauf", "TLabel", "Form_Tarvanel", {334, 90, 53, 13}, "Anzahl der Aktien nach Neukauf", Inherited,
     ""},
    {"Label17", "TLabel", "Form_Tarvanel", {388, 90, 14, 13}, "", Off, "stk"},
    {"Label_WertnachZukauf", "TLabel", "Form_Tarvanel", {338, 156, 53, 13}, "Bestand nach Zukauf", Inherited, ""},
    {"Label19", "TLabel", "Form_Tarvanel", {394, 156, 6, 13}, "", Off, "€"},
    {"Label_BestNcachZukaufProzent", "TLabel", "Form_Tarvanel", {334, 112, 53, 13}, "Gewinn/Verlust nach Zukauf",
     Inherited, ""},
    {"Label20", "TLabel", "Form_Tarvanel", {392, 112, 8, 13}, "", Off, "%"},
    {"Bevel7", "TBevel", "Form_Tarvanel", {410, 44, 3, 133}, "", Inherited, nullptr},
    {"Bevel8", "TBevel", "Form_Tarvanel", {2, 76, 411, 3}, "", Inherited, nullptr},
    {"Bevel9", "TBevel", "Form_Tarvanel", {2, 146, 411, 3}, "", Inherited, nullptr},
    {"Bevel10", "TBevel", "Form_Tarvanel", {2, 174, 411, 3}, "", Inherited, nullptr},
    {"Label_NeuDurchschnittkurs", "TLabel", "Form_Tarvanel", {346, 128, 41, 13},
     "durchschittlicher Aktienkurs nach Zukauf", Inherited, ""},
    {"Label18", "TLabel", "Form_Tarvanel", {392, 128, 6, 13}, "", Off, "€"},
    {"Label21", "TLabel", "Form_Tarvanel", {330, 128, 8, 13}, "", Off, "Ø"},
    {"StatusBar1", "TStatusBar", "Form_Tarvanel", {0, 179, 415, 19}, "", Inherited, nullptr},
    {"Image1", "TImage", "Panel1", {4, 6, 35, 33}, "", Inherited, nullptr},
    {"XPManifest1", "TXPManifest", "Form_Tarvanel", {}, "", Inherited, nullptr},
};

// The family the form description gave the widget's font, its own or the
// one it inherits; the window shows it in an installed stand-in.
QString DesignFamily(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (!w->testAttribute(Qt::WA_SetFont)) continue;
        const QVariant design = w->property(kDesignFamilyProperty);
        return design.isValid() ? design.toString() : w->font().family();
    }
    return widget->font().family();
}

QString CaptionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const TLabel*>(widget)) return label->text();
    if (const auto* edit = qobject_cast<const TEdit*>(widget)) return edit->text();
    if (const auto* panel = qobject_cast<const TPanel*>(widget)) return panel->caption();
    return QString();
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theWindowHoldsExactlyItsComponents();
    void component_data();
    void component();
    void fonts_data();
    void fonts();
    void designColours_data();
    void designColours();
    void fixedFrameInTheDesktopCentre();
    void tabOrderIsTheFourFields();
    void firstAppearance();

private:
    QWidget* Widget(const QString& name) const {
        if (name == QLatin1String("Form_Tarvanel")) return &window_->form();
        return window_->form().findChild<QWidget*>(name);
    }

    std::unique_ptr<WindowFixture> window_;
};

void WindowLayoutTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void WindowLayoutTest::cleanup() { window_.reset(); }

void WindowLayoutTest::theWindowHoldsExactlyItsComponents() {
    QStringList declared;
    for (const Component& c : kComponents) declared << QString::fromLatin1(c.name);
    QCOMPARE(declared.size(), 47);

    QStringList found;
    for (const QWidget* widget : window_->form().findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_"))) {
            found << widget->objectName();
        }
    }
    QStringList sortedDeclared = declared;
    sortedDeclared.sort();
    found.sort();
    QCOMPARE(found, sortedDeclared);

    // The window's own children come in the declared order.
    QStringList children;
    for (const QObject* child : window_->form().children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty()) children << child->objectName();
    }
    declared.removeAll(QStringLiteral("Image1"));
    QCOMPARE(children, declared);
}

void WindowLayoutTest::component_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("showHint");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hasCaption");
    for (const Component& c : kComponents) {
        QTest::newRow(c.name) << QString::fromLatin1(c.className) << QString::fromLatin1(c.parent) << c.geometry
                              << QString::fromUtf8(c.hint) << int(c.showHint) << QString::fromUtf8(c.caption)
                              << (c.caption != nullptr);
    }
}

// Captions are those after the window is shown: the result fields are empty.
void WindowLayoutTest::component() {
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, hint);
    QFETCH(int, showHint);
    QFETCH(QString, caption);
    QFETCH(bool, hasCaption);
    const QWidget* widget = Widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget != nullptr);

    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(NameOf(widget->parentWidget()), parent);
    // Column captions and unit signs size themselves to their caption; the
    // sizes of the table are those of the designer's font, so only the place
    // is fixed, and the caption must fit.
    const bool autoSize = className == QLatin1String("TLabel") && !widget->objectName().startsWith(QLatin1String("Label_"));
    if (className == QLatin1String("TLabel")) QCOMPARE(widget->property("autoSize").toBool(), autoSize);
    if (autoSize) {
        QCOMPARE(widget->pos(), geometry.topLeft());
        QVERIFY(widget->width() >= widget->fontMetrics().horizontalAdvance(caption));
        QVERIFY(widget->height() >= widget->fontMetrics().height());
    } else if (!geometry.isNull()) {
        QCOMPARE(widget->geometry(), geometry);
    }
    QCOMPARE(widget->property(kHintProperty).toString(), hint);
    const QVariant own = widget->property(kShowHintProperty);
    QCOMPARE(own.isValid() ? (own.toBool() ? int(On) : int(Off)) : int(Inherited), showHint);
    if (hasCaption) QCOMPARE(CaptionOf(widget), caption);
    // Every control that has a hint shows it as a tooltip.
    if (!hint.isEmpty()) QVERIFY(ShowsTooltip(widget));
}

void WindowLayoutTest::fonts_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Form_Tarvanel") << "MS Sans Serif" << 8 << false;
    QTest::newRow("Panel1") << "Arial" << 20 << true;
    for (const char* caption : {"Label4", "Label2", "Label7", "Label1", "Label12", "Label14"}) {
        QTest::newRow(caption) << "MS Sans Serif" << 8 << true;
    }
    for (const Component& c : kComponents) {
        const QString name = QString::fromLatin1(c.name);
        if (name.startsWith(QLatin1String("Label_")) || name.startsWith(QLatin1String("Edit_"))) {
            QTest::newRow(c.name) << "MS Sans Serif" << 8 << false;
        }
    }
    for (const char* unit : {"Label3", "Label6", "Label8", "Label10", "Label17", "Label11", "Label20", "Label15",
                             "Label21", "Label18", "Label5", "Label9", "Label13", "Label19"}) {
        QTest::newRow(unit) << "MS Sans Serif" << 8 << false;
    }
}

void WindowLayoutTest::fonts() {
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    const QWidget* widget = Widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget != nullptr);

    QCOMPARE(DesignFamily(widget), family);
    // Both Windows fonts are drawn in Liberation Sans (fonts-liberation),
    // which has their metrics.
    QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(widget->font().pointSize(), pointSize);
    QCOMPARE(widget->font().bold(), bold);
}

void WindowLayoutTest::designColours_data() {
    QTest::addColumn<QColor>("fontColour");  // invalid: the window's text colour

    QTest::newRow("Label_AnzahlNachZukauf") << QColor();
    QTest::newRow("Label_aktWertUnterschied") << clGreen;
    QTest::newRow("Label_BestNcachZukaufProzent") << clGreen;
    QTest::newRow("Label_aktWertKurs") << clGreen;
    QTest::newRow("Label_NeuDurchschnittkurs") << clBlack;
    QTest::newRow("Label_BestandAkteinwert") << clBlue;
    QTest::newRow("Label_aktWert") << clBlue;
    QTest::newRow("Label_ZukaufWert") << clBlue;
    QTest::newRow("Label_WertnachZukauf") << clBlue;
    QTest::newRow("Panel1") << QColor(Qt::white);
}

// The colours a shown window starts with, before any recalculation.
void WindowLayoutTest::designColours() {
    QFETCH(QColor, fontColour);
    const QWidget* widget = Widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget != nullptr);

    const QColor expected =
        fontColour.isValid() ? fontColour : window_->form().palette().color(QPalette::WindowText);
    QCOMPARE(widget->palette().color(QPalette::WindowText), expected);
    if (const auto* panel = qobject_cast<const TPanel*>(widget)) {
        QCOMPARE(panel->color(), QColor(166, 202, 240));  // clSkyBlue
        QVERIFY(panel->autoFillBackground());
    }
}

void WindowLayoutTest::fixedFrameInTheDesktopCentre() {
    const TForm_Tarvanel& form = window_->form();

    QCOMPARE(form.size(), QSize(415, 198));
    QCOMPARE(form.minimumSize(), QSize(415, 198));
    QCOMPARE(form.maximumSize(), QSize(415, 198));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    const QString prefix = QStringLiteral("Tarvanel    Freeware     ");
    QVERIFY2(form.windowTitle().startsWith(prefix), qPrintable(form.windowTitle()));
    QVERIFY2(form.windowTitle().size() > prefix.size(), "the maker's web address ends the caption");

    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QRect frame = form.frameGeometry();
    QCOMPARE(frame.topLeft(), QPoint(std::max(0, (desktop.width() - frame.width()) / 2),
                                     std::max(0, (desktop.height() - frame.height()) / 2)));

    // The header shows the program icon, as the caption bar does.
    const QSize iconSize(32, 32);
    QCOMPARE(form.Image1->pixmap().toImage(), QApplication::windowIcon().pixmap(iconSize).toImage());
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

    QCOMPARE(chain, (QStringList{"Edit_BestandStueck", "Edit_BestandKaufkurs", "Edit_aktKurs", "Edit_Zukauf"}));
}

void WindowLayoutTest::firstAppearance() {
    TForm_Tarvanel& form = window_->form();

    QCOMPARE(window_->ResultCaptions(), QStringList(9, QString()));
    for (const TEdit* edit : window_->Edits()) QCOMPARE(edit->text(), QString());
    QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("Edit_BestandStueck"));
    QCOMPARE(form.StatusBar1->panelText(0), QString());
    QCOMPARE(form.StatusBar1->panelText(1), QStringLiteral(" V 1.5"));
    QCOMPARE(form.StatusBar1->panelRect(0).left(), 0);
    QCOMPARE(form.StatusBar1->panelRect(0).width(), 370);
    QCOMPARE(form.StatusBar1->panelRect(1).right(), form.StatusBar1->width() - 1);
    QVERIFY(window_->errors.isEmpty());
}

DIZI_WIDGET_TEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
