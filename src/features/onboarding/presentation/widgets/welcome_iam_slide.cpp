/*
 * Draws the slide in layers: a cached photograph with a scrim, the texts over it, and a graph of
 * one hub card and three satellites with moving links. The graph's animation only asks for a
 * repaint; each paint reads the flow value, builds a short-lived IAmEdgePainter for the links and
 * lays the cached cards on top. Links and cards take their places from the same two functions,
 * hubCentre() and satelliteCentres(), measured inside box(). Satellites, colours and iAmNodes()
 * are matched by index, so their order and number must agree.
 */
#include "features/onboarding/presentation/widgets/welcome_iam_slide.h"

#include "config/app_paths.h"
#include "features/analytics/application/reference_type_display.h"
#include "features/onboarding/presentation/widgets/photo_text_shadow.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "shared/widgets/effects/reference_flow.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace lectorio {

namespace {

constexpr QSizeF kCenterCard{124, 70};
// Half of this size, 65 × 37, is also written into the numbers of satelliteCentres(), so both
// change together.
constexpr QSizeF kSatCard{130, 74};
constexpr double kParallaxDepth = 0.1;

QColor iAmAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// Fixed colours, not palette ones, because the text lies on the photograph. The alpha byte is
// ignored and the result is opaque.
QColor iAmPhotoText(QRgb rgb) { return QColor::fromRgb(rgb); }

QFont loraFont(double size, int weight, double letterSpacing = 0)
{
    QFont font = applyReadingFont(QStringLiteral("Lora"), kitFont(size, weight, letterSpacing), weight);
    return font;
}

// One line centred across the card at a height.
double paintCentredLine(QPainter &painter, const QString &text, const QFont &font, const QColor &colour, double top,
                        double left, double width)
{
    const KitTextStyle style{.font = font, .colour = [colour] { return colour; }, .wrap = false,
                             .alignment = Qt::AlignHCenter | Qt::AlignTop};
    // Rounded up like the steps iAmCenterCard() adds up, so the returned height moves the next
    // line on by just what was counted there.
    const double height = std::ceil(KitText::lineStep(style));
    KitText::paint(painter, text, style, QRectF(left, top, width, height));
    return height;
}

} // namespace

// The order decides the place: the first node sits at the top, the second at the bottom left, the
// third at the bottom right.
const QList<IAmNode> &iAmNodes()
{
    static const QList<IAmNode> nodes{
        {QStringLiteral("JOHN 8:58"), QStringLiteral("Before Abraham was, I AM"), QStringLiteral("menu_book"),
         ReferenceType::quotation},
        {QStringLiteral("JOHN 8:12"), QStringLiteral("I am the light of the world"), QStringLiteral("wb_sunny"),
         ReferenceType::allusion},
        {QStringLiteral("JOHN 14:6"), QStringLiteral("I am the way & the life"), QStringLiteral("route"),
         ReferenceType::typology},
    };
    return nodes;
}

QColor referenceTypeColor(ReferenceType type)
{
    const QString text = referenceTypeColorText(type);
    bool ok = false;
    // Skips the leading character and reads six hex digits: "#00D4AA" becomes 0x00D4AA, and the
    // opaque alpha is added after. Text that doesn't parse, an empty one included, takes the
    // fallback colour.
    const uint rgb = text.mid(1, 6).toUInt(&ok, 16);
    return ok ? QColor::fromRgb(QRgb(0xFF000000u | rgb)) : QColor(0x00, 0xD4, 0xAA);
}

