/*
 * Holds the pieces the featured cards are put together from: pills, ready line, go button, theme
 * bar and topic chips. They take their data once, in the constructor, and have no setters. Some
 * keep the labels or texts they show for reading back. Only the theme bar paints itself; the
 * others are composed of kit widgets in rows and wrapping layouts.
 */
#include "features/analyze/presentation/widgets/analyze_featured_parts.h"

#include "features/analyze/application/analyze_hub_texts.h"
#include "features/analyze/presentation/widgets/analyze_chip.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/reference_format.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lectorio {
namespace {

KitTextStyle pillLabelStyle(ColourRole colour)
{
    return {.font = kitFont(13.5, 800), .colour = std::move(colour), .maxLines = 1, .lineHeight = 1.2};
}

// A filled pill swaps the two colours, with page colour on text colour. The border has the text
// colour in both cases, so filled and outlined pills keep the same size and outline.
QWidget *passagePill(const QString &label, bool filled)
{
    const ColourRole text = [] { return AppColors::text(); };
    const ColourRole background = [] { return AppColors::background(); };
    return analyzeChip(label, pillLabelStyle(filled ? background : text),
                       analyzeChipDecoration(8, filled ? text : ColourRole(), text, 1.4), QMargins(9, 4, 9, 4));
}

KitTextStyle topicChipTextStyle(ColourRole colour)
{
    return {.font = kitFont(12.5, 700), .colour = std::move(colour), .maxLines = 1, .lineHeight = 1.2};
}

QWidget *topicChip(const AnalyzeFeaturedTopic &topic)
{
    // fromRgba keeps the alpha stored in the value, which QColor's constructor from a QRgb would
    // ignore.
    const QColor colour = QColor::fromRgba(topic.colorValue);
    auto *chip = new DecoratedBox(analyzeChipDecoration(
        8, [colour] { return textHighlightColor(colour, 0.3); }, [colour] { return withAlpha(colour, 0.7); }, 1.2));
    auto *row = paddedRow(chip, QMargins(9, 4, 9, 4), 6);
    // The icon takes the dot's place, so a chip has one mark in front of its name, in the topic's
    // own colour either way.
    if (topic.isConfessional)
        row->addWidget(new KitIcon(QStringLiteral("verified_outlined"), 12, [colour] { return colour; }), 0,
                       Qt::AlignVCenter);
    else
        row->addWidget(new ColourDot(colour, 7), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(topic.name, topicChipTextStyle({})), 0, Qt::AlignVCenter);
    // Keeps the chip from growing wider than its content asks for.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

} // namespace

AnalyzeFeaturedReadyLine::AnalyzeFeaturedReadyLine(const QString &text, QWidget *parent)
    : QWidget(parent),
      _text(new KitText(text, {.font = kitFont(11.5, 600), .colour = [] { return AppColors::textSecondary(); },
                               .wrap = false}))
{
    auto *row = flushRow(this, 5);
    row->addWidget(new KitIcon(QStringLiteral("check_circle_outline"), 13, [] { return AppColors::textSecondary(); }));
    // The stretch gives the text the spare width and keeps the icon at the left edge.
    row->addWidget(_text, 1);
}

QString AnalyzeFeaturedReadyLine::text() const { return _text->text(); }

// Draws the look of a button and takes no action: there is no tap callback here, as the
// surrounding card is the tap target.
AnalyzeFeaturedGoButton::AnalyzeFeaturedGoButton(const QString &icon, const QString &label, QWidget *parent)
    : QWidget(parent), _icon(icon)
{
    auto *face = new DecoratedBox([] {
        BoxDecoration decoration;
        decoration.color = AppColors::text();
        decoration.radii = CornerRadii::all(12);
        decoration.shadows = {{withAlpha(AppColors::text(), 0.22), QPointF(0, 4), 10, 0}};
        return decoration;
    });
    auto *row = paddedRow(face, QMargins(14, 11, 14, 11), 8);
    const ColourRole onFace = [] { return AppColors::background(); };
    _label = new KitText(label, {.font = kitFont(14, 700), .colour = onFace, .wrap = false});
    row->addWidget(new KitIcon(icon, 16, onFace));
    // The stretch pushes the arrow to the right end, whatever the label's length.
    row->addWidget(_label, 1);
    row->addWidget(new KitIcon(QStringLiteral("arrow_forward"), 16, onFace));
    auto *outer = flushRow(this);
    outer->addWidget(face);
}

QString AnalyzeFeaturedGoButton::label() const { return _label->text(); }

AnalyzeFeaturedPills::AnalyzeFeaturedPills(const QList<PassageRef> &passages, QWidget *parent) : QWidget(parent)
{
    auto *flow = new WrapLayout(6, 6, Qt::AlignHCenter, this);
    flow->setContentsMargins(0, 0, 0, 0);
    // From three passages on the labels are abbreviated, all of them and not just the later ones,
    // so that the row stays compact.
    const bool shorten = passages.size() >= 3;
    for (qsizetype i = 0; i < passages.size(); ++i) {
        const QString label = shorten ? abbreviateReferenceLabel(passages[i].label()) : passages[i].label();
        _labels.append(label);
        // The plus sign shares an item with the pill after it, so a line break falls before the
        // sign and never between the two. The first item has no sign.
        auto *item = new QWidget;
        auto *row = flushRow(item, 6);
        if (i > 0)
            row->addWidget(new KitText(QStringLiteral("+"), {.font = kitFont(13, 800),
                                                             .colour = [] { return AppColors::textSecondary(); },
                                                             .wrap = false}),
                           0, Qt::AlignVCenter);
        // Only the first passage is filled, which marks it out from those added to it.
        row->addWidget(passagePill(label, i == 0), 0, Qt::AlignVCenter);
        flow->addWidget(item);
    }
}

AnalyzeThemeBar::AnalyzeThemeBar(QList<ThemeShare> shares, int height, QWidget *parent)
    : QWidget(parent), _shares(std::move(shares))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Shares are scaled by their own sum, so they needn't add up to 100: 50, 30 and 30 at a width of
// 220 give 100, 60 and 60. A negative percent counts as 0 in the sum and in its segment. If the
// sum is 0, each width is 0 and the division is skipped. The list keeps one entry per share, which
// paintEvent() relies on for its index.
QList<double> AnalyzeThemeBar::segmentWidths(double width) const
{
    double total = 0;
    for (const ThemeShare &share : _shares)
        total += std::max(0, share.percent);
    QList<double> widths;
    for (const ThemeShare &share : _shares)
        widths.append(total > 0 ? width * std::max(0, share.percent) / total : 0.0);
    return widths;
}

void AnalyzeThemeBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(rect()), 3, 3);
    // The clip rounds the bar's outer corners, while the segments inside meet with straight edges.
    painter.setClipPath(bar);
    double x = 0;
    const QList<double> widths = segmentWidths(width());
    for (qsizetype i = 0; i < _shares.size(); ++i) {
        painter.fillRect(QRectF(x, 0, widths[i], height()), QColor::fromRgba(analyzeHueArgb(_shares[i].hue)));
        // The position stays fractional, so rounding errors don't add up into gaps between
        // segments.
        x += widths[i];
    }
}

// `_texts` and `_badges` match by index for the topics. The closing "more" chip adds a text but no
// badge, so `_texts` can be one entry longer.
AnalyzeTopicChips::AnalyzeTopicChips(const FeaturedTopicVerse &topicVerse, QWidget *parent) : QWidget(parent)
{
    auto *flow = new WrapLayout(6, 6, Qt::AlignLeft, this);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const AnalyzeFeaturedTopic &topic : shownTopicChips(topicVerse)) {
        flow->addWidget(topicChip(topic));
        _texts.append(topic.name);
        _badges.append(topic.isConfessional);
    }
    const int more = moreTopicCount(topicVerse);
    // Nothing left over means no closing chip; three left over give "+3 more".
    if (more <= 0)
        return;
    const QString text = QStringLiteral("+") + QString::number(more) + QStringLiteral(" more");
    _texts.append(text);
    flow->addWidget(analyzeChip(text, topicChipTextStyle([] { return AppColors::textSecondary(); }),
                                analyzeChipDecoration(8, {}, [] { return AppColors::border(); }, 1.2),
                                QMargins(9, 4, 9, 4)));
}

} // namespace lectorio
