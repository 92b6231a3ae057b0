// SPDX-License-Identifier: MIT
// A number drawn from its glyphs has the pixels drawText gives it: for the
// fonts that stand in for the design's, at every scale the window runs at,
// in every alignment the labels use, on rectangles of odd and even size and
// on fractions of a device pixel. Where it declines (a caption too wide, a
// character it does not know) it draws nothing, and drawText takes over.
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include "WidgetTestMain.h"
#include "qt/NumberGlyphs.h"

// Compares, pixel by pixel, an image painted by NumberGlyphs with one painted by
// QPainter::drawText. The data slot supplies rows of font family, pixel size and scale; for each
// row the test runs every caption from Numbers() through the alignments and rectangles, and
// Drawn() paints both versions on identical fresh images. A refusal to draw passes only for a
// blank or too wide caption. The last test covers the refusals themselves, which must return false
// and leave the image untouched.
class NumberGlyphsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the rows by this name: the test slot's own name plus "_data".
    void drawsAsDrawTextDoes_data();
    void drawsAsDrawTextDoes();
    void declinesWhatItCannotDrawExactly();
};

namespace {

// Captions as the recalculation writes them, and random ones of the same
// characters in every length up to a little over the labels' width.
QStringList Numbers() {
    QStringList numbers = {"0",           "1.234,56",      "-33,33",        "1,5E+20",      "-1,23456789E-300",
                           "100",         "-0,01",         "999.999.999,99", "11.111,11",   "4.000",
                           "+7",          "-7.777,77",     "0,00",          "10",           "1E+4932",
                           "-19,23   ",   "9,90     ",     "  5",           " 1 2 ",        "1.000 "};
    // The fixed seed yields the same captions on each run, so a reported difference can be
    // reproduced.
    QRandomGenerator random(20261216);
    for (int length = 1; length <= 22; ++length) {
        QString number;
        for (int i = 0; i < length; ++i) {
            // bounded() excludes its upper bound, and the 1 taken off sizeof keeps the string's
            // terminating null out of the draw.
            number += QLatin1Char(NumberGlyphs::kCharacters[random.bounded(int(sizeof NumberGlyphs::kCharacters) - 1)]);
        }
        numbers << number;
    }
    return numbers;
}

// With glyphs set, drew must point to a bool, as Draw()'s result is stored through it unchecked;
// the drawText path leaves it alone, hence the null default.
QImage Drawn(const QFont& font, qreal scale, const QRect& rect, int flags, const QString& text, bool glyphs,
             bool* drew = nullptr) {
    // The size is in device pixels: at scale 1.25 the image is 200 by 50, while the painter still
    // works in 160 by 40 logical units.
    QImage image(qCeil(160 * scale), qCeil(40 * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised memory; without the fill two images could differ where
    // nothing was drawn.
    image.fill(QColor(239, 239, 239));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 255));
    if (glyphs) {
        NumberGlyphs numbers(font, &image);
        *drew = numbers.Draw(painter, rect, flags, text);
    } else {
        painter.drawText(rect, flags, text);
    }
    return image;
}

}  // namespace

void NumberGlyphsTest::drawsAsDrawTextDoes_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<qreal>("scale");
    const QStringList families = QFontDatabase::families();
    bool anyFamily = false;
    for (const QString family : {"DejaVu Sans", "Liberation Sans"}) {
        // Qt would quietly substitute another font for a missing family, so its 15 rows (3 sizes
        // by 5 scales) are left out.
        if (!families.contains(family)) continue;
        anyFamily = true;
        for (const int pixelSize : {11, 13, 16}) {
            for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
                QTest::addRow("%s %dpx at %g", qPrintable(family), pixelSize, scale) << family << pixelSize << scale;
            }
        }
    }
    if (!anyFamily) QSKIP("neither DejaVu Sans nor Liberation Sans is installed");
}

