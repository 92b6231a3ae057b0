// SPDX-License-Identifier: MIT
// The input field's panel drawn through the cache of finished pixels gives
// the same pixels as the style drawing straight onto the target: at 96 dpi
// and at 120 dpi (a scale of 1.25) with the field on half a device pixel, on
// the window's flat face and on pixels that are not flat, with and without
// the focus. Each case draws a series onto targets like the window's backing
// store, so later draws meet the entries that earlier ones left: a kept
// result may be used only where the pixels beneath and the look are the same.
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <functional>

#include "WidgetTestMain.h"
#include "qt/CachedPanel.h"
#include "qt/Edit.h"

namespace {

using Background = std::function<void(QImage*)>;

void Flat(QImage* image) { image->fill(QColor(239, 239, 239)); }
void OtherFlat(QImage* image) { image->fill(QColor(30, 30, 30)); }
// Every pixel different, so that a result kept from a flat face is wrong here.
void Gradient(QImage* image) {
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) image->setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x + y) % 256));
    }
}

QStyleOptionFrame PanelOption(const TEdit& field, bool focused) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    option.state |= QStyle::State_Sunken;
    if (focused) option.state |= QStyle::State_HasFocus;
    return option;
}

// A target like the backing store of a window of that scale, with the field
// `at` logical pixels from its corner.
QImage Draw(const TEdit& field, bool focused, qreal scale, QPointF at, const Background& background, bool cached) {
    QImage target(QSize(120, 60) * scale, QImage::Format_ARGB32_Premultiplied);
    background(&target);
    target.setDevicePixelRatio(scale);
    QPainter painter(&target);
    painter.translate(at);
    const QStyleOptionFrame option = PanelOption(field, focused);
    if (cached) {
        DrawCachedLineEditPanel(field.style(), &painter, option, &field);
    } else {
        field.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &field);
    }
    return target;
}

struct Paint {
    bool focused;
    Background background;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Paint>)

class CachedPanelTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsTheStyleDrawingStraight_data();
    void sameAsTheStyleDrawingStraight();
};

void CachedPanelTest::sameAsTheStyleDrawingStraight_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QList<Paint>>("paints");
    const QList<Paint> focusComesAndGoes{{false, Flat}, {true, Flat}, {false, Flat}, {true, Flat}};
    const QList<Paint> beneathChanges{{false, Flat}, {false, Gradient}, {false, OtherFlat}, {false, Flat},
                                      {true, Gradient}, {true, Flat}};
    QTest::newRow("96 dpi, focus comes and goes") << 1.0 << QPointF(12, 6) << focusComesAndGoes;
    QTest::newRow("96 dpi, beneath changes") << 1.0 << QPointF(12, 6) << beneathChanges;
    // 12 and 6 logical pixels are whole device pixels at 1.25, 14 and 7 are not.
    QTest::newRow("120 dpi, on whole pixels") << 1.25 << QPointF(12, 6) << focusComesAndGoes;
    QTest::newRow("120 dpi, on half pixels") << 1.25 << QPointF(14, 7) << focusComesAndGoes;
    QTest::newRow("120 dpi, half pixels, beneath changes") << 1.25 << QPointF(14, 7) << beneathChanges;
}

void CachedPanelTest::sameAsTheStyleDrawingStraight() {
    QFETCH(qreal, scale);
    QFETCH(QPointF, at);
    QFETCH(QList<Paint>, paints);
    TEdit field;
    field.resize(50, 21);
    for (qsizetype i = 0; i < paints.size(); ++i) {
        const Paint& paint = paints[i];
        const QImage straight = Draw(field, paint.focused, scale, at, paint.background, false);
        const QImage cached = Draw(field, paint.focused, scale, at, paint.background, true);
        QVERIFY2(cached == straight, qPrintable(QStringLiteral("paint %1 of the series differs").arg(i + 1)));
    }
}

DIZI_WIDGET_TEST_MAIN(CachedPanelTest)
#include "CachedPanelTest.moc"
