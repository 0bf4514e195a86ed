/*
 * Turns a verse's topic links into a slim proportional bar and a grouped legend. The bar reduces
 * its links to coloured segments once, at construction, and painting works from that stored list
 * alone, so new links need a new widget. The legend makes its own pass over the links, grouping
 * them by provenance, and records the texts it shows as it adds them. Both take colours from the
 * same topic lookup, but the bar fades a colour by the link's weight and the legend by its group's
 * provenance weight.
 */
#include "features/insights/presentation/widgets/topic_provenance_bar.h"

#include "features/insights/application/insights_text.h"
#include "features/insights/presentation/widgets/insights_topic_color.h"
#include "models/study/topic.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// A share of the summed weights, not an absolute weight: with a total of 2.0 the cut falls at
// 0.024.
constexpr double kProvenanceShareFloor = 0.012;
constexpr int kProvenanceBarHeight = 10;

// Takes the colour by value, so the caller's colour keeps its own alpha.
QColor provenanceAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

// The links and topics are needed just for this call; the widget keeps the segments. Without
// segments it takes no height and hides, leaving no blank strip.
TopicProvenanceBar::TopicProvenanceBar(QList<VerseTopicLink> links, QList<Topic> topics, QWidget *parent)
    : QWidget(parent), _segments(segmentsOf(links, topics))
{
    setObjectName(QStringLiteral("TopicProvenanceBar"));
    setFixedHeight(_segments.isEmpty() ? 0 : kProvenanceBarHeight);
    setVisible(!_segments.isEmpty());
}

// Weights 1.0, 0.5 and 0.01 sum to 1.51, so the floor is 0.01812: the first two become flex 1000
// and 500, the third goes into the remainder as flex 10.
QList<ProvenanceSegment> TopicProvenanceBar::segmentsOf(const QList<VerseTopicLink> &links, const QList<Topic> &topics)
{
    double total = 0;
    for (const VerseTopicLink &link : links)
        total += link.weight();
    QList<ProvenanceSegment> segments;
    if (links.isEmpty() || total <= 0)
        return segments;
    double rest = 0;
    for (const VerseTopicLink &link : links) {
        // A link exactly at the floor keeps its own segment, because the comparison is strict.
        if (link.weight() < kProvenanceShareFloor * total) {
            rest += link.weight();
            continue;
        }
        segments.push_back({int(std::lround(link.weight() * 1000)),
                            provenanceAlpha(topicColorFrom(topics, link.topicId), link.weight())});
    }
    // Added after the loop, so the remainder ends the bar wherever its links stood in the list.
    if (rest > 0)
        segments.push_back({int(std::lround(rest * 1000)), provenanceAlpha(AppColors::textMuted(), 0.25)});
    return segments;
}

void TopicProvenanceBar::paintEvent(QPaintEvent *)
{
    // Flex values are relative, so their sum is the divisor for each share. Tiny weights can round
    // to 0, and the check below then avoids dividing by zero.
    int flex = 0;
    for (const ProvenanceSegment &segment : _segments)
        flex += segment.flex;
    if (flex <= 0)
        return;
    SmoothPainter painter(this);
    QPainterPath clip;
    // A radius of half the height makes the ends round. The clip must be set before the fills,
    // which are plain rectangles.
    clip.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.setClipPath(clip);
    double x = 0;
    for (const ProvenanceSegment &segment : _segments) {
        // Flex 1000, 500 and 10 on a width of 302 give shares of 200, 100 and 2, filled 199, 99
        // and 1 wide. Keeping x as a double stops rounding errors from adding up along the bar.
        const double share = double(width()) * segment.flex / flex;
        // A 1 px gap at each segment's right.
        painter.fillRect(QRectF(x, 0, std::max(0.0, share - 1), height()), segment.colour);
        x += share;
    }
}

// Groups follow the fixed order of the loop below, and links keep their given order within a
// group. With five links in a group and maxPerGroup 3, the heading counts 5, three items follow,
// then "+2 more".
TopicProvenanceLegend::TopicProvenanceLegend(const QList<VerseTopicLink> &links, const QList<Topic> &topics,
                                             int maxPerGroup, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicProvenanceLegend"));
    auto *column = flushColumn(this, 6);
    for (TopicProvenance provenance : {TopicProvenance::confessional, TopicProvenance::citation, TopicProvenance::inferred}) {
        QList<VerseTopicLink> group;
        for (const VerseTopicLink &link : links)
            if (link.provenance() == provenance)
                group.push_back(link);
        // An empty group adds neither a heading nor a row.
        if (group.isEmpty())
            continue;
        const QString heading = topicProvenanceLabel(provenance) + QStringLiteral(" · ") + QString::number(group.size());
        _texts.push_back(heading);
        column->addWidget(new KitText(heading, {.font = kitFont(11, 700), .colour = &AppColors::textMuted}));
        auto *row = new QWidget;
        auto *wrap = new WrapLayout(0, 4, Qt::AlignLeft, row);
        for (int i = 0; i < group.size() && i < maxPerGroup; ++i) {
            auto *item = new QWidget;
            auto *line = paddedRow(item, QMargins(0, 0, 8, 0), 5);
            // The alpha comes from the group's provenance, so dots in one group differ in topic
            // colour alone.
            const QColor colour = provenanceAlpha(topicColorFrom(topics, group[i].topicId), topicProvenanceWeight(provenance));
            line->addWidget(new ColourDot(colour, 7), 0, Qt::AlignVCenter);
            const QString label = topicLabelFrom(topics, group[i].topicId);
            _texts.push_back(label);
            line->addWidget(new KitText(label, {.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false}));
            wrap->addWidget(item);
        }
        if (group.size() > maxPerGroup) {
            const QString more = QStringLiteral("+") + QString::number(group.size() - maxPerGroup) + QStringLiteral(" more");
            _texts.push_back(more);
            wrap->addWidget(new KitText(more, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
        }
        column->addWidget(row);
    }
}

} // namespace lectorio