double _typeChip(QPainter &painter, QPointF topLeft, const QString &label, const QColor &colour, double maxWidth)
{
    const QFont font = kitFont(8.5, 700, 0.2);
    const KitTextStyle style{.font = font, .colour = [colour] { return colour; }, .wrap = false};
    // The 10 is the padding, 5 on each side. With 94 to fill, a label 40 wide makes a chip of 50,
    // and one 90 wide is held to 84 and makes 94.
    const double textWidth = std::min(kitTextAdvance(label, font), std::max(0.0, maxWidth - 10));
    const QRectF chip(topLeft, QSizeF(std::ceil(textWidth) + 10, std::ceil(KitText::lineStep(style)) + 2));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(iAmAlpha(colour, 0.45), 1));
    painter.setBrush(iAmAlpha(colour, 0.16));
    // The pen is centred on the outline, so half its width inwards keeps the whole border inside
    // the chip. The cards do the same with their own pens.
    painter.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.restore();
    KitText::paint(painter, label, style, chip.adjusted(5, 1, -5, -1));
    return chip.width();
}

void iAmCenterCard(QPainter &painter, QPointF topLeft)
{
    const QRectF card(topLeft, kCenterCard);
    const QColor accent = AppColors::accent();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted before the card, whose fill then covers the inner part of the glow.
    paintBoxShadows(painter, card, CornerRadii::all(14), {BoxShadow{iAmAlpha(accent, 0.32), {0, 0}, 20, 1}});
    painter.setPen(QPen(accent, 1.6));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(card.adjusted(0.8, 0.8, -0.8, -0.8), 14, 14);
    painter.restore();
    const QFont small = kitFont(8, 800, 1);
    const QFont name = loraFont(22, 700, 1.5);
    const double smallStep = std::ceil(KitText::lineStep({.font = small}));
    const double nameStep = std::ceil(KitText::lineStep({.font = name}));
    // Two text lines and the 12 high icon, centred as one block; y then runs down through them and
    // ends at the icon's top.
    const double total = smallStep + nameStep + 12;
    double y = card.top() + (card.height() - total) / 2;
    y += paintCentredLine(painter, QStringLiteral("EXODUS 3:14"), small, AppColors::textMuted(), y, card.left(),
                          card.width());
    y += paintCentredLine(painter, QStringLiteral("I AM"), name, accent, y, card.left(), card.width());
    paintIcon(painter, QRectF(card.center().x() - 6, y, 12, 12), QStringLiteral("local_fire_department"), std::nullopt,
              accent, 12);
}

