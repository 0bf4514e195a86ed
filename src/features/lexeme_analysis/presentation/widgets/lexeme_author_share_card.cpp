/*
 * Draws how a lexeme's occurrences divide among author groups: a segmented bar of shares, a
 * legend, a verdict, then one bar per group for density. The card takes the groups from the author
 * share, gives them to the share bar in that order, and sorts a copy by rate for the density rows.
 * Segment geometry is worked out anew whenever it is asked for, so painting and tooltips follow
 * the current width. Colours come from each group's order value, not its position, which keeps a
 * group's colour the same in all three places.
 */
#include "features/lexeme_analysis/presentation/widgets/lexeme_author_share_card.h"

#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/item_tooltip.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kShareBarHeight = 34;
constexpr double kShareRadius = 4;
// Taken off the right of each segment but the last, and given back when the tooltip looks for the
// segment under the pointer.
constexpr double kShareGap = 2;

QString sharePercentText(const AuthorGroupStat &stat) { return QString::number(lexemePercent(stat.share())) + "%"; }

// A rectangle with only its left and/or right corners rounded.
QPainterPath shareSegmentPath(const QRectF &box, bool roundLeft, bool roundRight, double radius)
{
    // Capping the radius at half of each side keeps the curves from crossing in a narrow segment:
    // a box 6 wide and 34 high turns a radius of 4 into 3.
    const double r = std::min({radius, box.width() / 2, box.height() / 2});
    QPainterPath path;
    // The outline runs clockwise from the top left, and each curve uses the box corner as its
    // control point.
    path.moveTo(box.left() + (roundLeft ? r : 0), box.top());
    path.lineTo(box.right() - (roundRight ? r : 0), box.top());
    if (roundRight)
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
    path.lineTo(box.right(), box.bottom() - (roundRight ? r : 0));
    if (roundRight)
        path.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
    path.lineTo(box.left() + (roundLeft ? r : 0), box.bottom());
    if (roundLeft)
        path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - r));
    path.lineTo(box.left(), box.top() + (roundLeft ? r : 0));
    if (roundLeft)
        path.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
    path.closeSubpath();
    return path;
}

class ShareLegendEntry final : public QWidget {
public:
    ShareLegendEntry(QColor colour, QString text, QWidget *parent)
        : QWidget(parent), _colour(std::move(colour)), _text(std::move(text))
    {
        // The 16 added is the 10 wide swatch plus a gap of 6, and must match the text offset in
        // paintEvent, as must the font. Rounding up keeps the last letter from being cut.
        setFixedSize(int(std::ceil(QFontMetricsF(kitFont(11.5)).horizontalAdvance(_text))) + 16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_colour);
        painter.drawRoundedRect(QRectF(0, 3, 10, 10), 2, 2);
        painter.setFont(kitFont(11.5));
        painter.setPen(AppColors::textSecondary());
        painter.drawText(QRectF(16, 0, width() - 16, height()), Qt::AlignVCenter | Qt::AlignLeft, _text);
    }

private:
    QColor _colour;
    QString _text;
};

} // namespace

QString LexemeShareSegment::tooltip() const
{
    return stat.group.label + QStringLiteral(" · ") + QString::number(stat.count) + QStringLiteral(" of ")
           + QString::number(stat.lexemeTotal) + QStringLiteral(" occurrences (") + sharePercentText(stat)
           + QStringLiteral(")");
}

LexemeShareBar::LexemeShareBar(QList<AuthorGroupStat> groups, QWidget *parent)
    : QWidget(parent), _groups(std::move(groups))
{
    setObjectName(QStringLiteral("LexemeShareBar"));
    setFixedHeight(kShareBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

// Boxes are laid left to right in the order of the groups. They fill the width when the shares add
// up to 1.
QList<LexemeShareSegment> LexemeShareBar::segments() const
{
    QList<LexemeShareSegment> out;
    const QFontMetricsF metrics(kitFont(11, 700));
    double left = 0;
    for (int i = 0; i < _groups.size(); ++i) {
        LexemeShareSegment segment{_groups.at(i)};
        segment.first = i == 0;
        segment.last = i == _groups.size() - 1;
        // At a width of 400 a share of 0.25 spans 100 and is drawn 98 wide, and the next one
        // starts at 100. A span smaller than the gap is drawn with width 0, not a negative one.
        const double span = segment.stat.share() * width();
        const double drawn = std::max(0.0, span - (segment.last ? 0 : kShareGap));
        segment.box = QRectF(left, 0, drawn, height());
        // The percentage needs its own width plus 12, which leaves 6 on either side when centred.
        // The font measured here must be the one paintEvent sets.
        segment.labelled = drawn >= metrics.horizontalAdvance(sharePercentText(segment.stat)) + 12;
        left += span;
        out << segment;
    }
    return out;
}

void LexemeShareBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setFont(kitFont(11, 700));
    for (const LexemeShareSegment &segment : segments()) {
        const QColor fill = lexiconGroupColour(segment.stat.group.order);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(shareSegmentPath(segment.box, segment.first, segment.last, kShareRadius));
        if (segment.labelled) {
            painter.setPen(LexiconScale::inkOn(fill));
            painter.drawText(segment.box, Qt::AlignCenter, sharePercentText(segment.stat));
        }
    }
}

bool LexemeShareBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent *>(event)->pos();
        for (const LexemeShareSegment &segment : segments())
            if (const QRectF box = segment.box.adjusted(0, 0, kShareGap, 0); box.contains(at))
                return answerItemTooltip(event, this, ItemTip{box, segment.tooltip()});
        // No segment lies under the pointer, so the answer carries no tip.
        return answerItemTooltip(event, this, std::nullopt);
    }
    return QWidget::event(event);
}

