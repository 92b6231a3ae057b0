// SPDX-License-Identifier: MIT
#include "qt/CachedPanel.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <array>

namespace {

// Everything the style's drawing may depend on, beside the pixels beneath.
struct Look {
    // Guarded, so that a style or parent deleted and another one made at the
    // same address never meets the looks of the old one.
    QPointer<const QStyle> style;
    const QMetaObject* widgetClass = nullptr;
    QPointer<const QObject> widgetParent;  // a style may draw fields inside spin and combo boxes otherwise
    QStyle::State state;
    QRect rect;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int lineWidth = 0;
    int midLineWidth = 0;
    QStyleOptionFrame::FrameFeatures features;
    QPalette palette;
    QPalette::ColorGroup colorGroup = QPalette::Active;
    QTransform transform;  // from the widget to the pixels kept, moved by whole pixels only
    QPainter::RenderHints hints;
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    QFont font;
    QBrush background;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    qreal opacity = 1;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;

    bool operator==(const Look& other) const {
        return style != nullptr && style == other.style && widgetClass == other.widgetClass &&
               widgetParent == other.widgetParent && state == other.state && rect == other.rect &&
               direction == other.direction &&
               lineWidth == other.lineWidth && midLineWidth == other.midLineWidth && features == other.features &&
               colorGroup == other.colorGroup && transform == other.transform && hints == other.hints &&
               pen == other.pen && brush == other.brush && brushOrigin == other.brushOrigin &&
               background == other.background && backgroundMode == other.backgroundMode &&
               opacity == other.opacity && composition == other.composition && font == other.font &&
               palette == other.palette;
    }
};

struct Entry {
    Look look;
    QImage beneath;
    QImage drawn;
};

// A few looks: a field with and without the focus, in one or two windows.
constexpr std::size_t kEntries = 8;
struct PanelCache {
    std::array<Entry, kEntries> entries;
    std::size_t nextToReplace = 0;
};
PanelCache* cache = nullptr;

PanelCache& Cache() {
    if (cache == nullptr) {
        cache = new PanelCache;
        // The fonts and palettes kept must go while the application that
        // made them is still there, not among the program's last destructors.
        qAddPostRoutine([] {
            delete cache;
            cache = nullptr;
        });
    }
    return *cache;
}

// Patterned or textured brushes are laid against the device's own pixel grid
// in places; solid colours, which every palette of the program has, are not.
bool Plain(const QBrush& brush) { return brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern; }

bool AllPlain(const QPalette& palette, const QBrush& brush) {
    if (!Plain(brush)) return false;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (!Plain(palette.brush(static_cast<QPalette::ColorRole>(role)))) return false;
    }
    return true;
}

void DrawStraight(const QStyle* style, QPainter* painter, const QStyleOptionFrame& option, const QWidget* widget) {
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, painter, widget);
}

}  // namespace

void DrawCachedLineEditPanel(const QStyle* style, QPainter* painter, const QStyleOptionFrame& option,
                             const QWidget* widget) {
    QPaintEngine* engine = painter->paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    const QTransform toDevice = painter->deviceTransform();
    if (device == nullptr || engine->type() != QPaintEngine::Raster ||
        (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap) ||
        toDevice.type() > QTransform::TxScale || painter->hasClipping() || style->inherits("QStyleSheetStyle") ||
        !AllPlain(option.palette, painter->brush())) {
        DrawStraight(style, painter, option, widget);
        return;
    }

    // The device pixels the widget may touch.
    const QRect bounds = device->devType() == QInternal::Image
                             ? static_cast<QImage*>(device)->rect()
                             : static_cast<QPixmap*>(device)->rect();
    const QRect pixels = toDevice.mapRect(QRectF(widget->rect())).toAlignedRect() & bounds;
    if (pixels.isEmpty()) return;
    QImage beneath = device->devType() == QInternal::Image ? static_cast<QImage*>(device)->copy(pixels)
                                                           : static_cast<QPixmap*>(device)->copy(pixels).toImage();
    // Pixels one to one: the transform already holds the device's scale.
    beneath.setDevicePixelRatio(1);

    Look look;
    look.style = style;
    look.widgetClass = widget->metaObject();
    look.widgetParent = widget->parent();
    look.state = option.state;
    look.rect = option.rect;
    look.direction = option.direction;
    look.lineWidth = option.lineWidth;
    look.midLineWidth = option.midLineWidth;
    look.features = option.features;
    look.palette = option.palette;
    look.colorGroup = option.palette.currentColorGroup();
    look.transform = toDevice * QTransform::fromTranslate(-pixels.x(), -pixels.y());
    look.hints = painter->renderHints();
    look.pen = painter->pen();
    look.brush = painter->brush();
    look.brushOrigin = painter->brushOrigin();
    look.font = painter->font();
    look.background = painter->background();
    look.backgroundMode = painter->backgroundMode();
    look.opacity = painter->opacity();
    look.composition = painter->compositionMode();

    PanelCache& kept = Cache();
    const Entry* found = nullptr;
    for (const Entry& entry : kept.entries) {
        if (!entry.drawn.isNull() && entry.look == look && entry.beneath == beneath) {
            found = &entry;
            break;
        }
    }
    if (found == nullptr) {
        Entry& entry = kept.entries[kept.nextToReplace];
        kept.nextToReplace = (kept.nextToReplace + 1) % kEntries;
        entry.look = look;
        entry.beneath = beneath;
        entry.drawn = beneath.copy();
        // The style starts from the painter's state as it would on the target.
        QPainter copy(&entry.drawn);
        copy.setRenderHints(copy.renderHints(), false);
        copy.setRenderHints(look.hints, true);
        copy.setWorldTransform(look.transform);
        copy.setPen(look.pen);
        copy.setBrush(look.brush);
        copy.setBrushOrigin(look.brushOrigin);
        copy.setFont(look.font);
        copy.setBackground(look.background);
        copy.setBackgroundMode(look.backgroundMode);
        copy.setOpacity(look.opacity);
        copy.setCompositionMode(look.composition);
        copy.setLayoutDirection(painter->layoutDirection());
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &copy, widget);
        copy.end();
        found = &entry;
    }

    // Copied one to one onto the device's pixels; the paint's clip still holds.
    painter->save();
    painter->setWorldTransform(toDevice.inverted(), true);
    painter->setOpacity(1);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPointF(pixels.topLeft()), found->drawn);
    painter->restore();
}