void iAmSatCard(QPainter &painter, QPointF topLeft, const IAmNode &node)
{
    const QRectF card(topLeft, kSatCard);
    const QColor colour = referenceTypeColor(node.type);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBoxShadows(painter, card, CornerRadii::all(10), {BoxShadow{QColor(0, 0, 0, 115), {0, 3}, 10, 0}});
    painter.setPen(QPen(iAmAlpha(colour, 0.55), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.restore();

    const QRectF inner = card.adjusted(7, 5, -7, -5);
    // Room for the 16 wide icon and a gap of 6. The card's inner width is 130 − 14 = 116, which
    // leaves 94 for the text.
    const double columnLeft = inner.left() + 16 + 6;
    const double columnWidth = inner.right() - columnLeft;
    const KitTextStyle reference{.font = kitFont(9.5, 800, 0.6), .colour = [colour] { return colour; }, .wrap = false};
    const KitTextStyle saying{.font = kitFont(10.5, 600), .colour = &AppColors::text, .maxLines = 2, .lineHeight = 1.05};
    const double referenceHeight = std::ceil(KitText::lineStep(reference));
    // Measured after wrapping, so the block stays centred whether the saying takes one line or
    // two.
    const double sayingHeight = KitText::heightFor(node.saying, saying, columnWidth);
    // Repeats the height rule of _typeChip(), since the total is needed before the chip is drawn;
    // the font and the extra 2 must match there.
    const double chipHeight = std::ceil(KitText::lineStep({.font = kitFont(8.5, 700, 0.2)})) + 2;
    const double total = referenceHeight + sayingHeight + 2 + chipHeight;
    double y = inner.top() + (inner.height() - total) / 2;
    paintIcon(painter, QRectF(inner.left(), inner.center().y() - 8, 16, 16), node.icon, std::nullopt, colour, 16);
    KitText::paint(painter, node.reference, reference, QRectF(columnLeft, y, columnWidth, referenceHeight));
    y += referenceHeight;
    KitText::paint(painter, node.saying, saying, QRectF(columnLeft, y, columnWidth, sayingHeight));
    y += sayingHeight + 2;
    _typeChip(painter, QPointF(columnLeft, y), referenceTypeDisplayLabel(node.type), colour, columnWidth);
}

IAmEdgePainter::IAmEdgePainter(QPointF hub, QList<QPointF> satellites, QList<QColor> colours, double t,
                               QSizeF halfExtents)
    : _hub(hub), _satellites(std::move(satellites)), _colours(std::move(colours)), _t(t), _half(halfExtents)
{
}

// Finds where the ray from the hub's centre to the satellite leaves the hub card, and puts the tip
// there. The base lies 11 further out and is 12 wide, so the arrow points at the hub. With half
// extents of 62 × 35 and a satellite at (30, 40) from the hub, u is (0.6, 0.8), the distances are
// 103.3 and 43.75, and the smaller one puts the tip at (26.25, 35), on the bottom edge.
std::optional<std::array<QPointF, 3>> IAmEdgePainter::_arrowHead(QPointF hub, QPointF satellite, QSizeF halfExtents)
{
    const QPointF d = satellite - hub;
    const double length = std::hypot(d.x(), d.y());
    // Two centres on the same spot give no direction, and dividing by the length would fail.
    if (length <= 0)
        return std::nullopt;
    const QPointF u = d / length;
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    // A ray along one axis never meets the sides parallel to it. The top satellite is right above
    // the hub, so its u.x() is 0 and the height alone decides.
    const double dx = u.x() == 0 ? kInfinite : halfExtents.width() / std::abs(u.x());
    const double dy = u.y() == 0 ? kInfinite : halfExtents.height() / std::abs(u.y());
    const QPointF tip = hub + std::min(dx, dy) * u;
    const QPointF n(-u.y(), u.x());
    return std::array<QPointF, 3>{tip, tip + 11 * u + 6 * n, tip + 11 * u - 6 * n};
}

void IAmEdgePainter::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < _satellites.size(); ++i) {
        // A colour list shorter than the satellites falls back to the primary colour instead of
        // reading past its end.
        const QColor colour = _colours.value(i, AppColors::primary());
        const QPointF satellite = _satellites[i];
        // Set anew for each link, because the arrow of the one before leaves the painter without a
        // pen.
        painter.setPen(QPen(iAmAlpha(colour, 0.2), 1.2));
        painter.drawLine(satellite, _hub);
        drawReferenceFlowEdge(painter, colour, _hub, satellite, _t, i * 0.13);
        if (const auto arrow = _arrowHead(_hub, satellite, _half)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawPolygon(arrow->data(), 3);
        }
    }
    painter.restore();
}

bool IAmEdgePainter::shouldRepaint(const IAmEdgePainter &old) const { return old._t != _t || old._hub != _hub; }

IAmGraph::IAmGraph(QWidget *parent)
    : QWidget(parent), _flow(new AnimationController(std::chrono::milliseconds(kFlowMs), this))
{
    setObjectName(QStringLiteral("IAmGraph"));
    // Presses and drags on the graph go to the widgets behind it, so a swipe can start on a card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(kBoxHeight));
    repeatWhileAnimating(*_flow);
    connect(_flow, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // With the animation at rest no tick would ask for a repaint, so a change of the preference
    // does it itself.
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            qOverload<>(&QWidget::update));
}

QPointF IAmGraph::hubCentre(QSizeF box) { return {box.width() / 2, 0.52 * box.height()}; }

// In a box 300 wide the lower cards are centred at 67 and 233 and span 2 to 132 and 168 to 298.
// The floor of 203 keeps a gap of 6 between them: below a width of 270 the right card stops moving
// left and runs past the box instead of over its neighbour.
QList<QPointF> IAmGraph::satelliteCentres(QSizeF box)
{
    // Half a satellite card (65 × 37) and 2 in from the edges.
    return {{box.width() / 2, 39}, {67, box.height() - 39}, {std::max(box.width() - 67, 203.0), box.height() - 39}};
}

