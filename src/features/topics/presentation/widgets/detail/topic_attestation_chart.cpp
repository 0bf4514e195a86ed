/*
 * Builds the widgets that show a topic's letters by century: a bar chart with a two-way switch, a
 * collapsible block for one century, and a bar comparing word and definition counts. The chart
 * owns the buckets and the split flag, and its canvas reads both by reference, so a tap on a
 * segment runs setSplit, which stores the flag, repaints the canvas and swaps the legend. Geometry
 * and drawing of the bars are left to topicChartGeometry and paintTopicChart, called afresh in
 * each paint. The century block is built collapsed with its letter rows already in place; its
 * header flips their visibility, and a tap on a row pushes that letter's location on the router.
 */
#include "features/topics/presentation/widgets/detail/topic_attestation_chart.h"

#include "constants/letter_traditions.h"
#include "features/topics/application/topic_locations.h"
#include "features/topics/presentation/widgets/detail/topic_chart_painter.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Holds references to the chart's own bucket list and split flag, not copies, so a changed flag
// needs just an update() to show. It must therefore stay a child of the chart that owns them and
// never be given temporaries.
class TopicChartCanvas final : public QWidget {
public:
    TopicChartCanvas(const QList<CenturyBucket> &buckets, const bool &split) : _buckets(buckets), _split(split)
    {
        setObjectName(QStringLiteral("TopicChartCanvas"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // Keeps the canvas at the chart's aspect and drops the fraction: a width of 280 gives 100,
        // which matches sizeHint, and 300 gives 107.
        return int(width / TopicAttestationBarChart::kAspect);
    }
    [[nodiscard]] QSize sizeHint() const override { return {280, 100}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QSizeF canvas = size();
        // The geometry is worked out from the current size, buckets and flag in every paint, so
        // nothing cached can go stale after a resize or a switch. The same canvas size goes to
        // both calls, since the painter draws the axis line from it.
        paintTopicChart(painter, topicChartGeometry(_buckets, canvas, _split), canvas,
                        {AppColors::border(), AppColors::textMuted(), AppColors::text()});
    }

private:
    const QList<CenturyBucket> &_buckets;
    const bool &_split;
};

// One option of the switch: the primary fill when selected.
class TopicChartSegment final : public TapSurface {
public:
    TopicChartSegment(QString label, std::function<void()> onTap) : TapSurface(std::move(onTap)), _label(std::move(label))
    {
        setSemantics(this, _label, true);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Changes this segment alone; the chart has to clear the other one itself, as setSplit does.
    void setSelected(bool selected)
    {
        _selected = selected;
        update();
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Measures with the same font that paintEvent uses, so the bold label fits. The extra 24
        // and 12 leave 12 px at either side and 6 px above and below, and rounding up keeps a
        // fractional width from cutting the text.
        const QFontMetricsF metrics(kitFont(12, 700));
        return {int(std::ceil(metrics.horizontalAdvance(_label) + 24)), int(std::ceil(metrics.height() + 12))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        if (_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColors::primary());
            painter.drawRoundedRect(rect(), 8, 8);
        }
        painter.setFont(kitFont(12, 700));
        painter.setPen(_selected ? AppColors::background() : AppColors::textMuted());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
    bool _selected = false;
};

// A row that tints while pressed and runs its action on a tap.
class InkRow final : public TapSurface {
public:
    explicit InkRow(std::function<void()> onTap) : TapSurface(std::move(onTap)) {}

protected:
    // The tint depends on isPressed() at paint time, so a repaint is needed both when the press
    // starts and when it ends.
    void pressChanged(bool) override { update(); }
    void paintEvent(QPaintEvent *) override
    {
        if (!isPressed())
            return;
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::primary(), 0.08));
        painter.drawRoundedRect(rect(), 6, 6);
    }
};

// The word share in gold, the rest in green, with rounded ends.
class TopicSplitBar final : public QWidget {
public:
    explicit TopicSplitBar(double wordShare) : _wordShare(wordShare)
    {
        setObjectName(QStringLiteral("TopicSplitBar"));
        setFixedHeight(10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath clip;
        clip.addRoundedRect(rect(), 6, 6);
        // Clipping to the rounded shape first lets both parts be plain rectangles: the outer ends
        // come out round while the border between the two colours stays straight.
        painter.setClipPath(clip);
        // With a share of 0.75 and a width of 200 the word part covers 0 to 150 and the rest 150
        // to 200. A share of 0 leaves the whole bar in the definition colour.
        const double wordWidth = width() * _wordShare;
        painter.fillRect(QRectF(0, 0, wordWidth, height()), kTopicWordColor);
        painter.fillRect(QRectF(wordWidth, 0, width() - wordWidth, height()), kTopicDefinitionColor);
    }

private:
    double _wordShare;
};

// Returns a key without a parent; the caller must add it to a layout, which gives it an owner.
QWidget *legendKey(const QString &label, const QColor &colour)
{
    auto *key = new QWidget;
    key->setObjectName(QStringLiteral("TopicLegendKey:") + label);
    auto *row = flushRow(key, 6);
    auto *dot = new DecoratedBox([colour] { return BoxDecoration{.color = colour, .radii = CornerRadii::all(4.5)}; });
    dot->setFixedSize(9, 9);
    row->addWidget(dot, 0, Qt::AlignVCenter);
    row->addWidget(new KitText(label, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    return key;
}

} // namespace

// Builds the switch, the canvas and the first legend, in that order from top to bottom. The column
// layout has to exist before _rebuildLegend runs, because that method fetches it through layout().
TopicAttestationBarChart::TopicAttestationBarChart(QList<CenturyBucket> buckets, QStringList traditions, QWidget *parent)
    : QWidget(parent), _buckets(std::move(buckets)), _traditions(std::move(traditions))
{
    setObjectName(QStringLiteral("TopicAttestationBarChart"));
    auto *column = flushColumn(this, 10);
    auto *toggle = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::surfaceLight(), .borderColor = AppColors::border(),
                             .radii = CornerRadii::all(10)};
    });
    auto *segments = paddedRow(toggle, QMargins(3, 3, 3, 3), 0);
    // The tap callbacks hold a guarded pointer, so one that runs after the chart is destroyed does
    // nothing.
    QPointer<TopicAttestationBarChart> self(this);
    auto *tradition = new TopicChartSegment(QStringLiteral("Tradition"), [self] {
        if (self)
            self->setSplit(false);
    });
    auto *split = new TopicChartSegment(QStringLiteral("Word vs Definition"), [self] {
        if (self)
            self->setSplit(true);
    });
    // Has to agree with the initial false of _split, because setSplit returns early when the value
    // is unchanged and would not correct the highlight.
    tradition->setSelected(true);
    _traditionSegment = tradition;
    _splitSegment = split;
    segments->addWidget(tradition);
    segments->addWidget(split);
    column->addWidget(toggle, 0, Qt::AlignLeft);
    _canvas = new TopicChartCanvas(_buckets, _split);
    column->addWidget(_canvas);
    _rebuildLegend();
}

void TopicAttestationBarChart::setSplit(bool split)
{
    // Tapping the segment already chosen ends here, which spares a rebuild of the legend.
    if (split == _split)
        return;
    // The flag is stored before the canvas and the legend are refreshed, since both read it.
    _split = split;
    // The fields are plain QWidget pointers because the segment class is local to this source
    // file; the casts hold as long as the constructor assigns nothing but segments to them.
    static_cast<TopicChartSegment *>(_traditionSegment)->setSelected(!split);
    static_cast<TopicChartSegment *>(_splitSegment)->setSelected(split);
    _canvas->update();
    _rebuildLegend();
}

// Reads the texts back from the legend widgets, so the result follows the mode now shown: the
// traditions, or the word and definition keys.
QStringList TopicAttestationBarChart::legendLabels() const
{
    QStringList labels;
    for (const KitText *text : _legend->findChildren<KitText *>())
        labels.append(text->text());
    return labels;
}

// Creates a new legend for the current mode and hands it to the layout in place of the old one. On
// the call from the constructor there is no old legend and the pointer is null.
void TopicAttestationBarChart::_rebuildLegend()
{
    QWidget *old = _legend;
    _legend = new QWidget;
    _legend->setObjectName(QStringLiteral("TopicChartLegend"));
    auto *keys = flushWrap(_legend, 12, 6);
    if (_split) {
        keys->addWidget(legendKey(QStringLiteral("Word"), kTopicWordColor));
        keys->addWidget(legendKey(QStringLiteral("Definition"), kTopicDefinitionColor));
    } else {
        for (const QString &tradition : _traditions)
            keys->addWidget(legendKey(tradition, QColor::fromRgba(traditionColorArgb(tradition))));
    }
    replaceLayoutWidget(*static_cast<QVBoxLayout *>(layout()), old, _legend);
}

// The bucket and the router are moved into the members, so the body reads _bucket and _router and
// not the emptied parameters.
TopicCenturyBlock::TopicCenturyBlock(CenturyBucket bucket, QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _bucket(std::move(bucket)), _router(std::move(router))
{
    setObjectName(QStringLiteral("TopicCenturyBlock:") + QString::number(_bucket.century));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 6);
    auto *box = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::background(), .borderColor = AppColors::border(), .radii = CornerRadii::all(8)};
    });
    outer->addWidget(box);
    auto *column = flushColumn(box, 0);
    QPointer<TopicCenturyBlock> self(this);
    auto *header = new InkRow([self] {
        if (self)
            self->setExpanded(!self->isExpanded());
    });
    _header = header;
    auto *row = paddedRow(header, QMargins(10, 8, 8, 8), 8);
    const QColor colour = QColor::fromRgba(_bucket.color);
    auto *dot = new DecoratedBox([colour] { return BoxDecoration{.color = colour, .radii = CornerRadii::all(4)}; });
    dot->setFixedSize(8, 8);
    row->addWidget(dot, 0, Qt::AlignVCenter);
    row->addWidget(new KitText(centuryLabel(_bucket.century) + QStringLiteral(" century"),
                               {.font = kitFont(12.5, 700), .wrap = false}),
                   1);
    row->addWidget(new KitText(QString::number(_bucket.letters.size()),
                               {.font = kitFont(11.5, 700), .colour = &AppColors::textMuted, .wrap = false}));
    auto *chevron = new KitIcon(QStringLiteral("expand_more"), 18, &AppColors::textMuted);
    chevron->setObjectName(QStringLiteral("TopicCenturyChevron"));
    row->addWidget(chevron);
    column->addWidget(header);
    // The rows are all created here, even though the block starts collapsed, so expanding it later
    // is just a change of visibility.
    _rowsBox = new QWidget;
    auto *rows = paddedColumn(_rowsBox, QMargins(8, 0, 8, 8), 2);
    for (const TopicLetterSummary &letter : _bucket.letters) {
        // Each row keeps its own copy of the letter's id and a guarded router pointer; a tap after
        // the router is gone is ignored.
        auto *letterRow = new InkRow([router = _router, id = letter.id] {
            if (router)
                router->push(topicLetterLocation(id));
        });
        letterRow->setObjectName(QStringLiteral("TopicCenturyLetter:") + letter.id);
        auto *line = paddedRow(letterRow, QMargins(4, 4, 4, 4), 0);
        // A letter without a year gets an empty text, and the fixed width below still reserves its
        // 50 px, so the authors line up in all rows.
        auto *year = new KitText(letter.formattedYear().value_or(QString()),
                                 {.font = kitFont(11, 600), .colour = &AppColors::textMuted, .wrap = false});
        year->setFixedWidth(50);
        line->addWidget(year, 0, Qt::AlignTop);
        line->addWidget(new KitText(letter.author + QStringLiteral(" \u2014 ") + letter.shortTitle.value_or(letter.title),
                                    {.font = kitFont(12), .colour = &AppColors::textSecondary, .maxLines = 2,
                                     .lineHeight = 1.35}),
                        1);
        rows->addWidget(letterRow);
        _rows.append(letterRow);
    }
    column->addWidget(_rowsBox);
    // Hidden explicitly to match the initial _expanded, as a child not hidden itself would appear
    // together with the block.
    _rowsBox->setVisible(false);
}

