/*
 * Holds the wall's fixed content and turns each entry into a finished picture. wallRows() ties the
 * two together: each row names a height, a speed, a card count and a function that picks an entry
 * by index and renders it. The chips share one routine that measures its parts before it creates
 * the canvas, while the voice and hymn cards have fixed sizes and load a picture from the assets.
 * All drawing is in logical pixels on canvases that carry the device pixel ratio. The content
 * lists are built on first use and then shared.
 */
#include "features/onboarding/presentation/widgets/library_wall_cards.h"

#include "config/app_paths.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/navigation/nav_icon.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace lectorio {

namespace {

// Removes the first seven characters without checking them, so the path must begin with "assets/".
// "assets/onboarding/scene_reformed.jpg" is passed on as "onboarding/scene_reformed.jpg".
QString wallAssetFilePath(const QString &path) { return assetPath(path.mid(QStringLiteral("assets/").size())); }

// A cover-fit picture decoded at the given pixel width; null when it cannot be read.
QImage wallPicture(const QString &asset, int pixelWidth, int pixelHeight)
{
    // The size is asked for before decoding, so the reader can deliver the picture already scaled
    // instead of at full size.
    QImageReader reader(wallAssetFilePath(asset));
    const QSize original = reader.size();
    if (!original.isValid())
        return {};
    // The larger ratio fills both sides, and the excess is left for the caller to centre and clip.
    // A 368 × 184 picture for a 92 × 92 space has ratios 0.25 and 0.5, and is read at 184 × 92.
    const double cover = std::max(double(pixelWidth) / original.width(), double(pixelHeight) / original.height());
    reader.setScaledSize(QSize(int(std::ceil(original.width() * cover)), int(std::ceil(original.height() * cover))));
    return reader.read();
}

// The canvas has whole device pixels, rounded up, so a fractional ratio cuts nothing off: 86 × 106
// at 1.5 gives 129 × 159. Setting the ratio lets painters on it work in logical units.
QImage wallCardCanvas(double width, double height, double dpr)
{
    QImage image(int(std::ceil(width * dpr)), int(std::ceil(height * dpr)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// QFont takes whole pixel sizes only, so 13.5 becomes 14. The second family supplies Hebrew
// letters where the first has none.
QFont wallCardoFont(double pixelSize, bool hebrewFallback)
{
    QFont font(QStringLiteral("Cardo"));
    if (hebrewFallback)
        font.setFamilies({QStringLiteral("Cardo"), QStringLiteral("Noto Serif Hebrew")});
    font.setPixelSize(int(std::lround(pixelSize)));
    return font;
}

double cardTextAdvance(const QFont &font, const QString &text) { return QFontMetricsF(font).horizontalAdvance(text); }

// A chip: icon or leading text, then labels, 32 or 36 high.
struct WallChipPart {
    QString text;
    QFont font;
    QColor colour;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

} // namespace

QString wallShelfLabel(WallShelf shelf)
{
    switch (shelf) {
    case WallShelf::letters: return QStringLiteral("Letters");
    case WallShelf::commentary: return QStringLiteral("Commentary");
    case WallShelf::hymns: return QStringLiteral("Hymns");
    }
    return {};
}

QColor wallShelfColour(WallShelf shelf)
{
    switch (shelf) {
    case WallShelf::letters: return QColor::fromRgba(0xFFBDF0F4);
    case WallShelf::commentary: return QColor::fromRgba(0xFFFFD6BA);
    case WallShelf::hymns: return QColor::fromRgba(0xFFFFAFB8);
    }
    return Qt::white;
}

// The colour tints only the icon; the label has one fixed colour for all chips. The feature row in
// wallRows() states its count of 9 separately, so a change in the length of this list must be made
// there too.
const QList<WallFeature> &wallFeatures()
{
    static const QList<WallFeature> features{
        {"translate_outlined", "Greek & Hebrew", 0xFFC7D3FF},
        {"account_tree_outlined", "Cross-reference maps", 0xFFBDF0F4},
        {"auto_awesome", "Study Assistant", 0xFFFFC6E0},
        {"sell_outlined", "500+ topics", 0xFFBDF2D7},
        {"edit_note_outlined", "Sermon journal", 0xFFFFC9CF},
        {"local_fire_department_outlined", "Daily devotional", 0xFFFFD6BA},
        {"hub_outlined", "Analyze passages", 0xFFE6D3FF},
        {"headphones_outlined", "Audio Bible", 0xFFCBE6FF},
        {"widgets_outlined", "Home-screen widgets", 0xFFFBE3AE},
    };
    return features;
}

// Feeds the bottom row, while wallVoicesSecond() feeds the second from the top. The key selects
// the portrait file and the shelf sets the label and its colour, so one key can appear in both
// lists under different shelves.
const QList<WallVoice> &wallVoicesFirst()
{
    static const QList<WallVoice> voices{
        {"Rutherford", "rutherford", WallShelf::letters}, {"M. Henry", "henry", WallShelf::commentary},
        {"J. Newton", "newton", WallShelf::letters},      {"J. Gill", "gill", WallShelf::commentary},
        {"J. Owen", "owen", WallShelf::letters},          {"Geneva Notes", "geneva", WallShelf::commentary},
        {"M. Luther", "luther", WallShelf::letters},      {"J. Calvin", "calvin", WallShelf::letters},
        {"Augustine", "augustine", WallShelf::letters},   {"Ignatius", "ignatius", WallShelf::letters},
    };
    return voices;
}

const QList<WallVoice> &wallVoicesSecond()
{
    static const QList<WallVoice> voices{
        {"J. Calvin", "calvin", WallShelf::commentary}, {"J. Edwards", "edwards", WallShelf::letters},
        {"I. Watts", "watts", WallShelf::hymns},        {"M. Poole", "poole", WallShelf::commentary},
        {"R. Baxter", "baxter", WallShelf::letters},    {"C. Wesley", "wesley", WallShelf::hymns},
        {"C. H. Spurgeon", "spurgeon", WallShelf::commentary}, {"Cyprian", "cyprian", WallShelf::letters},
        {"J. Trapp", "trapp", WallShelf::commentary},   {"H. Bonar", "bonar", WallShelf::letters},
    };
    return voices;
}

// An empty year is allowed: the chip then has the title alone, with no gap after it.
const QList<WallCreed> &wallCreeds()
{
    static const QList<WallCreed> creeds{
        {"Westminster Confession", "1646"}, {"Heidelberg Catechism", "1563"},
        {"Belgic Confession", "1561"},      {"Canons of Dort", "1619"},
        {"Nicene Creed", "381"},            {"Apostles' Creed", ""},
        {"Westminster Shorter Catechism", "1647"}, {"Second Helvetic Confession", "1566"},
        {"Scots Confession", "1560"},       {"Augsburg Confession", "1530"},
    };
    return creeds;
}

// The tradition is both shown, in capitals, and used in lower case to name the scene picture.
// Hymns of one tradition therefore share a picture, and a new tradition needs a file of its own.
const QList<WallHymn> &wallHymns()
{
    static const QList<WallHymn> hymns{
        {"A Mighty Fortress Is Our God", "Martin Luther · 1529", "Lutheran"},
        {"Amazing Grace! How Sweet the Sound", "John Newton · 1779", "Reformed"},
        {"Holy, Holy, Holy! Lord God Almighty", "Reginald Heber · 1826", "Anglican"},
        {"O God, Our Help in Ages Past", "Isaac Watts · 1719", "Reformed"},
        {"When I Survey the Wondrous Cross", "Isaac Watts · 1707", "Anglican"},
    };
    return hymns;
}

// The first letter of the number also sets the writing direction of the word: H2617 is laid out
// right to left, G3056 left to right.
const QList<WallWord> &wallWords()
{
    static const QList<WallWord> words{
        {"λόγος", "word", "G3056"},        {"חֶסֶד", "kindness", "H2617"},   {"χάρις", "grace", "G5485"},
        {"בְּרִית", "covenant", "H1285"},   {"πίστις", "faith", "G4102"},     {"שָׁלוֹם", "peace", "H7965"},
        {"ἀγάπη", "love", "G26"},          {"אֱמוּנָה", "faithfulness", "H530"}, {"δικαιοσύνη", "righteousness", "G1343"},
        {"ἐκκλησία", "assembly", "G1577"},
    };
    return words;
}

// A 1 px line is centred on its path, so the half-pixel inset makes it cover exactly the outermost
// pixel of the box. Without it, half the line would fall outside and be cut off at the canvas
// edge.
void wallTile(QPainter &painter, const QRectF &box, double radius, QColor fill, QColor line)
{
    QPainterPath tile;
    tile.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(tile, fill);
    painter.strokePath(tile, QPen(line, 1));
}

namespace {

// A chip of one height: an optional icon then text parts, 7 px apart.
QImage wallChipImage(double height, double padLeft, double padRight, double radius, QColor fill, QColor line,
                 const QString &icon, double iconSize, QColor iconColour, const QList<WallChipPart> &parts, double dpr)
{
    // This sum must match the steps of x in the drawing below, since the canvas is created from
    // it. A feature chip with a label 80 wide comes to 10 + 12 + 15 + 7 + 80 = 124; a gap precedes
    // every text part but the first, and the icon brings its own.
    double width = padLeft + padRight;
    if (!icon.isEmpty())
        width += iconSize + 7;
    for (int i = 0; i < parts.size(); ++i)
        width += cardTextAdvance(parts[i].font, parts[i].text) + (i > 0 ? 7 : 0);
    QImage image = wallCardCanvas(width, height, dpr);
    SmoothPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    wallTile(painter, QRectF(0, 0, width, height), radius, fill, line);
    double x = padLeft;
    if (!icon.isEmpty()) {
        paintIcon(painter, QRectF(x, (height - iconSize) / 2, iconSize, iconSize), icon, std::nullopt, iconColour, iconSize);
        x += iconSize + 7;
    }
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            x += 7;
        const WallChipPart &part = parts[i];
        const double w = cardTextAdvance(part.font, part.text);
        // Each part gets its own layout, so its direction affects only its own text and the parts
        // still run from left to right. Parts of different font sizes are each centred by their
        // own line height.
        QTextLayout layout(part.text, part.font);
        QTextOption option;
        option.setTextDirection(part.direction);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        // The spare pixel keeps rounding from breaking the line at its measured width. Only one
        // line is created, so any text that wrapped would not be drawn.
        textLine.setLineWidth(w + 1);
        layout.endLayout();
        painter.setPen(part.colour);
        layout.draw(&painter, QPointF(x, (height - textLine.height()) / 2));
        x += w;
    }
    return image;
}

} // namespace

QImage WallFeatureChip(const WallFeature &feature, double dpr)
{
    // A radius of 16 is half the height of 32, which makes the ends full half circles. The colours
    // are 0xAARRGGBB, and fromRgba keeps the alpha: 0x12 is 18 of 255, about 7%.
    return wallChipImage(32, 10, 12, 16, QColor::fromRgba(0x12FFECD6), QColor::fromRgba(0x24FFECD6), feature.icon, 15,
                     QColor::fromRgba(feature.colour), {{feature.label, kitFont(12, 600), QColor::fromRgba(0xE0FFF0E1)}}, dpr);
}

QImage WallCreedChip(const WallCreed &creed, double dpr)
{
    QList<WallChipPart> parts{{creed.title, wallCardoFont(13.5, false), QColor::fromRgba(0xFFF4EAFF)}};
    if (!creed.year.isEmpty())
        parts.append({creed.year, kitFont(10, 600), QColor::fromRgba(0x9EE6D3FF)});
    return wallChipImage(32, 10, 12, 8, QColor::fromRgba(0x1AA36BEA), QColor::fromRgba(0x4DA36BEA),
                     QStringLiteral("article_outlined"), 14, QColor::fromRgba(0xFFE6D3FF), parts, dpr);
}

QImage WallWordChip(const WallWord &word, double dpr)
{
    // With no icon name, the icon size of 0 and the default colour are not used and no gap is
    // added for them.
    return wallChipImage(36, 12, 12, 18, QColor::fromRgba(0x1A5B7CFA), QColor::fromRgba(0x4D5B7CFA), QString(), 0, {},
                     {{word.word, wallCardoFont(17, true), QColor::fromRgba(0xFFE3E9FF),
                       word.isHebrew() ? Qt::RightToLeft : Qt::LeftToRight},
                      {word.gloss, kitFont(11), QColor::fromRgba(0xC2E3E9FF)},
                      {word.strongs, kitFont(9, 700, 0.5), QColor::fromRgba(0x80E3E9FF)}},
                     dpr);
}

QImage WallVoiceCard(const WallVoice &voice, double dpr)
{
    QImage image = wallCardCanvas(86, 106, dpr);
    SmoothPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    wallTile(painter, QRectF(0, 0, 86, 106), 14, QColor::fromRgba(0x0DFFECD6), QColor::fromRgba(0x1CFFECD6));
    // The circle spans 20 to 66 across, centred at 43 on the 86 wide card. The portrait is decoded
    // for 46 logical pixels, which is 92 device pixels at a ratio of 2.
    const QRectF circle(20, 11, 46, 46);
    const int pixels = int(std::ceil(46 * dpr));
    const QImage portrait = wallPicture(voice.asset(), pixels, pixels);
    if (!portrait.isNull()) {
        // The clip is undone before the ring is drawn, because the ring's line is centred on the
        // circle and its outer half would be cut away. If the portrait cannot be read, the ring
        // stands empty on the tile.
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.save();
        painter.setClipPath(clip);
        // The decoded size is in device pixels, so dividing by the ratio gives the logical size.
        // At a ratio of 2, a 184 × 92 portrait is drawn 92 × 46 from x = -3, and the circle keeps
        // its middle.
        const QSizeF shown = QSizeF(portrait.size()) / dpr;
        painter.drawImage(QRectF(circle.center().x() - shown.width() / 2, circle.center().y() - shown.height() / 2,
                                 shown.width(), shown.height()),
                          portrait);
        painter.restore();
    }
    painter.setPen(QPen(QColor::fromRgba(0xCCE3B86A), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    QFont name = kitFont(10.5, 600);
    const double width = 86 - 8;
    const double natural = cardTextAdvance(name, voice.name);
    // A name too wide for the card is scaled down in proportion rather than shortened. At a
    // natural width of 104 the size becomes 10.5 × 78 / 104 = 7.875; the result is not measured
    // again.
    if (natural > width)
        name = kitFont(10.5 * width / natural, 600);
    painter.setFont(name);
    painter.setPen(Qt::white);
    // The circle ends at 57, so the name takes 64 to 78 and the shelf label 81 to 92. Both
    // rectangles have a fixed place, so a shrunken name does not move the label.
    painter.drawText(QRectF(4, circle.bottom() + 7, width, 14), Qt::AlignHCenter | Qt::AlignTop, voice.name);
    painter.setFont(kitFont(8, 700, 1.1));
    painter.setPen(wallShelfColour(voice.shelf));
    painter.drawText(QRectF(4, circle.bottom() + 7 + 14 + 3, width, 11), Qt::AlignHCenter | Qt::AlignTop,
                     wallShelfLabel(voice.shelf).toUpper());
    return image;
}

QImage WallHymnCard(const WallHymn &hymn, double dpr)
{
    QImage image = wallCardCanvas(168, 106, dpr);
    SmoothPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, 168, 106);
    QPainterPath card;
    card.addRoundedRect(box, 14, 14);
    // The clip rounds the corners of the fill, the scene and the shade together. The solid fill
    // comes first so that the card still has a dark ground when the scene cannot be read.
    painter.setClipPath(card);
    painter.fillRect(box, QColor::fromRgba(0xFF2A1B10));
    const QImage scene = wallPicture(hymn.asset(), int(std::ceil(168 * dpr)), int(std::ceil(106 * dpr)));
    if (!scene.isNull()) {
        const QSizeF shown = QSizeF(scene.size()) / dpr;
        painter.drawImage(QRectF((168 - shown.width()) / 2, (106 - shown.height()) / 2, shown.width(), shown.height()), scene);
    }
    // The gradient runs upwards: stop 0 is the bottom edge, where the shade is almost opaque
    // behind the text, and stop 1 is the top, where the scene shows through.
    QLinearGradient shade(0, 106, 0, 0);
    shade.setColorAt(0, QColor::fromRgba(0xF0100904));
    shade.setColorAt(0.55, QColor::fromRgba(0x94100904));
    shade.setColorAt(1, QColor::fromRgba(0x1F100904));
    painter.fillRect(box, shade);
    // Bottom up: byline, title (at most two lines), the tradition row.
    const QFont bylineFont = kitFont(10);
    const QFont titleFont = kitFont(12, 700);
    // A line height of 1.25 at 12 px is 15, the step used to place the lines below. The wrapping
    // width of 148 is also the width they are drawn in, so the three values must change together.
    KitTextStyle titleStyle{.font = titleFont, .maxLines = 2, .lineHeight = 1.25};
    const QStringList titleLines = KitText::linesFor(hymn.title, titleStyle, 168 - 20);
    double y = 106 - 9 - 12;
    painter.setFont(bylineFont);
    QColor byline = Qt::white;
    byline.setAlpha(0xBD);
    painter.setPen(byline);
    painter.drawText(QRectF(10, y, 148, 12), Qt::AlignLeft | Qt::AlignTop, hymn.byline);
    // The byline starts at 85. One title line moves y to 85 - 17 = 68, two move it to 85 - 32 =
    // 53, and the tradition row then starts at 54 or 39. The text thus grows upwards and the
    // byline stays in place.
    y -= 2 + titleLines.size() * 15;
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    for (int i = 0; i < titleLines.size(); ++i)
        painter.drawText(QRectF(10, y + i * 15, 148, 15), Qt::AlignLeft | Qt::AlignTop, titleLines[i]);
    y -= 3 + 11;
    paintIcon(painter, QRectF(10, y, 10, 10), QStringLiteral("queue_music"), std::nullopt, QColor::fromRgba(0xFFFFAFB8), 10);
    painter.setFont(kitFont(8, 700, 1.1));
    painter.setPen(QColor::fromRgba(0xFFFFAFB8));
    painter.drawText(QRectF(25, y - 0.5, 140, 11), Qt::AlignLeft | Qt::AlignVCenter, hymn.tradition.toUpper());
    // The outline goes on last, over scene and shade, and without the clip, whose rounded edge
    // could trim it at the corners.
    painter.setClipping(false);
    painter.setPen(QPen(QColor::fromRgba(0x24FFECD6), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    return image;
}

// Each entry gives height, speed in pixels per second, card count, renderer and direction. The
// count is not checked against the list it indexes, so one that is too large would read past the
// end. The height should match that of the cards, because the wall spaces the rows by it and
// centres each card within it. A row's position here is also its index in the wall's offsets and
// card cache.
const QList<_WallRow> &wallRows()
{
    static const QList<_WallRow> rows{
        {32, 9, 9, [](int i, double dpr) { return WallFeatureChip(wallFeatures()[i], dpr); }, false},
        {106, 6.5, 10, [](int i, double dpr) { return WallVoiceCard(wallVoicesSecond()[i], dpr); }, true},
        {32, 11, 10, [](int i, double dpr) { return WallCreedChip(wallCreeds()[i], dpr); }, false},
        {106, 7.5, 5, [](int i, double dpr) { return WallHymnCard(wallHymns()[i], dpr); }, true},
        {36, 10, 10, [](int i, double dpr) { return WallWordChip(wallWords()[i], dpr); }, false},
        {106, 5.5, 10, [](int i, double dpr) { return WallVoiceCard(wallVoicesFirst()[i], dpr); }, true},
    };
    return rows;
}

// The heights add up to 418 and the five gaps to 60. The 12 must equal kWallRowGap in the wall's
// own code: the frame is made this high, so a larger gap there would push the last row past its
// bottom edge.
double wallHeight()
{
    double height = 0;
    for (const _WallRow &row : wallRows())
        height += row.height;
    return height + 12 * (wallRows().size() - 1);
}

} // namespace lectorio
