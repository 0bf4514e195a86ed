/*
 * Turns a card's references and topic weights into two small charts. Each chart first reduces its
 * models to a list of segments or rows through a static function, keeps that list, and builds its
 * child widgets from it once in the constructor, so later changes to the models do not reach it.
 * Two private widgets paint the bars from values handed to them. Colours arrive as text and pass
 * through studyHex, which the chips and the ribbon call as well.
 */
#include "shared/widgets/cards/study_card_charts.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kChartTypeBarHeight = 6;
constexpr int kChartLegendDot = 7;
constexpr double kChartWeightBarHeight = 7;
constexpr int kChartWeightNameWidth = 82;

// One proportional bar of coloured segments, clipped to round ends.
class TypeSegmentsBar final : public QWidget {
public:
    TypeSegmentsBar(QList<ReferenceTypeBar::Segment> segments, QWidget *parent)
        : QWidget(parent), _segments(std::move(segments))
    {
        setFixedHeight(int(kChartTypeBarHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Counts from segmentsFor are at least 1, so a total of 0 means no segments; returning
        // here also prevents a division by zero below.
        int total = 0;
        for (const auto &segment : _segments)
            total += segment.count;
        if (total <= 0)
            return;
        SmoothPainter painter(this);
        // The segments are square rectangles; only this clip, set before they are filled, rounds
        // the two outer ends.
        QPainterPath ends;
        ends.addRoundedRect(QRectF(rect()), kChartTypeBarHeight / 2, kChartTypeBarHeight / 2);
        painter.setClipPath(ends);
        double at = 0;
        for (const auto &segment : _segments) {
            // The running edge stays unrounded and only drawn edges are rounded, so neighbours
            // meet without a gap. Three equal counts in a width of 100 give edges 0, 33, 67 and
            // 100, thus widths 33, 34 and 33.
            const double next = at + width() * double(segment.count) / double(total);
            painter.fillRect(QRectF(std::round(at), 0, std::round(next) - std::round(at), height()),
                             withAlpha(segment.color, 0.9));
            at = next;
        }
    }

private:
    QList<ReferenceTypeBar::Segment> _segments;
};

// The fraction is not checked here: the caller keeps it within 0 to 1. At 0 only the track is
// painted.
class ChartShareBar final : public QWidget {
public:
    ChartShareBar(double fraction, QColor colour, QWidget *parent)
        : QWidget(parent), _fraction(fraction), _colour(std::move(colour))
    {
        setFixedHeight(int(kChartWeightBarHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QRectF track(rect());
        const double r = kChartWeightBarHeight / 2;
        QPainterPath trackPath;
        trackPath.addRoundedRect(track, r, r);
        painter.fillPath(trackPath, AppColors::background());
        if (_fraction <= 0)
            return;
        QPainterPath fill;
        fill.addRoundedRect(QRectF(0, 0, track.width() * _fraction, track.height()), r, r);
        painter.fillPath(fill, _colour);
    }

private:
    double _fraction;
    QColor _colour;
};

} // namespace

// Six digits get an opaque alpha in front: "#3498DB" is read as FF3498DB. Only the first # is
// dropped, so a second one fails the digit check and gives the fallback.
QColor studyHex(const QString &text, const QColor &fallback)
{
    QString hex = text;
    if (const auto hash = hex.indexOf(QLatin1Char('#')); hash >= 0)
        hex.remove(hash, 1);
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    // At most eight digits pass, so the number fits the 32 bits of a QRgb.
    static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    if (!digits.match(hex).hasMatch())
        return fallback;
    return QColor::fromRgba(QRgb(hex.toUInt(nullptr, 16)));
}

QList<ReferenceTypeBar::Segment> ReferenceTypeBar::segmentsFor(const QList<ReferenceLink> &references)
{
    QList<Segment> segments;
    for (const ReferenceLink &link : references) {
        auto it = std::find_if(segments.begin(), segments.end(), [&](const Segment &s) { return s.type == link.type; });
        if (it != segments.end()) {
            ++it->count;
            continue;
        }
        const ReferenceTypeLabel &entry = referenceTypeLabel(link.type);
        segments.append({link.type, 1, studyHex(entry.color, AppColors::textMuted()),
                         entry.label.isEmpty() ? referenceTypeName(link.type) : entry.label});
    }
    // The sort must be stable to keep equal counts in order of appearance: types A, B, B, C count
    // 1, 2, 1 and come out as B, A, C.
    std::stable_sort(segments.begin(), segments.end(), [](const Segment &a, const Segment &b) { return a.count > b.count; });
    return segments;
}

ReferenceTypeBar::ReferenceTypeBar(const QList<ReferenceLink> &references, QWidget *parent)
    : QWidget(parent), _segments(segmentsFor(references))
{
    auto *column = flushColumn(this, 5);
    column->addWidget(new TypeSegmentsBar(_segments, this));
    auto *legend = new WrapLayout(10, 3);
    // The bar shows each type; the legend takes the three that lead the sorted list.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, _segments.size()); ++i) {
        auto *entry = new QWidget(this);
        auto *row = flushRow(entry, 4);
        row->addWidget(new ColourDot(_segments[i].color, kChartLegendDot, entry), 0, Qt::AlignVCenter);
        row->addWidget(new KitText(_segments[i].label, {.font = kitFont(10), .colour = &AppColors::textMuted, .wrap = false},
                                   entry));
        legend->addWidget(entry);
    }
    column->addLayout(legend);
}

QList<TopicWeightBars::Row> TopicWeightBars::rowsFor(const TopicVerseWeight &weight, const QList<Topic> &topics)
{
    // Weights find their topic by name, ignoring case. If two topics share a lower-case name, the
    // later colour replaces the earlier.
    QHash<QString, QColor> colours;
    for (const Topic &topic : topics)
        colours.insert(topic.name.toLower(), studyHex(topic.color));
    QList<Row> rows;
    // Takes the first entries in the order given, without sorting. A name with no topic gets the
    // primary colour, while a topic whose colour cannot be read gets studyHex's fallback.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, weight.topics.size()); ++i) {
        const TopicWeight &entry = weight.topics[i];
        rows.append({entry.name, entry.share, colours.value(entry.name.toLower(), AppColors::primary())});
    }
    return rows;
}

TopicWeightBars::TopicWeightBars(const TopicVerseWeight &weight, const QList<Topic> &topics, QWidget *parent)
    : QWidget(parent), _rows(rowsFor(weight, topics))
{
    auto *column = flushColumn(this, 5);
    for (const Row &entry : std::as_const(_rows)) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        auto *name = new KitText(entry.name, {.font = kitFont(11), .colour = &AppColors::textSecondary, .wrap = false}, this);
        name->setFixedWidth(kChartWeightNameWidth);
        row->addWidget(name, 0, Qt::AlignVCenter);
        // Only the bar is clamped, the label prints the share as given: 40 fills 0.4 of the track,
        // and 120 would fill it whole beside "120%".
        row->addWidget(new ChartShareBar(std::clamp(entry.share, 0, 100) / 100.0, entry.color, this), 1, Qt::AlignVCenter);
        row->addWidget(new KitText(QStringLiteral("%1%").arg(entry.share),
                                   {.font = kitFont(10), .colour = &AppColors::textMuted, .wrap = false}, this),
                       0, Qt::AlignVCenter);
        column->addLayout(row);
    }
    // Each row is followed by the gap, the last one too.
    column->addSpacing(_rows.isEmpty() ? 0 : 5);
}

} // namespace lectorio