// Keeps the flag, the rows and the arrow in step. The arrow is looked up by the object name set in
// the constructor, so the two strings must stay the same.
void TopicCenturyBlock::setExpanded(bool expanded)
{
    _expanded = expanded;
    _rowsBox->setVisible(expanded);
    _header->findChild<KitIcon *>(QStringLiteral("TopicCenturyChevron"))
        ->setName(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

TopicWordDefinitionSplit::TopicWordDefinitionSplit(int word, int definition, QWidget *parent)
    : QWidget(parent), _word(word), _definition(definition)
{
    setObjectName(QStringLiteral("TopicWordDefinitionSplit"));
    auto *column = flushColumn(this, 8);
    column->addWidget(new KitText(QStringLiteral("WORD vs DEFINITION"),
                                  {.font = kitFont(10, 800, 0.6), .colour = &AppColors::textMuted, .wrap = false}));
    column->addWidget(new TopicSplitBar(wordShare()));
    auto *legend = new QHBoxLayout;
    legend->setSpacing(16);
    // The order matters: the word label comes first and the definition label second, each paired
    // with its colour by index.
    const QStringList labels = legendLabels();
    legend->addWidget(legendKey(labels[0], kTopicWordColor));
    legend->addWidget(legendKey(labels[1], kTopicDefinitionColor));
    legend->addStretch(1);
    column->addLayout(legend);
}

// Gives a value from 0 to 1 for counts that are not negative: 3 words and 1 definition make 0.75.
// Two zero counts return 0 and avoid a division by zero.
double TopicWordDefinitionSplit::wordShare() const
{
    const int total = _word + _definition;
    return total == 0 ? 0.0 : double(_word) / total;
}

QStringList TopicWordDefinitionSplit::legendLabels() const
{
    return {QStringLiteral("Word \u00b7 %1").arg(_word), QStringLiteral("Definition \u00b7 %1").arg(_definition)};
}

} // namespace lectorio
