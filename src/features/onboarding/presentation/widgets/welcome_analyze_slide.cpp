/*
 * Builds a welcome slide that explains passage analysis with a fixed example: a header above one
 * large card. The data flows from analyzeSample() into the card's hub picture, highlighted
 * passages, weight bar, dimension rows and summary. The finished card goes into AnalyzeCardScale,
 * which keeps it laid out at one width and, when there is less room, draws it shrunk instead of
 * reflowing it. The hub's endless pulse then has to drive repaints of the scaled drawing too, so
 * the still parts are cached as a picture and only the hub is rendered per frame.
 */
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"

#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/onboarding/presentation/widgets/tour_showcase_card.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "shared/widgets/effects/reference_flow.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kAnalyzeSlideMaxWidth = 460;
// These sizes are tied to numbers in AnalyzeHub: the spokes start at 112, which is 8 past the
// hub's 104, they end at width - 104, the satellites' left edge, and the nodes are lifted by 15,
// half of 30. Change them together.
constexpr QSizeF kHubNodeSize{104, 38};
constexpr QSizeF kSatNodeSize{104, 30};

// Replaces the colour's alpha, it doesn't multiply it; the argument is a copy, so the caller's
// colour is untouched.
QColor analyzeAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// A pill of text on a tinted ground, as the header's "DEEP" and the type badges show.
class AnalyzePill final : public QWidget {
public:
    // The size is fixed once from the text and font, which the initialiser list has already stored
    // when sizeHint() runs.
    AnalyzePill(QString text, QFont font, ColourRole ink, double groundAlpha, QWidget *parent = nullptr)
        : QWidget(parent), _text(std::move(text)), _font(std::move(font)), _ink(std::move(ink)), _groundAlpha(groundAlpha)
    {
        setFixedSize(sizeHint());
    }

    // The 16 and 6 are the paddings that paintEvent() takes off again, 8 on each side and 3 above
    // and below. Rounding up keeps a fractional text width from being cut.
    [[nodiscard]] QSize sizeHint() const override
    {
        const KitTextStyle style{.font = _font};
        return {int(std::ceil(kitTextAdvance(_text, _font))) + 16, int(std::ceil(KitText::lineStep(style))) + 6};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Resolved once per paint, so ground and text agree and a changed role colour shows at the
        // next repaint.
        const QColor ink = _ink();
        painter.setPen(Qt::NoPen);
        painter.setBrush(analyzeAlpha(ink, _groundAlpha));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        KitText::paint(painter, _text, {.font = _font, .colour = [ink] { return ink; }, .wrap = false},
                       QRectF(rect()).adjusted(8, 3, -8, -3));
    }

private:
    QString _text;
    QFont _font;
    ColourRole _ink;
    double _groundAlpha;
};