// Every row of a card must get the same topDensity, or the bar lengths can't be compared.
LexemeDensityRow::LexemeDensityRow(AuthorGroupStat stat, double topDensity, QWidget *parent)
    : QWidget(parent), _stat(std::move(stat)), _top(topDensity)
{
    setFixedHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double LexemeDensityRow::barFraction() const
{
    return lexiconBarFraction(_stat.rate(), _top, 0.02);
}

void LexemeDensityRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    constexpr double labelWidth = 116;
    constexpr double valueWidth = 44;
    constexpr double gap = 10;
    painter.setFont(kitFont(12));
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(0, 0, labelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(_stat.group.label, Qt::ElideRight, int(labelWidth)));
    // The track takes what the label, the value and two gaps leave: a width of 400 gives 400 - 116
    // - 44 - 20 = 220. From 180 down it is 0 wide. The row height of 22 puts the 12 high track at
    // 5 from the top.
    const QRectF track(labelWidth + gap, (height() - 12) / 2.0, std::max(0.0, width() - labelWidth - valueWidth - 2 * gap),
                       12);
    paintLexiconBar(painter, track, barFraction(), lexiconGroupColour(_stat.group.order));
    painter.setFont(kitFont(11.5));
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(width() - valueWidth, 0, valueWidth, height()), Qt::AlignVCenter | Qt::AlignRight,
                     QString::number(_stat.rate(), 'f', 1));
}

LexemeAuthorShareCard::LexemeAuthorShareCard(const AuthorShare &share, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeAuthorShareCard"));
    auto *column = flushColumn(this, 10);
    const QList<AuthorGroupStat> byShare = share.byShare();
    // Without groups the card stays empty. The code below counts on at least one group, since it
    // takes the first one's rate.
    if (byShare.isEmpty())
        return;
    _bar = new LexemeShareBar(byShare, this);
    column->addWidget(_bar);
    // A single group needs no legend, so _legend stays without entries then.
    if (byShare.size() >= 2) {
        auto *legend = new QWidget(this);
        auto *wrap = new WrapLayout(12, 6, Qt::AlignLeft, legend);
        for (const AuthorGroupStat &group : byShare) {
            const QString text = group.group.label + QLatin1Char(' ') + sharePercentText(group);
            _legend << text;
            wrap->addWidget(new ShareLegendEntry(lexiconGroupColour(group.group.order), text, legend));
        }
        column->addWidget(legend);
    }
    // The wording rests on orderFlips, not on the sort below, so both must judge density in the
    // same way.
    _verdict = share.orderFlips() ? QStringLiteral("…but by density, the order flips.")
                                  : QStringLiteral("…and by density, the same group still leads.");
    column->addSpacing(4);
    column->addWidget(new KitText(_verdict, KitTextStyle{kitFont(12.5, 700)}, this));
    QList<AuthorGroupStat> byDensity = byShare;
    // Stable, so groups of equal rate keep the order they have in the share bar.
    std::stable_sort(byDensity.begin(), byDensity.end(), [](const AuthorGroupStat &a, const AuthorGroupStat &b) {
        return a.rate() > b.rate();
    });
    // After the sort the first rate is the highest, so it serves as the scale for all rows.
    const double top = byDensity.constFirst().rate();
    auto *rows = new QVBoxLayout;
    rows->setSpacing(4);
    for (const AuthorGroupStat &group : byDensity) {
        // The card is passed as parent because the rows layout doesn't belong to a widget until it
        // is added to the column.
        auto *row = new LexemeDensityRow(group, top, this);
        _density << row;
        rows->addWidget(row);
    }
    column->addLayout(rows);
    if (const std::optional<QString> caption = share.caption())
        column->addWidget(new KitText(*caption, KitTextStyle{kitFont(12), [] { return AppColors::textSecondary(); }, 0,
                                                             true, 1.4},
                                      this));
}

} // namespace lectorio
