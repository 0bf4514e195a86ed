/*
 * Builds the interpretive views of a passage: its text tinted by sense, a legend, a radar of the
 * senses and bars per tradition. The weight's highlights are turned into text runs whose tint
 * depends on each sense's percent, and the same percents feed the legend.
 * InterpretiveHighlightStack ties the passage and legend together: it either shows a finished card
 * at once or, while streaming, takes partial weights through setPartial and adds the passage and
 * new legend rows as they become ready. Colours for a sense come from one lookup by key, so text
 * and legend agree.
 */
#include "features/study_detail/presentation/widgets/interpretive/interpretive_views.h"

#include "features/analysis/application/analysis_aggregation.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "features/study_detail/application/interpretive_weight_parts.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "models/analysis/rw_highlight_ranges.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lectorio {
namespace {

constexpr int kInterpretiveCardPadding = 16;

// Collects the percents in the order of the senses, in the form setPartial needs for its
// completeness check.
QList<int> interpretiveOwnShares(const InterpretiveWeight &weight)
{
    QList<int> shares;
    for (const SenseWeight &sense : weight.senses)
        shares.append(sense.percent);
    return shares;
}

// The radar's axes: up, right, down, left.
constexpr std::array<double, 4> kRadarAngles{-std::numbers::pi / 2, 0, std::numbers::pi / 2, std::numbers::pi};

// Lays the label out as a small document so that it can wrap, measures it, and lets
// sensesRadarLabelTopLeft place the measured box. The percent line is added only with data, so a
// label without it is shorter and is placed by that smaller height.
void drawRadarLabel(QPainter &painter, const QSizeF &canvas, const QPointF &anchor, int axis, const SenseRow &row,
                    bool hasData)
{
    QTextDocument document;
    // Without a margin the document's size is the size of the text alone, so the label is placed
    // against its real edges.
    document.setDocumentMargin(0);
    QTextOption option(Qt::AlignHCenter);
    option.setTextDirection(Qt::LeftToRight);
    document.setDefaultTextOption(option);
    QString html = QStringLiteral("<div style='font-weight:700;color:%1;font-size:12px'>%2</div>")
                       .arg(AppColors::textSecondary().name(), sensesRadarAxisLabel(row.label).toHtmlEscaped());
    if (hasData)
        html += QStringLiteral("<div style='color:%1;font-size:11px'>%2%</div>").arg(AppColors::textMuted().name()).arg(row.percent);
    document.setDefaultFont(kitFont(12));
    document.setHtml(html);
    document.setTextWidth(110);
    // The text is first wrapped at 110 px, then the document is narrowed to what it really uses. A
    // label 64 px wide gets a 64 px box; left at 110, its centred text would stand 23 px away from
    // the edge used for placing.
    const double w = std::min(110.0, document.idealWidth());
    document.setTextWidth(w);
    const double h = document.size().height();
    const QPointF topLeft = sensesRadarLabelTopLeft(anchor, axis, QSizeF(w, h), canvas);
    painter.save();
    // The document draws from its own origin, so the painter is moved to the label's corner, and
    // the saved state is restored for the next label.
    painter.translate(topLeft);
    document.drawContents(&painter);
    painter.restore();
}

} // namespace

quint32 interpretiveSenseRgba(const QString &key)
{
    // A key missing from the table takes the primary colour, so text and legend still have a tint
    // for an unknown sense.
    return interpretiveSenseTableColor(key).value_or(AppColors::primary().rgba());
}

QColor interpretiveSenseTint(const QString &key) { return QColor::fromRgba(interpretiveSenseRgba(key)); }

// The decoration is handed over as a function, so the colours are read when it is called and not
// fixed here. Content goes into the column, which already holds the padding.
InterpretivePlainCard::InterpretivePlainCard(QWidget *parent)
    : DecoratedBox([] {
          BoxDecoration decoration;
          decoration.color = plainCardColor();
          decoration.borderColor = AppColors::border();
          decoration.radii = CornerRadii::all(16);
          return decoration;
      }, parent),
      _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(kInterpretiveCardPadding, kInterpretiveCardPadding, kInterpretiveCardPadding,
                                kInterpretiveCardPadding);
    _column->setSpacing(10);
}

