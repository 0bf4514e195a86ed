/*
 * Draws a row of library tiles once into an image, then repeats that image across the widget at an
 * offset taken from an animation. The first show requests the portraits; each one that arrives
 * discards the image, and the next paint builds it again. shift() turns the animation's value into
 * the offset, and paintEvent fills the width from there.
 */
#include "features/onboarding/presentation/widgets/library_marquee.h"

#include "config/app_paths.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QPainter>
#include <QPainterPath>
#include <QHash>
#include <QPointer>
#include <QSvgRenderer>

#include <memory>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kMarqueePixelsPerSecond = 24;
constexpr int kTileGraphic = 30;
constexpr int kTileIcon = 17;

// The hand-made tile picture of an asset path, read once.
QSvgRenderer &marqueeTilePicture(const QString &asset)
{
    // Shared by all marquees and never emptied. A file that fails to load is kept too and not read
    // again, which is why callers ask isValid().
    static QHash<QString, std::shared_ptr<QSvgRenderer>> pictures;
    auto found = pictures.find(asset);
    if (found == pictures.end()) {
        const QString file = asset.startsWith(QLatin1String("assets/")) ? assetPath(asset.mid(7)) : asset;
        found = pictures.insert(asset, std::make_shared<QSvgRenderer>(file));
    }
    // The renderer sits behind a shared pointer, so its address stays the same when the hash grows
    // and earlier references remain usable.
    return **found;
}

// The style with its font made smaller, when it must be, so that no word of the
// name is cut inside: a long name ("Westminster") fits the narrow tile.
KitTextStyle fittedNameStyle(const QString &name, KitTextStyle style, double width)
{
    // A little room kept: the wrap measures each line with its own rounding.
    const double room = width - 2;
    double widest = 0;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, kitTextAdvance(word, style.font));
    // Text width is taken to grow with font size. A 60 px tile has a 51 px name box and so 49 px
    // of room; a 56 px word at 8.5 px brings the font to 8.5 × 49 / 56, about 7.4 px. Shrinking
    // stops at 6.5 px.
    if (widest > room)
        style.font = kitFont(std::max(6.5, fontPixelSize(style.font) * room / widest), 700);
    return style;
}

} // namespace

struct LibraryMarqueePortraits {
    // The load can outlast the marquee, so the pointer is tested again after the wait and a late
    // portrait is dropped. A failed load changes nothing, and the tile keeps its icon.
    static QCoro::Task<> load(QPointer<LibraryMarquee> marquee, int index, QString url, QSize pixels)
    {
        const std::optional<QImage> portrait = co_await loadKitImage(std::move(url), pixels);
        if (marquee && portrait)
            marquee->portraitArrived(index, *portrait);
    }
};

