/*
 * Paints a paper-like ground and lays the card's pieces over it. The ground is built in layers:
 * ruled lines, then a blurred image of spots, then a vignette. Blurring is the costly step, so the
 * spot image is kept in a cache shared by all the painters, under the swatch id. The layout sets
 * the wordmark at the head and the foot at the bottom, then gives the space between them to the
 * text.
 */
#include "features/share_card/presentation/styles/share_card_parchment.h"

#include "features/share_card/presentation/styles/share_card_body.h"
#include "features/share_card/presentation/styles/share_card_reference.h"
#include "features/share_card/presentation/styles/share_card_trim.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "utils/seeded_random.h"

#include <QHash>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kParchmentPadding = 34;
// The spots depend on the seed, their number and the order of the draws, so changing one of these
// changes the look of every parchment card.
constexpr quint64 kParchmentSeed = 20250908;
constexpr int kParchmentSpots = 26;
constexpr double kParchmentBlurSigma = 8;
// The spot layer is made at the card's own size: a blur this soft loses
// nothing when it is stretched to a capture's pixels.
constexpr double kParchmentSpotScale = 1;

// The count of layers made is kept apart from the layers, so it also covers those dropped since.
struct ParchmentSpotCache {
    QHash<QString, QImage> layers;
    int made = 0;
};

// The cache is created on the first call and lives until the program ends.
ParchmentSpotCache &parchmentSpotCache()
{
    static ParchmentSpotCache cache;
    return cache;
}

} // namespace

QList<ShareCardParchmentSpot> ShareCardParchmentPainter::spots(QSizeF size)
{
    SeededRandom random(kParchmentSeed);
    QList<ShareCardParchmentSpot> spots;
    for (int i = 0; i < kParchmentSpots; ++i) {
        // Each draw has its own statement, because the order in which the arguments of QPointF are
        // evaluated isn't fixed and a swap would move the spots. A draw of 0.5 gives a radius of
        // 12. Only the centres follow the size, the radii do not.
        const double radius = random.nextDouble() * 16 + 4;
        const double x = random.nextDouble();
        const double y = random.nextDouble();
        spots.push_back({QPointF(x * size.width(), y * size.height()), radius});
    }
    return spots;
}

QImage ShareCardParchmentPainter::spotLayer(const ShareCardSwatch &swatch)
{
    ParchmentSpotCache &cache = parchmentSpotCache();
    // Only the id is looked up, so a swatch whose accent changes under the same id would still get
    // the old layer.
    if (const auto found = cache.layers.constFind(swatch.id); found != cache.layers.constEnd())
        return *found;
    const int side = int(kShareCardSide * kParchmentSpotScale);
    QImage layer(side, side, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // Opaque spots, blurred, drawn later at 3 %: the faint colour keeps its precision.
        SmoothPainter painter(&layer);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(swatch.accent));
        painter.scale(kParchmentSpotScale, kParchmentSpotScale);
        for (const ShareCardParchmentSpot &spot : spots(QSizeF(kShareCardSide, kShareCardSide)))
            painter.drawEllipse(spot.centre, spot.radius, spot.radius);
    }
    // The painter's block has to close first, since the image must not be altered while a painter
    // is still open on it. The sigma is scaled with the layer, so the blur stays equally wide in
    // card units.
    blurImage(layer, kParchmentBlurSigma * kParchmentSpotScale);
    cache.layers.insert(swatch.id, layer);
    ++cache.made;
    return layer;
}

int ShareCardParchmentPainter::spotLayersMade() { return parchmentSpotCache().made; }

// Images already handed out stay valid, as QImage shares its data by reference count. The count of
// layers made isn't reset, so the next paint raises it.
void ShareCardParchmentPainter::forgetSpotLayers() { parchmentSpotCache().layers.clear(); }

void ShareCardParchmentPainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    painter.setClipRect(QRectF(QPointF(), size));
    painter.setPen(QPen(shareCardColour(_swatch.ink, 0.035), 0.6));
    // The lines fall at 6, 13, 20 and so on, and stop before the bottom edge.
    for (double y = 6; y < size.height(); y += 7)
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));

    painter.setOpacity(0.03);
    painter.drawImage(QRectF(QPointF(), size), spotLayer(_swatch));
    // The opacity would also apply to the vignette, which carries its own alpha, so it goes back
    // to 1 first.
    painter.setOpacity(1);

    const QPointF centre(size.width() / 2, size.height() / 2);
    // The radius reaches past the corners, so the full tint is never met on a square card. With a
    // side of 400 it is 344, and a corner 283 away gets about 0.82 of the tint.
    QRadialGradient vignette(centre, 0.86 * std::min(size.width(), size.height()));
    vignette.setColorAt(0, Qt::transparent);
    vignette.setColorAt(1, shareCardColour(_swatch.ink, 0.09));
    painter.fillRect(QRectF(QPointF(), size), vignette);
    painter.restore();
}

bool ShareCardParchmentPainter::shouldRepaint(const ShareCardGroundPainter &old) const
{
    const auto *previous = dynamic_cast<const ShareCardParchmentPainter *>(&old);
    return !previous || previous->_swatch.id != _swatch.id;
}

ShareCardParchment::ShareCardParchment(ShareCardContent content, ShareCardConfig config, QWidget *parent)
    : ShareCardLayoutView(std::move(content), std::move(config), parent)
{
    refresh();
}

std::unique_ptr<ShareCardGroundPainter> ShareCardParchment::groundPainter() const
{
    // The painter holds its own copy of the swatch and doesn't depend on this widget's.
    return std::make_unique<ShareCardParchmentPainter>(swatch());
}

void ShareCardParchment::arrange()
{
    const QRectF inner = QRectF(0, 0, kShareCardSide, kShareCardSide)
                             .adjusted(kParchmentPadding, kParchmentPadding, -kParchmentPadding, -kParchmentPadding);
    const ShareCardSwatch &swatch = this->swatch();

    auto wordmark = std::make_shared<ShareCardWordmark>(swatch, 8, ShareCardAlign::centre, inner.width());
    place(wordmark, QPointF(inner.center().x() - wordmark->size().width() / 2, inner.top()));

    auto foot = std::make_shared<ShareCardColumn>(ShareCardColumn::Align::centre, inner.width());
    // This leading gap counts in the foot's height, so footTop already includes the space between
    // the text and the rule and the text area needs no margin of its own.
    foot->gap(20);
    foot->add(std::make_shared<ShareCardRule>(QSizeF(46, 1), shareCardColour(swatch.accent, 0.5).rgba()));
    foot->gap(12);
    foot->add(std::make_shared<ShareCardReference>(content(), swatch, 9.5, ShareCardAlign::centre, inner.width()));
    const double footTop = inner.bottom() - foot->size().height();
    place(foot, QPointF(inner.left(), footTop));

    const QRectF textArea(QPointF(inner.left(), inner.top() + wordmark->size().height()),
                          QPointF(inner.right(), footTop));
    placeTextColumn(textArea, ShareCardAlign::centre,
                    std::make_shared<ShareCardBody>(content(), config(), swatch,
                                                    ShareCardBodySpec{.width = 292, .align = ShareCardAlign::centre,
                                                                      .baseSize = 23, .minSize = 0, .lineHeight = 1.5}),
                    ShareCardColumn::Align::centre);
}

} // namespace lectorio
