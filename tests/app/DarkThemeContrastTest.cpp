// SPDX-License-Identifier: MIT
// A dark desktop theme leaves every text of the window as readable as on a
// light one. The result colours are fixed (blue, black, green, red), so the
// window must keep its light face and white fields whatever the theme; the
// contrast of each text's ink against its own background is measured on the
// window's pixels, first under the light palette, then under a dark one.
#include <QApplication>
#include <QMap>
#include <QPalette>
#include <QTest>
#include <cmath>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "qt/DesignPalette.h"

namespace {

// The palette of a dark desktop theme (Adwaita's dark variant), given to the
// application before the window is built, as a platform theme would.
QPalette DarkPalette() {
    QPalette dark;
    const QColor face(53, 53, 53), field(45, 45, 45), text(238, 238, 236);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, face);
        dark.setColor(group, QPalette::Button, face);
        dark.setColor(group, QPalette::Base, field);
        dark.setColor(group, QPalette::AlternateBase, face);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Light, QColor(80, 80, 80));
        dark.setColor(group, QPalette::Dark, QColor(30, 30, 30));
    }
    return dark;
}

double Luminance(QRgb rgb) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text's ink against its background: the background is
// the colour most pixels of the rectangle have, the ink the pixel that
// stands out from it most (the core of a glyph, not its anti-aliased edge).
double TextContrast(const QImage& image, QRect rect) {
    QMap<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) std::tie(background, most) = std::pair(it.key(), it.value());
    }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) best = std::max(best, Contrast(it.key(), background));
    return best;
}

// Every kind of text the window shows: each result, an input field, a
// column caption and a unit sign, measured after the worked example.
QMap<QString, double> MeasureWindow() {
    WindowFixture window;
    if (!window.Show()) return {};
    for (const QString& input : {QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("8")}) {
        window.Type(input);
        window.Press(Qt::Key_Return);
    }
    window.Type(QStringLiteral("50"));
    TForm_Tarvanel& form = window.form();
    const QImage image = form.grab().toImage();
    QList<QWidget*> texts;
    for (TLabel* label : window.Results()) texts << label;
    texts << form.Edit_BestandStueck << form.Label4 << form.Label5;
    QMap<QString, double> contrasts;
    for (QWidget* widget : texts) {
        // The inside of the field, without its frame.
        const int inset = qobject_cast<TEdit*>(widget) != nullptr ? 3 : 0;
        const QRect rect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
        contrasts[NameOf(widget)] = TextContrast(image, rect.adjusted(inset, inset, -inset, -inset));
    }
    return contrasts;
}

QMap<QString, double> MeasureUnder(const QPalette& palette) {
    const QPalette original = QApplication::palette();
    QApplication::setPalette(palette);
    QMap<QString, double> contrasts = MeasureWindow();
    QApplication::setPalette(original);
    return contrasts;
}

}  // namespace

class DarkThemeContrastTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextKeepsItsLightDesktopContrast_data();
    void everyTextKeepsItsLightDesktopContrast();
};

void DarkThemeContrastTest::everyTextKeepsItsLightDesktopContrast_data() {
    QTest::addColumn<QPalette>("desktop");
    // What the platform theme gives (run under a dark gtk3 theme on X11 too),
    // and a dark palette given to the application, as a theme would.
    QTest::newRow("the desktop's palette") << QApplication::palette();
    QTest::newRow("a dark palette") << DarkPalette();
}

void DarkThemeContrastTest::everyTextKeepsItsLightDesktopContrast() {
    QFETCH(const QPalette, desktop);
    if (qEnvironmentVariableIsSet("DIZI_EXPECT_DARK_THEME") && QTest::currentDataTag() == QLatin1String("the desktop's palette") &&
        desktop.color(QPalette::Window).lightness() >= 128) {
        QSKIP("the platform theme gave no dark palette (qt6-gtk-platformtheme missing?)");
    }
    // The light desktop the colours were chosen for: Qt's light palette.
    const QMap<QString, double> light = MeasureUnder(DesignPalette());
    const QMap<QString, double> measured = MeasureUnder(desktop);
    QVERIFY(!light.isEmpty());
    QCOMPARE(measured.keys(), light.keys());

    QStringList failures;
    for (const QString& name : light.keys()) {
        qInfo("%s: %.2f:1 on a light desktop, %.2f:1 here", qPrintable(name), light[name], measured[name]);
        // Below 3:1 the text would hardly be readable even there.
        if (light[name] < 3.0) failures << QStringLiteral("%1: %2:1 on a light desktop").arg(name).arg(light[name], 0, 'f', 2);
        if (measured[name] < light[name] - 0.05) {
            failures << QStringLiteral("%1: %2:1 here, %3:1 on a light desktop")
                            .arg(name)
                            .arg(measured[name], 0, 'f', 2)
                            .arg(light[name], 0, 'f', 2);
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

DIZI_WIDGET_TEST_MAIN(DarkThemeContrastTest)
#include "DarkThemeContrastTest.moc"