void NumberGlyphsTest::drawsAsDrawTextDoes() {
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(qreal, scale);
    QFont font(family);
    font.setPixelSize(pixelSize);
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const int alignments[] = {centred, Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
                              Qt::AlignLeft | Qt::AlignBottom, Qt::AlignHCenter | Qt::AlignTop};
    // Odd and even sizes, and a place that is a fraction of a device pixel
    // at every scale but 2.
    const QRect rects[] = {QRect(10, 10, 113, 21), QRect(11, 9, 112, 24), QRect(3, 5, 53, 19)};
    int drawn = 0;
    for (const QString& number : Numbers()) {
        for (const int flags : alignments) {
            for (const QRect& rect : rects) {
                bool drew = false;
                const QImage ours = Drawn(font, scale, rect, flags | Qt::TextForceLeftToRight, number, true, &drew);
                if (!drew) {
                    // Only the width excuses a refusal; one caused by the height would fail here,
                    // so the rectangles must stay tall enough for the 16 pixel font.
                    QVERIFY2(number.trimmed().isEmpty() || QFontMetricsF(font).horizontalAdvance(number) > rect.width(),
                             qPrintable("declined \"" + number + "\", which fits"));
                    continue;
                }
                ++drawn;
                const QImage theirs = Drawn(font, scale, rect, flags | Qt::TextForceLeftToRight, number, false);
                // QImage's comparison is exact, with no tolerance for a slightly different shade
                // at a glyph's edge.
                QVERIFY2(ours == theirs, qPrintable(QStringLiteral("\"%1\" in %2,%3 %4x%5, alignment %6 differs")
                                                        .arg(number)
                                                        .arg(rect.x())
                                                        .arg(rect.y())
                                                        .arg(rect.width())
                                                        .arg(rect.height())
                                                        .arg(flags)));
            }
        }
    }
    // Guards against a pass in which nearly everything was declined: 42 captions, 5 alignments and
    // 3 rectangles make 630 combinations, and more than 300 must really be drawn.
    QVERIFY(drawn > 300);
}

void NumberGlyphsTest::declinesWhatItCannotDrawExactly() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    const QRect rect(10, 10, 113, 21);
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextForceLeftToRight;
    struct Case {
        const char* why;
        QString text;
        int flags;
        QRect rect;
    };
    // The first five rows vary the text, the next two the rectangle, the last three the flags.
    const Case cases[] = {
        {"a letter", "12 Stück", centred, rect},
        {"infinity", "INF", centred, rect},
        {"spaces only", "   ", centred, rect},
        {"a line break", "1\n2", centred, rect},
        {"empty", "", centred, rect},
        {"wider than its rectangle", "1.234.567.890,12", centred, QRect(10, 10, 30, 21)},
        {"taller than its rectangle", "1", centred, QRect(10, 10, 30, 5)},
        {"justified", "1", Qt::AlignJustify | Qt::AlignVCenter, rect},
        {"on the baseline", "1", Qt::AlignLeft | Qt::AlignBaseline, rect},
        {"word-wrapped", "1", centred | Qt::TextWordWrap, rect},
    };
    for (const Case& c : cases) {
        QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // QImage shares its data until one copy is written to, so painting on image leaves this
        // one white.
        const QImage blank = image;
        QPainter painter(&image);
        painter.setFont(font);
        NumberGlyphs numbers(font, &image);
        // Without usable glyphs each refusal below could have that cause instead of the one the
        // row names.
        QVERIFY(numbers.Usable());
        QVERIFY2(!numbers.Draw(painter, c.rect, c.flags, c.text), c.why);
        painter.end();
        QVERIFY2(image == blank, c.why);
    }
    // A painter that rotates.
    QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font);
    painter.rotate(10);
    // The digit, rectangle and flags are ordinary ones, leaving the rotation as the reason to
    // refuse. Only the result is checked, so this image needs no fill.
    QVERIFY(!NumberGlyphs(font, &image).Draw(painter, rect, centred, "1"));
}

DIZI_WIDGET_TEST_MAIN(NumberGlyphsTest)
#include "NumberGlyphsTest.moc"