KitText *makeInterpretiveSectionLabel(const QString &text, QWidget *parent) { return makeDiagramSectionLabel(text, parent); }

// Cuts the text into runs that, joined together, give the whole text again. For "In the beginning"
// with a highlight over 7 to 16, the result is a plain "In the " and a tinted "beginning". Text
// without a match becomes one plain run, and empty text gives none.
QList<AnalysisTextRun> interpretiveHighlightRuns(const QString &text, const InterpretiveWeight &weight,
                                                 const QList<SensePercent> &percents)
{
    QList<ReferenceHighlight> highlights;
    for (const PassageHighlight &highlight : weight.highlights)
        highlights.append({highlight.text, highlight.sense});
    QList<AnalysisTextRun> runs;
    int cursor = 0;
    // The walk relies on ranges that come in text order and do not overlap, which is why overlaps
    // are asked to be skipped. The cursor marks the end of what has been emitted.
    for (const RwHighlightRange &range : rwHighlightRanges(text, highlights, RwOverlap::skip)) {
        if (range.start > cursor)
            runs.append({text.mid(cursor, range.start - cursor), std::nullopt, -1});
        // A sense at 0 percent, or absent from the percents, still has its words marked, but at
        // 0.08 instead of 0.32 strength, and the run carries the faint flag.
        const bool faint = interpretivePercentOf(percents, range.dim).value_or(0) == 0;
        runs.append({text.mid(range.start, range.end - range.start),
                     textHighlightColor(interpretiveSenseTint(range.dim), faint ? 0.08 : 0.32), -1, faint});
        cursor = range.end;
    }
    if (cursor < text.size())
        runs.append({text.mid(cursor), std::nullopt, -1});
    return runs;
}

InterpretiveLegendDot::InterpretiveLegendDot(const SenseWeight &sense, int percent, QWidget *parent)
    : QWidget(parent), _sense(sense), _percent(percent)
{
    // The object name holds the sense key, and dotOf finds the row by it, so the prefix has to
    // stay the same in both places.
    setObjectName(QStringLiteral("sense-") + sense.key);
    // The left margin of 20 keeps the text clear of the 12 px square painted in paintEvent, with 8
    // px between them.
    auto *column = paddedColumn(this, QMargins(20, 0, 0, 0), 2);
    // The colour functions below capture this value and not the widget, so they hold no pointer to
    // it.
    const bool faint = isFaint();
    column->addWidget(new KitText(line(), {.font = kitFont(13, 700), .colour = [faint] {
                                               return faint ? AppColors::textMuted() : AppColors::text();
                                           }}, this));
    if (!sense.note.trimmed().isEmpty())
        column->addWidget(new KitText(sense.note.trimmed(), {.font = kitFont(12), .colour = [faint] {
                                                                 return faint ? AppColors::textMuted() : AppColors::textSecondary();
                                                             }}, this));
}

QString InterpretiveLegendDot::line() const
{
    return _sense.label + QStringLiteral(" \u00B7 ") + QString::number(_percent) + QLatin1Char('%');
}

void InterpretiveLegendDot::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(interpretiveSenseTint(_sense.key), isFaint() ? 0.18 : 0.85));
    painter.drawRoundedRect(QRectF(0, 4, 12, 12), 3, 3);
}

InterpretiveLegendInset::InterpretiveLegendInset(QList<SenseWeight> senses, QList<SensePercent> percents, bool animated,
                                                 QWidget *parent)
    : DecoratedBox([] { return frostedInsetDecoration(); }, parent), _animated(animated), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("InterpretiveLegendInset"));
    _column->setContentsMargins(12, 10, 12, 10);
    _column->setSpacing(8);
    // This call comes last because setSenses needs the column and the animated flag to be set.
    setSenses(senses, percents);
}

