// SPDX-License-Identifier: MIT
#include "WindowLayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// A test that cannot read its expectations must not pass by comparing with
// nothing, so a fault in the file ends the test program.
[[noreturn]] void Broken(const QString& what) {
    qFatal("%s: %s", DIZI_WINDOW_LAYOUT_FILE, qPrintable(what));
}

// Only an absent key ends the program here. A value of another type passes, and the caller's
// toInt() or toString() then yields 0 or an empty string.
QJsonValue Required(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined()) Broken(QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
    return value;
}

// A value that is no array converts to an empty one, so the size check catches that as well.
QRect Place(const QJsonValue& value) {
    const QJsonArray a = value.toArray();
    if (a.size() != 4) Broken(QStringLiteral("a place is [left, top, width, height]"));
    return {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
}

// An unknown name gives an undefined value and thus an empty array, so one check covers both a
// missing colour and one without three components.
QColor Colour(const QJsonObject& colours, const QString& name) {
    const QJsonArray rgb = colours.value(name).toArray();
    if (rgb.size() != 3) Broken(QStringLiteral("no colour named \"%1\"").arg(name));
    return {rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()};
}

LaidOutControl Control(const QJsonObject& object, const QJsonObject& colours, const char* placeKey = "place") {
    LaidOutControl control;
    control.name = Required(object, "name").toString();
    // The presence of this key decides which form the entry has: position and design size apart,
    // or one array of four under placeKey.
    control.sizedToCaption = object.contains(QLatin1String("size at design"));
    if (control.sizedToCaption) {
        const QJsonArray at = Required(object, "left, top").toArray();
        const QJsonArray size = Required(object, "size at design").toArray();
        control.place = QRect(at[0].toInt(), at[1].toInt(), size[0].toInt(), size[1].toInt());
    } else {
        control.place = Place(Required(object, placeKey));
    }
    // Caption and hint are optional; an absent one becomes an empty string, which the layout test
    // takes as no caption to check.
    control.caption = object.value(QLatin1String("caption")).toString();
    control.hint = object.value(QLatin1String("hint")).toString();
    const QString colour = object.value(QLatin1String("font colour")).toString();
    // Other values, or none, leave the colour invalid, which stands for the window's own text
    // colour. A "cl" name must be in the colour table.
    if (colour.startsWith(QLatin1String("cl"))) control.fontColour = Colour(colours, colour);
    return control;
}

// Keeps the order of the file, which for the input fields is the tab order.
QList<LaidOutControl> Controls(const QJsonObject& layout, const char* key, const QJsonObject& colours) {
    QList<LaidOutControl> controls;
    for (const QJsonValue& value : Required(layout, key).toArray()) controls << Control(value.toObject(), colours);
    return controls;
}

// Lines of the grid's thickness, at each of `at`, from `from` to `to`.
QList<QRect> Lines(const QJsonObject& lines, int thickness, bool horizontal) {
    const int from = Required(lines, horizontal ? "from x" : "from y").toInt();
    const int to = Required(lines, horizontal ? "to x" : "to y").toInt();
    QList<QRect> rects;
    for (const QJsonValue& at : Required(lines, horizontal ? "at y" : "at x").toArray()) {
        // The end is exclusive, as the length is to - from: a horizontal line from 10 to 110 at y
        // 30 with thickness 2 is QRect(10, 30, 100, 2), whose last column is 109.
        rects << (horizontal ? QRect(from, at.toInt(), to - from, thickness)
                             : QRect(at.toInt(), from, thickness, to - from));
    }
    return rects;
}

WindowLayout Read() {
    QFile file(QStringLiteral(DIZI_WINDOW_LAYOUT_FILE));
    if (!file.open(QIODevice::ReadOnly)) Broken(file.errorString());
    QJsonParseError error{};
    const QJsonObject layout = QJsonDocument::fromJson(file.readAll(), &error).object();
    // Checked before the first Required(), because a failed parse leaves an empty object and would
    // otherwise be reported as a missing key.
    if (error.error != QJsonParseError::NoError) Broken(error.errorString());

    // Read first, since the controls below look up their font colours in it.
    const QJsonObject colours = Required(layout, "colours").toObject();
    WindowLayout w;
    w.captionPrefix = Required(layout, "caption starts with").toString();
    const QJsonArray client = Required(layout, "client size").toArray();
    w.clientSize = QSize(client[0].toInt(), client[1].toInt());
    w.components = Required(layout, "components").toInt();

    const QJsonObject header = Required(layout, "header").toObject();
    w.header = Control(header, colours);
    w.headerColour = Colour(colours, Required(header, "colour").toString());
    // The icon's place counts from the header's corner, not the window's, and has its own key.
    w.icon = Control(Required(header, "icon").toObject(), colours, "place in the header");

    const QJsonObject grid = Required(layout, "grid").toObject();
    const int thickness = Required(grid, "thickness").toInt();
    w.gridLines = Lines(Required(grid, "horizontal lines").toObject(), thickness, true) +
                  Lines(Required(grid, "vertical lines").toObject(), thickness, false);

    w.columnCaptions = Controls(layout, "column captions", colours);
    w.inputFields = Controls(layout, "input fields in tab order", colours);
    w.resultFields = Controls(layout, "result fields", colours);
    w.unitSigns = Controls(layout, "unit signs", colours);

    const QJsonObject bar = Required(layout, "status bar").toObject();
    w.statusBar = Control(bar, colours);
    for (const QJsonValue& value : Required(bar, "panels").toArray()) {
        const QJsonObject panel = value.toObject();
        // A panel's index in this list is its index in the status bar, so the order must stay.
        w.statusPanels.append({Required(panel, "width").toInt(), Required(panel, "text at start").toString()});
    }
    return w;
}

}  // namespace

LaidOutControl WindowLayout::Field(const QString& name) const {
    // Searches the input fields before the results and returns a copy, as Fields() builds a
    // temporary list.
    for (const LaidOutControl& field : Fields()) {
        if (field.name == name) return field;
    }
    // qFail marks the test as failed but returns, so the caller goes on with an empty control.
    QTest::qFail(qPrintable(QStringLiteral("the layout has no field %1").arg(name)), __FILE__, __LINE__);
    return {};
}

const WindowLayout& TheWindowLayout() {
    // Initialised by the first call and kept until the program ends, so references to it stay
    // valid across test functions.
    static const WindowLayout layout = Read();
    return layout;
}