// The picture of a "Save" button: a bordered pill that answers nothing.
class AnalyzeSavePicture final : public QWidget {
public:
    explicit AnalyzeSavePicture(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("AnalyzeSavePicture"));
        setFixedSize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Left padding 12, icon 16, gap 6, the word, right padding 12. paintEvent() repeats these
        // numbers, so both must change together.
        const QFont font = kitFont(13, 700);
        return {int(std::ceil(12 + 16 + 6 + kitTextAdvance(QStringLiteral("Save"), font) + 12)),
                int(std::ceil(KitText::lineStep({.font = font}))) + 14};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Half a pixel inwards puts the whole 1 px line inside the widget; on the bare edge its
        // outer half would be clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = AppColors::textSecondary();
        paintIcon(painter, QRectF(12, (height() - 16) / 2.0, 16, 16), QStringLiteral("bookmark_add_outlined"),
                  std::nullopt, ink, 16);
        // The text starts at 12 + 16 + 6 = 34. Its area runs to the right edge, and left alignment
        // leaves the final 12 px empty.
        KitText::paint(painter, QStringLiteral("Save"),
                       {.font = kitFont(13, 700), .colour = [ink] { return ink; }, .wrap = false,
                        .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                       QRectF(12 + 16 + 6, 0, width() - 12 - 16 - 6, height()));
    }
};

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const AnalyzeSample &analyzeSample()
{
    static const AnalyzeSample sample{
        .title = QStringLiteral("Synthesis"),
        .reference = QStringLiteral("Exodus 3:14"),
        .text = QStringLiteral("God said to Moses, \"I AM WHO I AM.\" And he said, \"Say this to the people of Israel: "
                               "I AM has sent me to you.\""),
        .highlights = {{QStringLiteral("I AM WHO I AM"), QStringLiteral("doctrine")},
                       {QStringLiteral("I AM has sent me"), QStringLiteral("verbal")}},
        .references =
            {
                {QStringLiteral("John 8:58"), QStringLiteral("Quotation"),
                 QStringLiteral("Jesus said to them, \"Truly, truly, I say to you, before Abraham was, I AM.\""),
                 {{QStringLiteral("I AM"), QStringLiteral("verbal")}}},
                {QStringLiteral("John 8:12"), QStringLiteral("Allusion"),
                 QStringLiteral("Again Jesus spoke to them, saying, \"I am the light of the world.\""),
                 {{QStringLiteral("I am"), QStringLiteral("verbal")},
                  {QStringLiteral("light of the world"), QStringLiteral("theme")}}},
                {QStringLiteral("John 14:6"), QStringLiteral("Typology"),
                 QStringLiteral("Jesus said to him, \"I am the way, and the truth, and the life. No one comes to the "
                                "Father except through me.\""),
                 {{QStringLiteral("I am the way, and the truth, and the life"), QStringLiteral("doctrine")}}},
            },
        .dimensions =
            {
                {QStringLiteral("doctrine"), QStringLiteral("Doctrine"), 40,
                 QStringLiteral("Each Johannine 'I AM' claims the divine self-existence God reveals at the burning "
                                "bush for Jesus himself.")},
                {QStringLiteral("verbal"), QStringLiteral("Verbal echo"), 32,
                 QStringLiteral("Jesus' Greek \u1F10\u03B3\u03CE \u03B5\u1F30\u03BC\u03B9 echoes the Septuagint's "
                                "rendering of the divine Name in Exodus 3:14.")},
                {QStringLiteral("theme"), QStringLiteral("Shared theme"), 28,
                 QStringLiteral("The God who names himself to Moses now makes himself known in the Son's "
                                "self-revelation.")},
            },
        .summary = QStringLiteral("In three 'I AM' sayings Jesus takes the covenant Name of the burning bush onto his "
                                  "own lips \u2014 before Abraham was, as the light of the world, as the way to the "
                                  "Father \u2014 revealing the Son as the great I AM of Exodus 3:14."),
    };
    return sample;
}

// Holds the values of a single frame; the hub makes a new one in each paint with the current
// pulse.
_SpokePainter::_SpokePainter(QPointF origin, QList<QPointF> anchors, QColor colour, double pulse)
    : _origin(origin), _anchors(std::move(anchors)), _colour(std::move(colour)), _pulse(pulse)
{
}

// Works along the unit vector u of the spoke and its normal n. The tip stops 4 short of the anchor
// and the base lies 12 back, 4 to either side, giving a head 8 long and 8 wide. From (112, 66) to
// (324, 66) the tip is (320, 66) and the base corners are (312, 70) and (312, 62).
std::optional<std::array<QPointF, 3>> _SpokePainter::arrowHead(QPointF origin, QPointF anchor)
{
    const QPointF d = anchor - origin;
    const double length = std::hypot(d.x(), d.y());
    // Coinciding points have no direction and would divide by zero, so such a spoke gets no head.
    if (length <= 0)
        return std::nullopt;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    return std::array<QPointF, 3>{anchor - 4 * u, anchor - 12 * u + 4 * n, anchor - 12 * u - 4 * n};
}

void _SpokePainter::paint(QPainter &painter) const
{
    // The painter belongs to the caller, who goes on drawing with it; its pen, brush and hints are
    // put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < _anchors.size(); ++i) {
        const QPointF anchor = _anchors[i];
        painter.setPen(QPen(analyzeAlpha(_colour, 0.45), 1.4));
        painter.drawLine(_origin, anchor);
        if (const auto arrow = arrowHead(_origin, anchor)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(analyzeAlpha(_colour, 0.7));
            painter.drawPolygon(arrow->data(), 3);
        }
        // Drawn last so that the dot lies over line and arrow. Each spoke gets its own offset, 0,
        // 0.28 and 0.56 for three, so the dots don't run in step.
        drawReferenceFlowDot(painter, _colour, anchor, _origin, _pulse, i * 0.28);
    }
    painter.restore();
}

