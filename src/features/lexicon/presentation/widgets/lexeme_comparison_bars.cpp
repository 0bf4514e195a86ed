/*
 * Draws one compared lexeme either as a strip with a bar per book or as a single bar split between
 * author groups, and builds the legend for the groups. The strip scales its bars against a maximum
 * handed in from outside, so strips given the same maximum and measure can be compared by eye.
 * Both widgets keep their data from construction and work out the geometry again from the current
 * width for painting and for tooltips. Tooltip events from both go through one hit test over a
 * list of boxes. Bar and legend take their colours from the group's order, which keeps them
 * matched.
 */
#include "features/lexicon/presentation/widgets/lexeme_comparison_bars.h"

#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/item_tooltip.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace lectorio {

namespace {

// Pixels left between neighbouring segments of the group bar; the gaps are taken off the width
// before it is shared out.
constexpr double kGroupGap = 2;

// Occurrences per 1,000 words of the book: 3 in 1,500 words gives 2.0.
double comparisonBookRate(const LexemeBookStat &book)
{
    // A book without a word count yields 0 instead of a division by zero, and the casts keep the
    // fraction that integer division would drop.
    return book.words <= 0 ? 0.0 : double(book.count) / double(book.words) * 1000.0;
}

class GroupLegendEntry final : public QWidget {
public:
    GroupLegendEntry(QColor colour, QString label, QWidget *parent)
        : QWidget(parent), _colour(std::move(colour)), _label(std::move(label))
    {
        // The text starts at 14, after the swatch, so the width is the rounded-up text plus 15.
        // The font here has to stay the same as in paintEvent, or the label no longer fits.
        setFixedSize(int(std::ceil(QFontMetricsF(kitFont(11)).horizontalAdvance(_label))) + 15, 15);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(0, 3, 9, 9), _colour);
        painter.setFont(kitFont(11));
        painter.setPen(AppColors::textSecondary());
        painter.drawText(QRectF(14, 0, width() - 14, height()), Qt::AlignVCenter | Qt::AlignLeft, _label);
    }

private:
    QColor _colour;
    QString _label;
};

// Answers a tooltip event with the first box under the pointer; `tipOf` is called just for that
// box. QRectF::contains counts the edges as inside, so a point on a shared edge goes to the
// earlier box.
bool showTipAt(QEvent *event, QWidget *owner, const QList<QRectF> &boxes, const std::function<QString(int)> &tipOf)
{
    // The cast holds because both callers let nothing but QEvent::ToolTip through.
    const QPoint at = static_cast<QHelpEvent *>(event)->pos();
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes.at(i).contains(at))
            return answerItemTooltip(event, owner, ItemTip{boxes.at(i), tipOf(i)});
    // Reached between boxes too, such as in the gap between two group segments.
    return answerItemTooltip(event, owner, std::nullopt);
}

} // namespace

// `sharedMax` must be in the unit of `measure`, since each book's value in that measure is divided
// by it.
LexemeComparisonStrip::LexemeComparisonStrip(ComparisonRow row, double sharedMax, LexiconBookNames names,
                                             LexemeMeasure measure, QWidget *parent)
    : QWidget(parent), _row(std::move(row)), _max(sharedMax), _names(std::move(names)), _measure(measure)
{
    setObjectName(QStringLiteral("LexemeComparisonStrip"));
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

QList<double> LexemeComparisonStrip::heights() const
{
    QList<double> out;
    // A value of 2 against a maximum of 8 gives 0.25. A maximum of zero or less gives flat bars
    // instead of a division by zero, and the clamp keeps a value above the maximum inside the
    // strip.
    for (const LexemeBookStat &book : _row.stats.books)
        out << (_max <= 0 || book.count <= 0 ? 0.0 : std::clamp(book.valueFor(_measure) / _max, 0.0, 1.0));
    return out;
}

// Gives both the rate and the count, whichever measure the bars show. The index must be a valid
// position in the row's books.
QString LexemeComparisonStrip::tooltipFor(int index) const
{
    const LexemeBookStat &book = _row.stats.books.at(index);
    return _names.nameOf(book.bookId) + QStringLiteral(" · ") + QString::number(comparisonBookRate(book), 'f', 1)
           + QStringLiteral(" per 1,000 words (") + QString::number(book.count) + QStringLiteral(")");
}

void LexemeComparisonStrip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QList<double> fractions = heights();
    if (fractions.isEmpty())
        return;
    const double slot = double(width()) / fractions.size();
    // The gap shrinks with the slot: a slot of 10 gives a bar of 8.5, a slot of 3 gives 2.5. The
    // floor of one pixel keeps bars visible when many books share a narrow strip.
    const double bar = std::max(1.0, slot - (slot > 4 ? 1.5 : 0.5));
    const QColor primary = AppColors::primary();
    const QColor empty = LexiconScale::of().empty;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < fractions.size(); ++i) {
        const double x = i * slot;
        // A book without the word gets a flat two-pixel mark in the empty colour, so its place in
        // the order can still be seen.
        if (_row.stats.books.at(i).count <= 0) {
            painter.setBrush(empty);
            painter.drawRect(QRectF(x, height() - 2, bar, 2));
            continue;
        }
        // Two pixels at least, so that a rare word still shows: a fraction of 0.01 of 40 pixels
        // would be 0.4.
        const double h = std::max(2.0, fractions.at(i) * height());
        painter.setBrush(primary);
        painter.drawRoundedRect(QRectF(x, height() - h, bar, h), 1.5, 1.5);
    }
}