QRectF IAmGraph::box() const
{
    const double w = std::min(kBoxMaxWidth, double(width()));
    return {(width() - w) / 2, (height() - kBoxHeight) / 2, w, kBoxHeight};
}

// With reduced motion the links stand still, halfway through the flow.
double IAmGraph::flowValue() const { return MotionPreference::instance().animationsDisabled() ? 0.5 : _flow->value(); }

IAmEdgePainter IAmGraph::edgePainter() const
{
    const QSizeF size = box().size();
    QList<QColor> colours;
    for (const IAmNode &node : iAmNodes())
        colours.append(referenceTypeColor(node.type));
    return {hubCentre(size), satelliteCentres(size), colours, flowValue()};
}

QSize IAmGraph::sizeHint() const { return {int(kBoxMaxWidth), int(kBoxHeight)}; }

QSize IAmGraph::minimumSizeHint() const { return {0, int(kBoxHeight)}; }

// Names what the cached cards depend on. A further palette colour used by the card painters has to
// be added here, or the old pixmap stays after a theme change.
QString IAmGraph::cardsKey() const
{
    QString key = QStringLiteral("%1x%2@%3").arg(width()).arg(height()).arg(devicePixelRatioF());
    for (const QColor &colour : {AppColors::surface(), AppColors::text(), AppColors::textMuted(), AppColors::accent()})
        key += QLatin1Char(' ') + colour.name(QColor::HexArgb);
    return key;
}

void IAmGraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF frame = box();
    // The cards never move: drawn once per size and palette, over the moving links.
    const QString key = cardsKey();
    if (key != _cardsKey) {
        _cardsKey = key;
        const double ratio = devicePixelRatioF();
        _cards = QPixmap(size() * ratio);
        // Set before the painter opens, so the cards are drawn in logical coordinates: at a ratio
        // of 2, a width of 320 has 640 pixels behind it.
        _cards.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined, and the links must show through between the cards.
        _cards.fill(Qt::transparent);
        QPainter cards(&_cards);
        cards.translate(frame.topLeft());
        const QPointF hub = hubCentre(frame.size());
        iAmCenterCard(cards, hub - QPointF(kCenterCard.width() / 2, kCenterCard.height() / 2));
        const QList<QPointF> satellites = satelliteCentres(frame.size());
        for (int i = 0; i < satellites.size(); ++i)
            iAmSatCard(cards, satellites[i] - QPointF(kSatCard.width() / 2, kSatCard.height() / 2), iAmNodes()[i]);
    }
    painter.save();
    painter.translate(frame.topLeft());
    // The links run from centre to centre, so they go first and the cards cover their ends.
    edgePainter().paint(painter);
    painter.restore();
    // Drawn without the shift, as the frame's offset is already inside the pixmap.
    painter.drawPixmap(0, 0, _cards);
}

