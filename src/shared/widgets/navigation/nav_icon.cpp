#include "shared/widgets/navigation/nav_icon.h"

#include "config/app_paths.h"
#include "shared/widgets/effects/smooth_painter.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>

#include <cmath>

namespace lectorio {

namespace {

struct IconStyle {
    const char *suffix;
    const char *file;
};
constexpr IconStyle kIconStyles[] = {
    {"_outlined", "material-icons-outlined"},
    {"_rounded", "material-icons-round"},
    {"", "material-icons"},
};

// Names the fonts know under another ligature.
QString ligatureAlias(const QString &ligature)
{
    static const QHash<QString, QString> aliases{
        {QStringLiteral("keyboard_control"), QStringLiteral("more_horiz")},
        {QStringLiteral("radio_button_off"), QStringLiteral("radio_button_unchecked")},
    };
    return aliases.value(ligature, ligature);
}

// Also called from the pool thread that registers the fonts at start.
QString familyOfFile(const char *file)
{
    static QMutex guard;
    static QHash<QString, QString> families;
    const QMutexLocker locked(&guard);
    const QString key = QString::fromLatin1(file);
    auto it = families.find(key);
    if (it != families.end())
        return *it;
    const int id = QFontDatabase::addApplicationFont(assetPath(QStringLiteral("fonts/icons/%1.ttf").arg(key)));
    const QStringList loaded = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return *families.insert(key, loaded.value(0));
}

QString resolvedSvgPath(const QString &asset)
{
    if (asset.startsWith(QLatin1String("assets/")))
        return assetPath(asset.mid(7));
    return asset;
}

QImage tintedSvg(const QString &asset, int side, const QColor &colour)
{
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1|%2|%3").arg(asset).arg(side).arg(colour.rgba());
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resolvedSvgPath(asset));
    if (renderer.isValid()) {
        SmoothPainter p(&image);
        renderer.render(&p, QRectF(0, 0, side, side));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), colour);
    }
    if (cache.size() > 256)
        cache.clear();
    cache.insert(key, image);
    return image;
}

constexpr double kUnboundedLine = 0x01000000;

// A ligature as the font shapes it on one line, and that line's advance and height.
struct ShapedIcon {
    QList<QGlyphRun> runs;
    QSizeF size;
};

// Shaped once per font and ligature: shaping the ligature was most of an icon's
// paint. The font itself is the key (hashed from its attributes), not its text.
const ShapedIcon &shapedIcon(const QFont &font, const QString &ligature)
{
    static QHash<std::pair<QFont, QString>, ShapedIcon> shaped;
    std::pair<QFont, QString> key{font, ligature};
    if (auto it = shaped.constFind(key); it != shaped.constEnd())
        return *it;
    if (shaped.size() > 512)
        shaped.clear();
    QTextLayout layout(ligature, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(kUnboundedLine);
    layout.endLayout();
    return *shaped.insert(std::move(key), {layout.glyphRuns(), QSizeF(line.horizontalAdvance(), line.height())});
}

// The font and ligature of a name at a pixel size, made once: a list paints
// the same few icons at every fade step.
struct IconFace {
    QFont font;
    QString ligature;
};

const IconFace &iconFace(const QString &name, int pixelSize)
{
    static QHash<std::pair<QString, int>, IconFace> faces;
    const std::pair<QString, int> key{name, pixelSize};
    if (auto it = faces.constFind(key); it != faces.constEnd())
        return *it;
    if (faces.size() > 512)
        faces.clear();
    const IconGlyph glyph = iconGlyphFor(name);
    QFont font(glyph.family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return *faces.insert(key, {font, glyph.ligature});
}

int iconPixelSize(double size) { return std::max(1, int(std::lround(size))); }

} // namespace

IconGlyph iconGlyphFor(const QString &name)
{
    for (const IconStyle &style : kIconStyles) {
        const QLatin1String suffix(style.suffix);
        if (suffix.size() == 0 || name.endsWith(suffix))
            return {familyOfFile(style.file), ligatureAlias(name.chopped(suffix.size()))};
    }
    return {};
}

void registerIconFonts()
{
    for (const IconStyle &style : kIconStyles)
        (void)familyOfFile(style.file);
}

QFont iconFont(const QString &name, double pixelSize) { return iconFace(name, iconPixelSize(pixelSize)).font; }

void paintIcon(QPainter &painter, const QRectF &box, const QString &name, const std::optional<QString> &svgAsset,
               const QColor &colour, double size, double svgScale)
{
    const QRectF square(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
    if (svgAsset) {
        const double drawn = size * svgScale;
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const int side = std::max(1, int(std::ceil(drawn * ratio)));
        const QRectF target(square.center().x() - drawn / 2, square.center().y() - drawn / 2, drawn, drawn);
        painter.drawImage(target, tintedSvg(*svgAsset, side, colour));
        return;
    }
    painter.save();
    painter.setPen(colour);
    // The font as the painter resolves it for its device; the line centred where centred text would stand.
    const IconFace &face = iconFace(name, iconPixelSize(size));
    painter.setFont(face.font);
    const ShapedIcon &icon = shapedIcon(painter.font(), face.ligature);
    const QRectF line = square.adjusted(-size, 0, size, 0);
    const QPointF origin(line.x() + (line.width() - icon.size.width()) / 2, line.y() + (line.height() - icon.size.height()) / 2);
    for (const QGlyphRun &run : icon.runs)
        painter.drawGlyphRun(origin, run);
    painter.restore();
}

} // namespace lectorio