// Only adds rows: a key already in _keys is skipped, whether it came in an earlier call or twice
// in one list. Streaming can therefore pass the full list each time without doubling rows or
// playing their reveal again.
void InterpretiveLegendInset::setSenses(const QList<SenseWeight> &senses, const QList<SensePercent> &percents)
{
    for (const SenseWeight &sense : senses) {
        if (_keys.contains(sense.key))
            continue;
        _keys.append(sense.key);
        // The given percents take precedence, and the sense's own percent is the fallback for a
        // key they lack.
        auto *dot = new InterpretiveLegendDot(sense, interpretivePercentOf(percents, sense.key).value_or(sense.percent));
        if (_animated)
            _column->addWidget(new AnalysisReveal(dot, std::chrono::milliseconds(0), true, this));
        else
            _column->addWidget(dot);
    }
}

InterpretiveLegendDot *InterpretiveLegendInset::dotOf(const QString &key) const
{
    // The search goes through all levels, so it also finds rows wrapped in a reveal. It returns
    // null for a sense that has no row.
    return findChild<InterpretiveLegendDot *>(QStringLiteral("sense-") + key);
}

InterpretiveHighlightCard::InterpretiveHighlightCard(const QString &text, const InterpretiveWeight &weight,
                                                     const QList<SensePercent> &percents, bool card, bool legend,
                                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InterpretiveHighlightCard"));
    auto *outer = flushColumn(this);
    // The content is added through column, which points either to the inner card's layout or to
    // the outer one. Both use a spacing of 10, so the parts stand equally far apart with or
    // without the card.
    QVBoxLayout *column = outer;
    if (card) {
        auto *plain = new InterpretivePlainCard(this);
        outer->addWidget(plain);
        column = plain->column();
    } else {
        outer->setSpacing(10);
    }
    // The children need the widget that really owns the chosen layout as their parent: the inner
    // card when there is one, otherwise this widget.
    QWidget *host = column->parentWidget() ? column->parentWidget() : this;
    column->addWidget(makeInterpretiveSectionLabel(QStringLiteral("Interpretive highlights"), host));
    _passage = new AnalysisSpanText(interpretiveHighlightRuns(text, weight, percents),
                                    {.font = kitFont(17), .lineHeight = 1.65}, host);
    column->addWidget(_passage);
    if (!legend)
        return;
    QList<SenseWeight> named;
    // The legend explains only colours that occur in the highlights. A sense that no highlight
    // names is left out even if it has a percent, and the order follows the weight's senses.
    for (const SenseWeight &sense : weight.senses)
        if (std::any_of(weight.highlights.begin(), weight.highlights.end(),
                        [&sense](const PassageHighlight &highlight) { return highlight.sense == sense.key; }))
            named.append(sense);
    if (named.isEmpty())
        return;
    _legend = new InterpretiveLegendInset(named, percents, false, host);
    column->addWidget(_legend);
}

// The anchor is the point just outside the radar, and the text is set on its far side: above for
// 0, right for 1, below for 2 and left for the rest. With an anchor at x 270, a text 50 wide and a
// canvas 300 wide, the right label moves in from 270 to 250.
QPointF sensesRadarLabelTopLeft(const QPointF &anchor, int axis, const QSizeF &text, const QSizeF &canvas)
{
    QPointF topLeft;
    switch (axis) {
    case 0: topLeft = {anchor.x() - text.width() / 2, anchor.y() - text.height()}; break;
    case 1: topLeft = {anchor.x(), anchor.y() - text.height() / 2}; break;
    case 2: topLeft = {anchor.x() - text.width() / 2, anchor.y()}; break;
    default: topLeft = {anchor.x() - text.width(), anchor.y() - text.height() / 2}; break;
    }
    // A narrow card leaves a side label less room than its word: it moves in rather than being cut.
    return {std::clamp(topLeft.x(), 0.0, std::max(0.0, canvas.width() - text.width())),
            std::clamp(topLeft.y(), 0.0, std::max(0.0, canvas.height() - text.height()))};
}