WelcomeIAmSlide::WelcomeIAmSlide(QWidget *parent)
    : QWidget(parent), _graph(new IAmGraph), _photo(assetPath(QStringLiteral("onboarding/i_am_scene.jpg")))
{
    setObjectName(QStringLiteral("WelcomeIAmSlide"));
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clearScrollAreaGround(*scroll);

    auto *column = new PhotoTextShadowPane;
    auto *layout = paddedColumn(column, QMargins(24, 32, 24, 24), 0);
    auto *hub = new KitIcon(QStringLiteral("hub"), 44, &AppColors::primary);
    layout->addWidget(hub, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    auto *title = new KitText(QStringLiteral("One name, two Testaments"),
                              {.font = loraFont(27, 700), .colour = [] { return iAmPhotoText(0xFFF4EFE4); },
                               .lineHeight = 1.15, .alignment = Qt::AlignHCenter | Qt::AlignTop});
    title->setObjectName(QStringLiteral("IAmTitle"));
    layout->addWidget(title);
    layout->addSpacing(6);
    auto *lead = new KitText(
        QStringLiteral("Maps and references connect Exodus 3:14's 'I AM' to Jesus' own 'I AM' sayings."),
        {.font = kitFont(13, 600), .colour = [] { return iAmPhotoText(0xFFF5F0E7); }, .lineHeight = 1.4,
         .alignment = Qt::AlignHCenter | Qt::AlignTop});
    layout->addWidget(lead);
    column->addShadowed(hub);
    column->addShadowed(title);
    column->addShadowed(lead);

    // The graph and its tagline, shifted sideways with the swipe.
    auto *graphAndTagline = new PhotoTextShadowPane;
    auto *inner = flushColumn(graphAndTagline, 0);
    inner->addStretch(1);
    inner->addWidget(_graph);
    inner->addSpacing(14);
    auto *tagline = new QWidget;
    auto *row = flushRow(tagline, 8);
    row->addStretch(1);
    row->addWidget(new KitIcon(QStringLiteral("map"), 16, &AppColors::primary), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(QStringLiteral("Explore. Connect. See Christ in all of Scripture."),
                               {.font = kitFont(12.5, 600), .colour = [] { return iAmPhotoText(0xFFE7E0D3); },
                                .alignment = Qt::AlignHCenter | Qt::AlignTop}),
                   0, Qt::AlignVCenter);
    row->addStretch(1);
    inner->addWidget(tagline);
    inner->addStretch(1);
    graphAndTagline->addShadowed(tagline);
    _parallax = new WelcomeParallaxLayer(kParallaxDepth, graphAndTagline);
    // The graph, the gap of 14 and 40 for the tagline. A slide too low for this scrolls instead of
    // squeezing the graph.
    _parallax->setMinimumHeight(int(IAmGraph::kBoxHeight) + 14 + 40);
    layout->addWidget(_parallax, 1);

    scroll->setWidget(column);
    // The column grows to the viewport, and its spare height goes to the parallax layer, the one
    // item with a stretch.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns the fill on and would hide the photograph.
    column->setAutoFillBackground(false);
    auto *fill = flushColumn(this);
    fill->addWidget(scroll);
}

void WelcomeIAmSlide::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double ratio = devicePixelRatioF();
    // In device pixels, so a move to a screen with another pixel ratio redraws the backdrop as
    // well.
    const QSize device = size() * ratio;
    // The photograph and its scrim change only with the size: drawn once per size.
    if (_backdrop.size() != device) {
        _backdrop = QPixmap(device);
        _backdrop.setDevicePixelRatio(ratio);
        // Stays as the ground under the scrim when the photograph couldn't be loaded.
        _backdrop.fill(Qt::black);
        QPainter backdrop(&_backdrop);
        if (!_photo.isNull()) {
            // Cover: scaled to fill, centred, cut at the sides or at the top and bottom.
            const QSizeF shown = QSizeF(_photo.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
            backdrop.setRenderHint(QPainter::SmoothPixmapTransform);
            // A 1600 × 900 photograph on a 400 × 800 slide is shown at about 1422 × 800 and starts
            // at x = −511, so both sides are cut equally.
            backdrop.drawPixmap(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown),
                                _photo, QRectF(_photo.rect()));
        }
        const QRectF area = rect();
        // Darkest at the top and bottom edges, with alphas of 140 and 153, and lighter through the
        // middle at 61 to 64.
        QLinearGradient scrim(area.topLeft(), area.bottomLeft());
        scrim.setColorAt(0, QColor(0, 0, 0, 140));
        scrim.setColorAt(0.34, QColor(0, 0, 0, 61));
        scrim.setColorAt(0.62, QColor(0, 0, 0, 64));
        scrim.setColorAt(1, QColor(0, 0, 0, 153));
        backdrop.fillRect(area, scrim);
    }
    painter.drawPixmap(0, 0, _backdrop);
}

} // namespace lectorio