bool LexemeComparisonStrip::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || _row.stats.books.isEmpty())
        return QWidget::event(event);
    QList<QRectF> boxes;
    const double slot = double(width()) / _row.stats.books.size();
    // The boxes take the full slot and height, so a tiny bar or an empty book can be hovered as
    // easily as a tall one.
    for (int i = 0; i < _row.stats.books.size(); ++i)
        boxes << QRectF(i * slot, 0, slot, height());
    return showTipAt(event, this, boxes, [this](int i) { return tooltipFor(i); });
}

LexemeGroupBar::LexemeGroupBar(ComparisonRow row, QWidget *parent) : QWidget(parent), _groups(row.authors.attested())
{
    setObjectName(QStringLiteral("LexemeGroupBar"));
    setFixedHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

QList<int> LexemeGroupBar::weights() const
{
    QList<int> out;
    // A share of 0.25 weighs 250. One of 0.0004 rounds to 0 and is raised to 1, so an attested
    // group keeps a segment.
    for (const AuthorGroupStat &group : _groups)
        out << std::clamp(int(std::lround(group.share() * 1000.0)), 1, 1000);
    return out;
}

QList<QRectF> LexemeGroupBar::_boxes() const
{
    const QList<int> weights = this->weights();
    double total = 0;
    for (int weight : weights)
        total += weight;
    // With a width of 302 and weights 750 and 250, one gap leaves 300: the segments are 225 and 75
    // wide and the second starts at 227. The maxima stop an empty list or a very narrow widget
    // from giving a wrong or negative width.
    const double free = std::max(0.0, width() - kGroupGap * std::max<qsizetype>(0, weights.size() - 1));
    QList<QRectF> boxes;
    double left = 0;
    for (int weight : weights) {
        const double w = total > 0 ? free * weight / total : 0;
        boxes << QRectF(left, 0, w, height());
        left += w + kGroupGap;
    }
    return boxes;
}

void LexemeGroupBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QList<QRectF> boxes = _boxes();
    for (int i = 0; i < boxes.size(); ++i) {
        // Boxes and groups run in the same order, so one index serves both.
        const QRectF &box = boxes.at(i);
        painter.setBrush(lexiconGroupColour(_groups.at(i).group.order));
        QPainterPath path;
        path.addRoundedRect(box, 3, 3);
        // Only the bar's outer ends are round: square off the inner sides.
        if (i > 0)
            path.addRect(box.adjusted(0, 0, -box.width() / 2, 0));
        // A lone segment meets neither condition and keeps all its corners round.
        if (i < boxes.size() - 1)
            path.addRect(box.adjusted(box.width() / 2, 0, 0, 0));
        // The squared halves overlap the rounded box; under the default odd-even rule the overlap
        // would be left unpainted.
        path.setFillRule(Qt::WindingFill);
        painter.drawPath(path);
    }
}

bool LexemeGroupBar::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    return showTipAt(event, this, _boxes(), [this](int i) {
        const AuthorGroupStat &group = _groups.at(i);
        return group.group.label + QStringLiteral(" · ") + QString::number(lexemePercent(group.share()))
               + QStringLiteral("% (") + QString::number(group.count) + QStringLiteral(")");
    });
}

// The parent owns the returned widget; without one, the caller does.
QWidget *makeLexemeGroupLegend(const AuthorShare &share, QWidget *parent)
{
    auto *legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("LexemeGroupLegend"));
    auto *wrap = new WrapLayout(12, 6, Qt::AlignLeft, legend);
    for (const AuthorGroupStat &group : share.groups)
        wrap->addWidget(new GroupLegendEntry(lexiconGroupColour(group.group.order), group.group.label, legend));
    return legend;
}

} // namespace lectorio