QString sensesRadarAxisLabel(const QString &label)
{
    // Only the part before the first " / " is kept, so "A / B" becomes "A". A slash without spaces
    // on both sides does not cut.
    const qsizetype cut = label.indexOf(QStringLiteral(" / "));
    return cut < 0 ? label : label.left(cut);
}

void paintSensesRadar(QPainter &painter, const QSizeF &size, const QList<SenseRow> &rows, bool hasData)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    // The 44 px keep room for the labels around the rings. A canvas of 300 by 220 gives 110 - 44 =
    // 66; when the shorter side is 88 or less, nothing is drawn, labels included.
    const double radius = std::min(size.width(), size.height()) / 2 - 44;
    if (radius <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = AppColors::primary();
    painter.setPen(QPen(withAlpha(primary, 0.18), 1));
    painter.setBrush(Qt::NoBrush);
    for (const double f : {0.25, 0.5, 0.75, 1.0})
        painter.drawEllipse(centre, radius * f, radius * f);
    // All four axes are drawn whatever the number of rows, so the grid looks the same before data
    // arrives. Widget y grows downwards, which is why the angle of minus a quarter turn points up.
    for (const double angle : kRadarAngles)
        painter.drawLine(centre, centre + radius * QPointF(std::cos(angle), std::sin(angle)));
    // There are four angles, so later rows are ignored; the limit also keeps the index inside the
    // angle array.
    const qsizetype shown = std::min<qsizetype>(4, rows.size());
    if (hasData && shown > 0) {
        QPolygonF polygon;
        for (qsizetype k = 0; k < shown; ++k) {
            // The percent becomes a share of the radius, held between the centre and the outer
            // ring. At a radius of 66, a row of 40 percent lies 26.4 px out, and a value over 100
            // stays on the ring at 66.
            const double f = std::clamp(rows[k].percent / 100.0, 0.0, 1.0);
            polygon << centre + radius * f * QPointF(std::cos(kRadarAngles[k]), std::sin(kRadarAngles[k]));
        }
        painter.setBrush(withAlpha(primary, 0.22));
        painter.setPen(QPen(primary, 2));
        painter.drawPolygon(polygon);
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary);
        for (const QPointF &vertex : polygon)
            painter.drawEllipse(vertex, 3, 3);
    }
    // Labels are drawn without data too, and last, so they lie over the shape. Their anchors are 8
    // px beyond the outer ring.
    for (qsizetype k = 0; k < shown; ++k)
        drawRadarLabel(painter, size, centre + (radius + 8) * QPointF(std::cos(kRadarAngles[k]), std::sin(kRadarAngles[k])),
                       int(k), rows[k], hasData);
}

InterpretiveSensesRadar::InterpretiveSensesRadar(QList<SenseRow> rows, bool hasData, QWidget *parent)
    : QWidget(parent), _rows(std::move(rows)), _hasData(hasData)
{
    setObjectName(QStringLiteral("InterpretiveSensesRadar"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool InterpretiveSensesRadar::sameRows(const QList<SenseRow> &a, const QList<SenseRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].percent != b[i].percent)
            return false;
    return true;
}

void InterpretiveSensesRadar::setRows(QList<SenseRow> rows, bool hasData)
{
    // The comparison has to happen before the move, while _rows still holds the old values. A
    // repaint is requested only when it finds a difference, so repeated equal updates cost no
    // painting.
    const bool changed = hasData != _hasData || !sameRows(_rows, rows);
    _rows = std::move(rows);
    _hasData = hasData;
    if (changed)
        update();
}

void InterpretiveSensesRadar::paintEvent(QPaintEvent *)
{
    ++_paints;
    // A plain painter is enough because paintSensesRadar turns on antialiasing itself.
    QPainter painter(this);
    paintSensesRadar(painter, size(), _rows, _hasData);
}

InterpretiveSensesRadarCard::InterpretiveSensesRadarCard(QList<SenseRow> rows, bool hasData, QWidget *parent)
    : InterpretivePlainCard(parent), _radar(new InterpretiveSensesRadar(std::move(rows), hasData, this))
{
    setObjectName(QStringLiteral("InterpretiveSensesRadarCard"));
    column()->addWidget(makeInterpretiveSectionLabel(QStringLiteral("Senses profile"), this));
    column()->addWidget(_radar);
    column()->addWidget(new KitText(QStringLiteral("How the passage\u2019s meaning distributes across its senses at a glance."),
                                    {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }}, this));
}