LibraryMarquee::LibraryMarquee(QList<LibraryMarqueeTile> tiles, int direction, int tileWidth, int gap, QWidget *parent)
    : QWidget(parent), _tiles(std::move(tiles)), _direction(direction < 0 ? -1 : 1), _tileWidth(tileWidth), _gap(gap),
      _progress(new AnimationController(loopDurationFor(int(_tiles.size()), tileWidth, gap), this))
{
    setObjectName(QStringLiteral("LibraryMarquee"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // One empty image per tile, so the same index serves both lists.
    _portraits.resize(_tiles.size());
    connect(_progress, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            qOverload<>(&QWidget::update));
    _syncMotion = repeatWhileAnimating(*_progress, [this] { return isVisible(); });
}

std::chrono::milliseconds LibraryMarquee::loopDurationFor(int tileCount, int tileWidth, int gap)
{
    const double width = double(tileCount) * (tileWidth + gap);
    const auto ms = std::lround(width / kMarqueePixelsPerSecond * 1000);
    // Ten tiles of 60 + 8 px make 680 px and take 28333 ms. Two tiles would take 5667 ms and get
    // 8000, so they drift slower; twenty would take 56667 ms and get 40000, so they drift faster.
    return std::chrono::milliseconds(std::clamp<long>(ms, 8000, 40000));
}

std::chrono::milliseconds LibraryMarquee::loopDuration() const { return _progress->duration(); }

bool LibraryMarquee::isMoving() const { return _progress->isRepeating(); }

double LibraryMarquee::shift() const
{
    if (MotionPreference::instance().animationsDisabled())
        return 0;
    const double t = _progress->value();
    // With a 680 px set and t = 0.25, leftward gives -170 and rightward -510. For t from 0 to 1
    // the offset lies between -680 and 0, so the left edge stays covered, and the restart lands on
    // the same picture.
    return _direction < 0 ? -t * setWidth() : -setWidth() + t * setWidth();
}

bool LibraryMarquee::tileShowsPortrait(int index) const { return !_portraits.value(index).isNull(); }

void LibraryMarquee::setOpacity(double opacity)
{
    // Applied when the set is drawn to the widget, so a fade does not repaint the tiles.
    _opacity = opacity;
    update();
}

void LibraryMarquee::showEvent(QShowEvent *)
{
    _syncMotion();
    // Portraits are requested once; hiding and showing again only restarts the motion.
    if (_portraitsRequested)
        return;
    _portraitsRequested = true;
    const int side = int(std::ceil(kTileGraphic * devicePixelRatioF()));
    for (int i = 0; i < _tiles.size(); ++i)
        if (_tiles[i].imageUrl)
            startDetached(LibraryMarqueePortraits::load(this, i, *_tiles[i].imageUrl, QSize(side, side)));
}

void LibraryMarquee::hideEvent(QHideEvent *) { _syncMotion(); }

void LibraryMarquee::portraitArrived(int index, const QImage &portrait)
{
    if (index < 0 || index >= _portraits.size())
        return;
    _portraits[index] = portrait;
    // A null set tells paintEvent to build it again. Several portraits arriving before one paint
    // cost a single rebuild.
    _set = QImage();
    update();
}

// One set of tiles, drawn once per picture change rather than every frame.
void LibraryMarquee::paintSet()
{
    const double dpr = devicePixelRatioF();
    _set = QImage(QSize(int(std::ceil(setWidth() * dpr)), int(std::ceil(kHeight * dpr))),
                  QImage::Format_ARGB32_Premultiplied);
    _set.setDevicePixelRatio(dpr);
    _set.fill(Qt::transparent);
    SmoothPainter painter(&_set);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const KitTextStyle nameStyle{.font = kitFont(8.5, 700), .maxLines = 2, .lineHeight = 1.12,
                                 .alignment = Qt::AlignHCenter | Qt::AlignTop};
    for (int i = 0; i < _tiles.size(); ++i) {
        const LibraryMarqueeTile &tile = _tiles[i];
        // A gap follows the last tile too, so the next set continues with the same spacing.
        const QRectF box(i * (_tileWidth + _gap) + 0.5, 0.5, _tileWidth - 1, kHeight - 1);
        QPainterPath rounded;
        rounded.addRoundedRect(box, 9, 9);
        painter.fillPath(rounded, withAlpha(tile.colour, 0.14));
        painter.setPen(QPen(withAlpha(tile.colour, 0.45), 1));
        painter.drawPath(rounded);
        // Room for two lines is kept even for a short name, so the graphics line up across tiles.
        const double textHeight = 2 * KitText::lineStep(nameStyle);
        const double top = box.top() + (box.height() - kTileGraphic - 4 - textHeight) / 2;
        const QRectF graphic(box.center().x() - kTileGraphic / 2.0, top, kTileGraphic, kTileGraphic);
        const QRectF icon(graphic.center().x() - kTileIcon / 2.0, graphic.center().y() - kTileIcon / 2.0, kTileIcon,
                          kTileIcon);
        // A tile with an image address shows its icon until the portrait arrives; the SVG is only
        // for tiles without an address.
        if (!_portraits[i].isNull()) {
            QPainterPath circle;
            circle.addEllipse(graphic);
            painter.save();
            painter.setClipPath(circle);
            painter.drawImage(graphic, _portraits[i]);
            painter.restore();
        } else if (!tile.imageUrl && tile.picture && marqueeTilePicture(*tile.picture).isValid()) {
            marqueeTilePicture(*tile.picture).render(&painter, graphic);
        } else {
            paintIcon(painter, icon, tile.icon, std::nullopt, tile.colour, kTileIcon);
        }
        const QRectF nameBox(box.left() + 4, graphic.bottom() + 4, box.width() - 8, textHeight);
        KitText::paint(painter, tile.name, fittedNameStyle(tile.name, nameStyle, nameBox.width()), nameBox);
    }
}

void LibraryMarquee::paintEvent(QPaintEvent *)
{
    // With no tiles the set width is 0, and the loop below would never advance.
    if (_tiles.isEmpty())
        return;
    // The set is also rebuilt when the pixel ratio changes, as on a move to another screen.
    if (_set.isNull() || !qFuzzyCompare(_set.devicePixelRatio(), devicePixelRatioF()))
        paintSet();
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setOpacity(_opacity);
    // At a shift of -170 in a 900 px widget, 680 px sets start at -170 and 510; the next, at 1190,
    // lies past the edge.
    const double w = setWidth();
    // The sets follow one another from the shift until the edge is covered.
    for (double x = shift(); x < width(); x += w)
        painter.drawImage(QPointF(std::round(x), 0), _set);
}

} // namespace lectorio