// The height depends only on the number of satellites and is fixed here, so the list can't grow
// later without setting it again. The controller is a child of the widget and goes with it.
AnalyzeHub::AnalyzeHub(QString centre, QStringList satellites, QWidget *parent)
    : QWidget(parent), _centre(std::move(centre)), _satellites(std::move(satellites)),
      _pulse(new AnimationController(std::chrono::milliseconds(kPulseMs), this))
{
    setObjectName(QStringLiteral("AnalyzeHub"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(heightFor(_satellites.size()));
    // The one picture that keeps moving when animations are off: the pulse is its whole point.
    _pulse->repeat();
    connect(_pulse, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Allows 44 px per satellite within limits: three give 132, two would give 88 and are raised to
// 120, six would give 264 and are cut to 220.
int AnalyzeHub::heightFor(qsizetype satellites) { return std::clamp(int(44 * satellites), 120, 220); }

// Starts 8 px right of the hub's box, at the same mid-height on which paintEvent() centres that
// box.
QPointF AnalyzeHub::spokeOrigin(int height) { return {112, height / 2.0}; }

// Dividing by one more than the count leaves the same space above the first and below the last
// anchor as between neighbours. Three satellites at a height of 132 sit at 33, 66 and 99. Up to
// six, the spacing stays above the nodes' height of 30. With none the loop doesn't run and the
// list is empty.
QList<QPointF> AnalyzeHub::satelliteAnchors(qsizetype satellites, double width, int height)
{
    QList<QPointF> anchors;
    for (qsizetype k = 1; k <= satellites; ++k)
        anchors.append({width - 104, double(height) / double(satellites + 1) * double(k)});
    return anchors;
}

QSize AnalyzeHub::sizeHint() const { return {kAnalyzeSlideMaxWidth, heightFor(_satellites.size())}; }

void AnalyzeHub::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    const QColor accent = AppColors::accent();
    // One list serves both the spokes and the nodes below, so each line ends at its own box.
    const QList<QPointF> anchors = satelliteAnchors(_satellites.size(), width(), height());
    // The spokes go down first, so the boxes and their shadows lie over them.
    _SpokePainter(spokeOrigin(height()), anchors, primary, _pulse->value()).paint(painter);

    // _HubNode: the centre text in the accent colour, glowing.
    const QRectF hub(0, (height() - kHubNodeSize.height()) / 2, kHubNodeSize.width(), kHubNodeSize.height());
    // The shadow comes before the box, whose opaque or tinted fill is then painted on top.
    paintBoxShadows(painter, hub, CornerRadii::all(12), {BoxShadow{analyzeAlpha(accent, 0.22), {0, 0}, 10, 0}});
    painter.setPen(QPen(accent, 1.6));
    painter.setBrush(AppColors::surface());
    // The inset is half the 1.6 pen width, which keeps the border inside the hub's rectangle.
    painter.drawRoundedRect(hub.adjusted(0.8, 0.8, -0.8, -0.8), 12, 12);
    KitText::paint(painter, _centre,
                   {.font = kitFont(11, 800), .colour = [accent] { return accent; }, .wrap = false,
                    .alignment = Qt::AlignCenter},
                   hub.adjusted(6, 0, -6, 0));

    // _SatNode: each reference at the right edge, its top 15 above its anchor.
    for (int i = 0; i < anchors.size(); ++i) {
        const QRectF node(width() - kSatNodeSize.width(), anchors[i].y() - 15, kSatNodeSize.width(),
                          kSatNodeSize.height());
        paintBoxShadows(painter, node, CornerRadii::all(9), {BoxShadow{QColor(0, 0, 0, 51), {0, 2}, 8, 0}});
        painter.setPen(QPen(analyzeAlpha(primary, 0.55), 1));
        painter.setBrush(AppColors::surface());
        painter.drawRoundedRect(node.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
        KitText::paint(painter, _satellites[i],
                       {.font = kitFont(11, 800, 0.3), .colour = [primary] { return primary; }, .wrap = false,
                        .alignment = Qt::AlignCenter},
                       node.adjusted(6, 0, -6, 0));
    }
}

// Takes the card as a direct child without a layout, so place() alone sets its geometry. The hub
// is looked up here once, so the card must be filled before it is handed over; a card without a
// hub works too.
AnalyzeCardScale::AnalyzeCardScale(QWidget *card, QWidget *parent) : QWidget(parent), _card(card)
{
    setObjectName(QStringLiteral("AnalyzeCardScale"));
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    _card->setParent(this);
    _card->installEventFilter(this);
    _hub = _card->findChild<AnalyzeHub *>();
    // A scaled card lies out of view, where the hub's own updates show nothing, so each pulse step
    // must repaint this widget. At full size the hub repaints itself.
    if (_hub)
        connect(&_hub->pulse(), &AnimationController::valueChanged, this, [this] {
            if (scale() < 1)
                update();
        });
}

// Shrinks but never enlarges: with a layout width of 460, a width of 345 gives 0.75 and 600 gives
// 1.
double AnalyzeCardScale::scale() const { return std::min(1.0, double(width()) / kLayoutWidth); }

// Measured at the layout width whatever the widget's own width, since the card is never laid out
// at another. A negative answer means the card has no height for width, and its size hint is used.
int AnalyzeCardScale::cardHeight() const
{
    const int h = _card->heightForWidth(kLayoutWidth);
    return h >= 0 ? h : _card->sizeHint().height();
}

// Uses the width asked about and not scale(), because a layout asks before it resizes the widget.
// A card 1000 high needs 750 at a width of 345; rounding up keeps its last row.
int AnalyzeCardScale::heightForWidth(int width) const
{
    return int(std::ceil(cardHeight() * std::min(1.0, double(width) / kLayoutWidth)));
}

QSize AnalyzeCardScale::sizeHint() const { return {kLayoutWidth, cardHeight()}; }

void AnalyzeCardScale::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool AnalyzeCardScale::eventFilter(QObject *watched, QEvent *event)
{
    // Sent when something inside the card changes its layout. The cached picture is then stale,
    // and the parent layout must ask for the height again. The event is passed on, so the card
    // still handles it.
    if (watched == _card && event->type() == QEvent::LayoutRequest) {
        _picture = QPixmap();
        updateGeometry();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void AnalyzeCardScale::place()
{
    // The picture's pixels depend on the scale, so a new size makes it useless.
    _picture = QPixmap();
    // At full size the card is itself; smaller, it stays laid out at 460 out of
    // sight and is drawn here scaled.
    const int h = cardHeight();
    // Spare width is split on both sides: at 500 the card starts at x = 20.
    if (scale() >= 1)
        _card->setGeometry((width() - kLayoutWidth) / 2, 0, kLayoutWidth, h);
    else
        _card->setGeometry(-100000, 0, kLayoutWidth, h);
    update();
}

// Paints in two layers, the cached picture with a gap where the hub is and then the hub itself. At
// full size it paints nothing, as the card is visible as an ordinary child.
void AnalyzeCardScale::paintEvent(QPaintEvent *)
{
    const double s = scale();
    if (s >= 1)
        return;
    // The picture is made in device pixels to stay sharp: 460 at scale 0.75 and ratio 2 needs 690
    // pixels for 345 logical ones.
    const double ratio = devicePixelRatioF();
    // Given in the card's unscaled coordinates and read on each paint, as a new layout may move
    // the hub. Without a hub it is empty and cuts nothing out of the picture.
    const QRect hubArea = _hub ? QRect(_hub->mapTo(_card, QPoint(0, 0)), _hub->size()) : QRect();
    QPainter painter(this);
    const double left = (width() - kLayoutWidth * s) / 2;
    if (_picture.isNull()) {
        // Everything but the hub, which moves and is drawn afresh on each frame.
        _picture = QPixmap(QSize(int(std::ceil(kLayoutWidth * s * ratio)), int(std::ceil(_card->height() * s * ratio))));
        // Set before the painter opens, so that painter works in logical units and needs only the
        // scale s.
        _picture.setDevicePixelRatio(ratio);
        // A new pixmap has undefined contents, and the hub's gap is never painted over.
        _picture.fill(Qt::transparent);
        QPainter picture(&_picture);
        picture.setRenderHint(QPainter::SmoothPixmapTransform);
        picture.scale(s, s);
        // The region without the hub still has its bounding corner at (0, 0), so a zero offset
        // keeps everything in place. DrawChildren alone leaves out the window background.
        _card->render(&picture, QPoint(), QRegion(_card->rect()) - QRegion(hubArea), QWidget::DrawChildren);
    }
    painter.drawPixmap(QPointF(left, 0), _picture);
    if (_hub) {
        // The same shift and scale as for the picture, so the hub lands exactly in its gap.
        // Rendering the card within that area, not the hub alone, also brings the card's ground
        // behind it.
        painter.translate(left, 0);
        painter.scale(s, s);
        // The region's corner lands at the offset given.
        _card->render(&painter, hubArea.topLeft(), QRegion(hubArea), QWidget::DrawChildren);
    }
}

WelcomeAnalyzeSlide::WelcomeAnalyzeSlide(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeAnalyzeSlide"));
    const AnalyzeSample &sample = analyzeSample();
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);

    // _ExplainHeader
    _header = new QWidget;
    _header->setObjectName(QStringLiteral("AnalyzeExplainHeader"));
    auto *header = flushColumn(_header, 0);
    header->addWidget(KitIcon::svg(QStringLiteral("assets/icons/knowledge-graph.svg"), 44, &AppColors::primary), 0,
                      Qt::AlignHCenter);
    header->addSpacing(10);
    header->addWidget(new KitText(QStringLiteral("Analyze how passages connect"),
                                  {.font = kitFont(27, 800), .colour = &AppColors::text, .lineHeight = 1.15,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    header->addSpacing(8);
    header->addWidget(new KitText(
        QStringLiteral("Pick a verse and its cross-references \u2014 the AI (LLM) analyzes how they relate (verbal "
                       "echoes, typology, doctrine) and synthesises them into one clear view. Here: Exodus 3:14 and "
                       "Jesus\u2019 \u201CI AM\u201D sayings."),
        {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.5,
         .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addWidget(_header);
    column->addSpacing(20);

    // Passed as a function, not as a finished decoration, so the card can ask for the colours
    // again.
    auto *card = new DecoratedBox(&tourShowcaseCardDecoration);
    card->setObjectName(QStringLiteral("AnalyzeSampleCard"));
    auto *inside = paddedColumn(card, QMargins(16, 16, 16, 16), 0);

    // _MiniHeader
    auto *mini = flushRow(nullptr, 0);
    mini->addWidget(new KitText(sample.title, {.font = kitFont(20, 800), .wrap = false}), 0, Qt::AlignVCenter);
    mini->addSpacing(8);
    auto *deep = new AnalyzePill(QStringLiteral("DEEP"), kitFont(10.5, 800, 0.6), &AppColors::primary, 0.15);
    deep->setObjectName(QStringLiteral("AnalyzeDeepPill"));
    mini->addWidget(deep, 0, Qt::AlignVCenter);
    // Takes up the free width and pushes the "Save" picture to the right edge.
    mini->addStretch(1);
    mini->addWidget(new AnalyzeSavePicture, 0, Qt::AlignVCenter);
    inside->addLayout(mini);
    inside->addSpacing(12);

    // Taken in the order of the references, so the hub's nodes run top to bottom like the passage
    // cards below.
    QStringList satellites;
    for (const AnalyzeRef &ref : sample.references)
        satellites.append(ref.reference);
    _hub = new AnalyzeHub(sample.reference, satellites);
    inside->addWidget(_hub);
    inside->addSpacing(14);
    inside->addWidget(new RwHighlightCard({.title = sample.reference, .text = sample.text, .highlights = sample.highlights}));
    inside->addSpacing(12);
    for (const AnalyzeRef &ref : sample.references) {
        // _TypeBadge
        auto *badge = new AnalyzePill(ref.typeLabel.toUpper(), kitFont(10, 800, 0.5), &AppColors::primary, 0.12);
        // The name keeps the label as the sample spells it, "AnalyzeTypeBadge:Quotation", while
        // the badge shows it in capitals.
        badge->setObjectName(QStringLiteral("AnalyzeTypeBadge:") + ref.typeLabel);
        inside->addWidget(new RwHighlightCard(
            {.title = ref.reference, .text = ref.text, .highlights = ref.highlights, .badge = badge}));
        inside->addSpacing(12);
    }
    // Adds to the 12 that the loop leaves after its last card, making 18 before the bar.
    inside->addSpacing(6);
    inside->addWidget(new RwStackedWeightBar(sample.dimensions));
    inside->addSpacing(14);
    // The rows explain the bar's parts in the same order, since both read the same list.
    for (const ReferenceWeightDimension &dimension : sample.dimensions) {
        inside->addWidget(new RwDimensionRow(dimension));
        inside->addSpacing(14);
    }
    inside->addWidget(new RwSummary(sample.summary));

    // Must come after _hub was added to the card's layout, which made it a descendant of the card:
    // the constructor searches for it only once, and without it the hub would freeze into the
    // cached picture.
    _cardScale = new AnalyzeCardScale(card);
    column->addWidget(_cardScale);
    _scroll = TourSlideScroll::filling(this, content, kAnalyzeSlideMaxWidth, QMargins(20, 18, 20, 18));
}

} // namespace lectorio