InterpretiveTraditionBar::InterpretiveTraditionBar(QString name, int percent, bool highlighted, QWidget *parent)
    : QWidget(parent), _name(std::move(name)), _percent(percent), _highlighted(highlighted)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The fixed 32 px hold the 18 px label line, a gap of 4 and the 8 px track, with 2 px left
    // below. The offsets in paintEvent depend on this height.
    setFixedHeight(sizeHint().height());
}

QSize InterpretiveTraditionBar::sizeHint() const { return {200, 32}; }

void InterpretiveTraditionBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    painter.setFont(kitFont(13, _highlighted ? 800 : 500));
    painter.setPen(_highlighted ? primary : AppColors::textSecondary());
    const QRectF label(0, 0, width(), 18);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, _name);
    painter.setFont(kitFont(13, 700));
    painter.setPen(_highlighted ? primary : AppColors::textSecondary());
    painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(_percent) + QLatin1Char('%'));
    const QRectF track(0, 22, width(), 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(primary, 0.16));
    painter.drawRoundedRect(track, 4, 4);
    // The fill stays within the track even for a percent outside 0 to 100. At zero no fill is
    // painted, so just the pale track shows; at 25 percent, a 200 px track gets 50 px of fill.
    const double fraction = std::clamp(_percent / 100.0, 0.0, 1.0);
    if (fraction > 0) {
        painter.setBrush(_highlighted ? primary : withAlpha(primary, 0.55));
        painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * fraction, track.height())), 4, 4);
    }
}

InterpretiveTraditionCard::InterpretiveTraditionCard(const InterpretiveWeight &weight, QWidget *parent)
    : InterpretivePlainCard(parent)
{
    setObjectName(QStringLiteral("InterpretiveTraditionCard"));
    // All bars measure this one sense, the first in the weight. With no senses, value(0) gives a
    // default one instead of reading past the end.
    const SenseWeight first = weight.senses.value(0);
    column()->addWidget(makeInterpretiveSectionLabel(QStringLiteral("Tradition emphasis"), this));
    column()->addWidget(new KitText(QStringLiteral("How strongly each tradition reads this as \u201C") + first.label +
                                        QStringLiteral("\u201D. The graphs above follow the Reformation reading."),
                                    {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }}, this));
    for (const QString &key : weight.traditionKeys()) {
        // The key itself is the starting name, so a tradition without a known label is still
        // listed under its key.
        QString name = key;
        for (const TraditionLabel &known : traditionLabels())
            if (key == QLatin1String(known.key))
                name = QString::fromUtf8(known.label);
        // A tradition with no entry for the first sense keeps 0 and still gets a bar. If entries
        // repeat, the last match counts, since the loops do not stop early.
        int percent = 0;
        for (const TraditionWeights &tradition : weight.traditions)
            if (tradition.tradition == key)
                for (const SensePercent &entry : tradition.percents)
                    if (entry.sense == first.key)
                        percent = entry.percent;
        column()->addWidget(new InterpretiveTraditionBar(name, percent, key == kInterpretiveTradition, this));
    }
}

QList<InterpretiveTraditionBar *> InterpretiveTraditionCard::bars() const
{
    return findChildren<InterpretiveTraditionBar *>();
}

QWidget *makeInterpretiveSenseGraphs(const QList<SenseRow> &rows, const std::optional<InterpretiveWeight> &weight,
                                     QWidget *parent)
{
    auto *graphs = new QWidget(parent);
    graphs->setObjectName(QStringLiteral("InterpretiveSenseGraphs"));
    auto *column = flushColumn(graphs, 12);
    // The radar card is always made and shows just its grid and labels while there is no weight.
    // The tradition card needs a weight that names at least one tradition.
    column->addWidget(new InterpretiveSensesRadarCard(rows, weight.has_value(), graphs));
    if (weight && !weight->traditionKeys().isEmpty())
        column->addWidget(new InterpretiveTraditionCard(*weight, graphs));
    return graphs;
}

// Takes over extra and below. Extra is shown only under a finished card with highlights and is
// deleted in the other cases, so the caller must not use it afterwards; below is added in every
// mode.
InterpretiveHighlightStack::InterpretiveHighlightStack(QString text, QWidget *extra, const InterpretiveWeight &weight,
                                                       bool streaming, QWidget *below, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _streaming(streaming), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("InterpretiveHighlightStack"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    if (streaming) {
        // Streamed parts get a column of their own, so whatever arrives later still lands above
        // below. It must exist before setPartial is called, which inserts into it.
        _streamColumn = new QVBoxLayout;
        _streamColumn->setSpacing(12);
        _column->addLayout(_streamColumn);
        setPartial(weight);
        delete extra;
    } else if (!weight.highlights.isEmpty()) {
        _card = new InterpretiveHighlightCard(_text, weight, interpretiveSensePercents(weight), true, true, this);
        _column->addWidget(_card);
        if (extra)
            _column->addWidget(extra);
    } else {
        delete extra;
    }
    if (below)
        _column->addWidget(below);
}

// Can be called again and again with a growing weight. The passage and the legend are handled
// separately, so the legend may appear while the passage is still waiting. A stack that is not
// streaming ignores the call.
void InterpretiveHighlightStack::setPartial(const InterpretiveWeight &weight)
{
    if (!_streaming)
        return;
    // Highlights can be placed only in a text, so they wait for one; a weight without highlights
    // does not.
    const bool textReady = weight.highlights.isEmpty() || !_text.isEmpty();
    if (analysisAggregationComplete(interpretiveOwnShares(weight), !weight.highlights.isEmpty()) && textReady) {
        // This card is built without a legend because the stack keeps its own, which grows row by
        // row. It has no parent yet: it either goes into the reveal or serves as a source of new
        // runs.
        auto *card = new InterpretiveHighlightCard(_text, weight, interpretiveSensePercents(weight), true, false);
        if (!_cardReveal) {
            _cardReveal = new AnalysisReveal(card, std::chrono::milliseconds(0), true, this);
            _cardReveal->setObjectName(QStringLiteral("streaming-passage"));
            // Position 0 puts the passage on top even when the legend was added by an earlier
            // partial.
            _streamColumn->insertWidget(0, _cardReveal);
            _card = card;
        } else {
            // The revealed card keeps its place; its passage takes the new tints.
            _card->passage()->setRuns(card->passage()->runs());
            // The new card was never placed in a layout or given a parent, so it has to be deleted
            // here once its runs are copied.
            delete card;
        }
    }
    if (weight.senses.isEmpty())
        return;
    // The legend is created with the first senses and then kept, so later partials only add rows
    // and the rows already shown stay where they are.
    if (!_legend) {
        _legend = new InterpretiveLegendInset(weight.senses, interpretiveSensePercents(weight), true, this);
        _streamColumn->addWidget(_legend);
    } else {
        _legend->setSenses(weight.senses, interpretiveSensePercents(weight));
    }
}

} // namespace lectorio
