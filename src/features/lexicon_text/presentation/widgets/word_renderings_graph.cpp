/*
 * Draws a word's renderings as a donut with a bar row for each wedge, and handles the taps on
 * those rows. The graph holds the armed key, the highlighted label and whether the tail is open; a
 * tap changes these and calls _rebuildRows, which passes the highlight to the donut and replaces
 * the rows. A row keeps the look it was built with, so a new state reaches it only through a
 * rebuild. An armed row's next tap runs its opener, which is either the host's action or a push of
 * the Lexicon page.
 */
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"

#include "shared/navigation/app_router_transitions.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/open_hint_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>
#include <numeric>

namespace lectorio {
namespace {

constexpr int kGraphRowInset = 6;
constexpr int kGraphRowGap = 2;
constexpr int kGraphDotSide = 8;
constexpr int kGraphLabelColumn = 130;
constexpr int kGraphBarHeight = 8;
constexpr int kGraphTailIndent = 14;
constexpr int kGraphTailUnfoldMs = 220;
constexpr double kGraphRowDimmed = 0.55;
constexpr double kGraphDotDimmed = 0.40;

QString graphLexiconLocation(const QString &strong) { return QStringLiteral("/lexicon/") + strong; }

int renderingsTotalOf(const QList<WordRenderingStat> &renderings)
{
    return std::accumulate(renderings.cbegin(), renderings.cend(), 0,
                           [](int sum, const WordRenderingStat &stat) { return sum + stat.count; });
}

// Where the counted occurrences of an original word stand: its testament's tagged text.
std::optional<QString> countedInSuffix(const WordStudyResult &result)
{
    // A suffix needs both a positive count and a Strong's number. The first letter decides: a
    // number such as G3056 gives the Greek text, one with H the Hebrew text, and any other start,
    // lower case included, gives none.
    if (result.occurrenceCount <= 0 || !result.strong)
        return std::nullopt;
    if (result.strong->startsWith(QLatin1Char('G')))
        return QStringLiteral("in the Greek NT");
    if (result.strong->startsWith(QLatin1Char('H')))
        return QStringLiteral("in the Hebrew OT");
    return std::nullopt;
}

QColor graphDimmedBy(QColor colour, bool dimmed, double opacity)
{
    // The opacity multiplies the alpha the colour already has, so a translucent colour stays in
    // proportion: 0.8 dimmed by 0.55 becomes 0.44.
    if (dimmed)
        colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

} // namespace

void paintWordRenderingsCard(QPainter &painter, const QRectF &rect)
{
    // The graph's paintEvent passes a plain QPainter, so smoothing has to be switched on here for
    // the rounded corners.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(plainCardColor());
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// Donut.

RenderingsDonut::RenderingsDonut(QList<RenderingWedge> wedges, int total, QString headword,
                                 std::optional<QString> strong, std::optional<QString> suffix, QWidget *parent)
    : QWidget(parent), _wedges(std::move(wedges)), _total(total), _headword(std::move(headword)),
      _strong(std::move(strong)), _suffix(std::move(suffix))
{
    // Only the height is fixed. The widget may grow wider than the donut, and paintEvent centres
    // the drawing in the extra width.
    setFixedHeight(kSide);
    setMinimumWidth(kSide);
}

void RenderingsDonut::setHighlighted(const std::optional<QString> &rendering)
{
    // Each rebuild of the rows calls this, also when just the armed row or the tail changed, so an
    // equal value returns without a repaint.
    if (_highlighted == rendering)
        return;
    _highlighted = rendering;
    update();
}

QString RenderingsDonut::occurrencesText() const
{
    QString text = _total == 1 ? QStringLiteral("occurrence") : QStringLiteral("occurrences");
    if (_suffix && !_suffix->isEmpty())
        text += QLatin1Char(' ') + *_suffix;
    return text;
}

double RenderingsDonut::strokeOf(int wedge) const
{
    // The wedge's label is lowered here but the highlighted text is not, so callers must pass it
    // in lower case. A text that matches no wedge would leave all of them dimmed and none widened.
    return _highlighted && _wedges.at(wedge).label.toLower() == *_highlighted ? kHighlightStroke : kStroke;
}

double RenderingsDonut::opacityOf(int wedge) const
{
    return _highlighted && _wedges.at(wedge).label.toLower() != *_highlighted ? kDimmedOpacity : 1.0;
}

void RenderingsDonut::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The square sits at the top and in the middle of the width: in a widget 300 wide it starts at
    // x = 60.
    const QRectF area((width() - kSide) / 2.0, 0, kSide, kSide);
    if (!_wedges.isEmpty()) {
        // A stroke is centred on its circle, so the widest one, 30, reaches 15 beyond it. Taking
        // 30 off the side of 180 gives a circle of 150, whose highlighted ring just touches the
        // edge of the square.
        const double side = std::min(area.width(), area.height()) - 30;
        const QRectF circle(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        // Angles here grow clockwise from the top. Negating them for Qt turns this start of -90
        // degrees into 90, or 1440 sixteenths, which is twelve o'clock, and makes a positive sweep
        // run clockwise.
        double start = -std::numbers::pi / 2;
        for (int i = 0; i < _wedges.size(); ++i) {
            const double sweep = renderingWedgeSweep(_wedges.at(i).fraction, int(_wedges.size()));
            QColor colour = QColor::fromRgba(_wedges.at(i).colour);
            colour.setAlphaF(opacityOf(i));
            QPen pen(colour, strokeOf(i));
            // Flat ends stop exactly at the wedge's angles; round or square caps would reach half
            // a stroke further and cover the gap to the next wedge.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            // Qt's angles run counter-clockwise in sixteenths of a degree.
            painter.drawArc(circle, int(std::lround(-start * 180 / std::numbers::pi * 16)),
                            int(std::lround(-sweep * 180 / std::numbers::pi * 16)));
            start += sweep + kRenderingWedgeGap;
        }
    }
    // The centre: headword, Strong's number, total and "occurrences".
    struct Line {
        QString text;
        QFont font;
        QColor colour;
        double gapAbove;
    };
    QList<Line> lines;
    if (!_headword.isEmpty())
        lines.append({_headword, kitFont(22, 700), AppColors::text(), 0});
    // The gap depends on whether a line stands above, so whichever line comes first starts without
    // one. A missing headword therefore doesn't push the block off centre.
    if (_strong && !_strong->isEmpty())
        lines.append({*_strong, kitFont(11, 600, 0.4), AppColors::textMuted(), lines.isEmpty() ? 0.0 : 2.0});
    lines.append({QString::number(_total), kitFont(13, 700), AppColors::textSecondary(), lines.isEmpty() ? 0.0 : 4.0});
    // This is the hole left by a highlighted ring: 180 - 30 - 30 = 120. Using the wide stroke even
    // when nothing is highlighted keeps the text from being cut differently after a tap.
    const double inner = kSide - 30 - kHighlightStroke;
    // A suffix that would be cut short goes under the word "occurrences".
    const QFont small = kitFont(10);
    // The cut removes the suffix and the space before it: "occurrences in the Greek NT" has 27
    // characters and its suffix 15, so the first 27 - 15 - 1 = 11 remain, the word "occurrences".
    if (const QString text = occurrencesText(); _suffix && QFontMetricsF(small).horizontalAdvance(text) > inner) {
        lines.append({text.left(text.size() - _suffix->size() - 1), small, AppColors::textMuted(), 0});
        lines.append({*_suffix, small, AppColors::textMuted(), 0});
    } else {
        lines.append({text, small, AppColors::textMuted(), 0});
    }
    // The first pass adds up gaps and line heights so that the second can start half that height
    // above the centre. Both passes must count the same parts, or the block drifts from the
    // middle.
    double height = 0;
    for (const Line &line : lines)
        height += line.gapAbove + QFontMetricsF(line.font).height();
    double y = area.center().y() - height / 2;
    for (const Line &line : lines) {
        y += line.gapAbove;
        const QFontMetricsF metrics(line.font);
        painter.setFont(line.font);
        painter.setPen(line.colour);
        const QString shown = metrics.elidedText(line.text, Qt::ElideRight, inner);
        painter.drawText(QRectF(area.center().x() - inner / 2, y, inner, metrics.height()), Qt::AlignCenter, shown);
        y += metrics.height();
    }
}

// Bar row.

RenderingBarRow::RenderingBarRow(RenderingWedge wedge, int total, QString headword, QString transliteration,
                                 Look look, std::function<void(RenderingBarRow *)> onTap,
                                 std::function<void(QWidget *)> opener, QWidget *parent)
    : TapSurface(onTap ? std::function<void()>([this, onTap] { onTap(this); }) : std::function<void()>(), parent),
      _wedge(std::move(wedge)), _total(total), _headword(std::move(headword)),
      _transliteration(std::move(transliteration)), _look(std::move(look))
{
    setObjectName(QStringLiteral("RenderingBarRow"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // sizeHint reads the look and the headword, which the initialiser list has already set. The
    // height is taken once, which suffices because neither changes during the row's life.
    setFixedHeight(sizeHint().height());
    if (opener)
        setToolTip(QStringLiteral("Open ") + _look.where);
    // The chip appears on an armed row that can be opened, and runs the opener directly without
    // passing through the graph's tap rules. Its label depends on the exact text of where, which
    // has to match what _openWhere returns.
    if (_look.armed && opener) {
        const QString label = _look.where == QStringLiteral("the Lexicon")
                                  ? QStringLiteral("Open ") + _wedge.label + QStringLiteral(" in the Lexicon")
                                  : QStringLiteral("Show the verses for ") + _wedge.label;
        _chip = new OpenHintChip(label, [this, opener] { opener(this); }, this);
        _chip->setObjectName(QStringLiteral("RenderingOpenChip"));
    }
}

QSize RenderingBarRow::sizeHint() const
{
    // This asks whether expanded holds a value, not whether that value is true. The others row
    // thus has a single line both folded and unfolded, as paintEvent also assumes.
    const bool twoLines = !_look.expanded && !_headword.isEmpty();
    const double text = QFontMetricsF(kitFont(12)).height() + (twoLines ? QFontMetricsF(kitFont(11)).height() * 1.2 : 0);
    // The text height is rounded up before the inset is added on both sides: 30.4 becomes 31 + 12
    // = 43.
    return {kGraphLabelColumn + 120, int(std::ceil(text)) + 2 * kGraphRowInset};
}

QRectF RenderingBarRow::_barRect() const
{
    const QFontMetricsF count(kitFont(12, 600));
    const double countWidth = count.horizontalAdvance(QString::number(_wedge.count));
    // The bar takes what the other columns leave. In a row 400 wide with a count 20 wide, it ends
    // at 400 - 6 - 20 - 8 = 366 and starts at 6 + 8 + 8 + 130 = 152. A chip 80 wide moves the end
    // to 278.
    double right = width() - kGraphRowInset - countWidth - 8;
    if (_chip)
        right -= _chip->sizeHint().width() + 8;
    const double left = kGraphRowInset + kGraphDotSide + 8 + kGraphLabelColumn;
    // In a very narrow row the columns would overlap, so the width is held at zero instead of
    // turning negative.
    return {left, (height() - kGraphBarHeight) / 2.0, std::max(0.0, right - left), double(kGraphBarHeight)};
}

void RenderingBarRow::resizeEvent(QResizeEvent *)
{
    if (!_chip)
        return;
    // The chip fills the room that _barRect set aside for it, so both must use the same size hint
    // and gap of 8. With the bar ending at 278, the chip runs from 286 to 366, which leaves 8
    // before the count.
    const QSize chip = _chip->sizeHint();
    const QRectF bar = _barRect();
    _chip->setGeometry(int(bar.right() + 8), (height() - chip.height()) / 2, chip.width(), chip.height());
}

void RenderingBarRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool dimmed = isDimmed();
    // The rows are stacked without layout spacing, so the gap between two highlight boxes comes
    // from the two pixels left free at the bottom of each row.
    const QRectF box = QRectF(rect()).adjusted(0, 0, 0, -kGraphRowGap);
    if (_look.highlighted) {
        painter.setPen(QPen(withAlpha(AppColors::primary(), 0.40), 1));
        painter.setBrush(withAlpha(AppColors::primary(), 0.12));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    const QColor colour = QColor::fromRgba(_wedge.colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(graphDimmedBy(colour, dimmed, kGraphDotDimmed));
    painter.drawEllipse(QRectF(kGraphRowInset, box.center().y() - kGraphDotSide / 2.0, kGraphDotSide, kGraphDotSide));

    // Label column.
    const bool other = _look.expanded.has_value();
    QFont labelFont = kitFont(12, _look.highlighted ? 800 : 400);
    labelFont.setItalic(other);
    const QColor labelColour = _look.highlighted ? AppColors::text()
                               : other           ? AppColors::textMuted()
                                                 : AppColors::textSecondary();
    const double columnLeft = kGraphRowInset + kGraphDotSide + 8;
    const QFontMetricsF labelMetrics(labelFont);
    const bool twoLines = !other && !_headword.isEmpty();
    const double lineTop = twoLines ? kGraphRowInset : box.center().y() - labelMetrics.height() / 2;
    QString label = labelMetrics.elidedText(_wedge.label, Qt::ElideRight, kGraphLabelColumn);
    painter.setFont(labelFont);
    painter.setPen(graphDimmedBy(labelColour, dimmed, kGraphRowDimmed));
    painter.drawText(QPointF(columnLeft, lineTop + labelMetrics.ascent()), label);
    // This is measured from the shortened label, so the arrow or transliteration follows the text
    // that is really drawn.
    double after = columnLeft + labelMetrics.horizontalAdvance(label) + 4;
    if (other) {
        // The expand arrow turns half a turn when the tail is open.
        painter.save();
        // Moving the origin to the arrow's middle makes the half turn spin it in place. The
        // surrounding save and restore keep the shift and rotation away from the bar and count
        // drawn later.
        painter.translate(after + 5, lineTop + labelMetrics.height() / 2);
        if (*_look.expanded)
            painter.rotate(180);
        painter.setPen(QPen(graphDimmedBy(AppColors::textMuted(), dimmed, kGraphRowDimmed), 1.4));
        painter.drawPolyline(QPolygonF{QPointF(-4, -2), QPointF(0, 2), QPointF(4, -2)});
        painter.restore();
    } else if (!_transliteration.isEmpty()) {
        QFont italic = kitFont(10);
        italic.setItalic(true);
        const QFontMetricsF metrics(italic);
        painter.setFont(italic);
        painter.setPen(graphDimmedBy(AppColors::textMuted(), dimmed, kGraphRowDimmed));
        // The transliteration gets what the label leaves of its column: after a label 90 wide that
        // is 130 - 90 - 4 = 36. At 12 or less it is left out, since little more than an ellipsis
        // would fit.
        const double room = columnLeft + kGraphLabelColumn - after;
        if (room > 12)
            painter.drawText(QPointF(after, lineTop + labelMetrics.ascent()),
                             metrics.elidedText(QLatin1Char('[') + _transliteration + QLatin1Char(']'), Qt::ElideRight,
                                                room));
    }
    if (twoLines) {
        const QFont font = kitFont(11);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(graphDimmedBy(AppColors::textMuted(), dimmed, kGraphRowDimmed));
        painter.drawText(QPointF(columnLeft, lineTop + labelMetrics.height() + metrics.ascent() * 1.1),
                         metrics.elidedText(_headword, Qt::ElideRight, kGraphLabelColumn));
    }

    // Bar.
    const QRectF bar = _barRect();
    painter.setPen(AppColors::stainedGlass() ? QPen(AppColors::border(), 1) : Qt::NoPen);
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(bar, kGraphBarHeight, kGraphBarHeight);
    // The check on the total prevents a division by zero, and a zero count leaves just the empty
    // track. Otherwise the filled part is proportional: 30 of 120 on a track of 214 gives 53.5.
    if (_total > 0 && _wedge.count > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(graphDimmedBy(colour, dimmed, kGraphDotDimmed));
        painter.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * _wedge.count / _total, bar.height()),
                                kGraphBarHeight, kGraphBarHeight);
    }
    const QFont countFont = kitFont(12, 600);
    painter.setFont(countFont);
    painter.setPen(graphDimmedBy(AppColors::textMuted(), dimmed, kGraphRowDimmed));
    const QFontMetricsF countMetrics(countFont);
    painter.drawText(QRectF(width() - kGraphRowInset - countMetrics.horizontalAdvance(QString::number(_wedge.count)) - 1,
                            box.top(), countMetrics.horizontalAdvance(QString::number(_wedge.count)) + 1, box.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(_wedge.count));
}

// Graph.

WordRenderingsGraph::WordRenderingsGraph(WordRenderingsGraphInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _wedges(buildRenderingWedges(_inputs.renderings)),
      _tail(buildTailWedges(_inputs.renderings)), _total(renderingsTotalOf(_inputs.renderings))
{
    // The wedges, the tail and the total are built from _inputs, because the parameter has been
    // moved from by then. Members initialise in declaration order, so _inputs must stay declared
    // before them.
    setObjectName(QStringLiteral("WordRenderingsGraph"));
    auto *column = new QVBoxLayout(this);
    const int inset = _inputs.framed ? 12 : 0;
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);
    if (_inputs.framed) {
        column->addWidget(new KitText(_inputs.title, {.font = kitFont(13, 600)}));
        column->addSpacing(10);
    }
    // Without renderings the donut, the rows' host and their layout stay null. rows() allows for
    // that, but _rebuildRows uses the layout unchecked and must not run in this state.
    if (_inputs.renderings.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("No rendering data available for this word."),
                                      {.font = kitFont(12), .colour = &AppColors::textMuted}));
        return;
    }
    // The centre shows the given number of occurrences or, without one, the sum of the counts. The
    // bars use the sum in either case: with 100 occurrences and counts adding up to 120, the
    // centre says 100 while a count of 30 fills a quarter of its bar.
    _donut = new RenderingsDonut(_wedges, _inputs.occurrences.value_or(_total), _inputs.headword, _inputs.strong, _inputs.occurrencesSuffix, this);
    column->addWidget(_donut);
    column->addSpacing(14);
    _rowsHost = new QWidget(this);
    _rows = flushColumn(_rowsHost, 0);
    column->addWidget(_rowsHost);
    _rebuildRows();
}

WordRenderingsGraph *WordRenderingsGraph::fromWordStudy(const WordStudyResult &result, Router *router, QString title,
                                                        bool framed, QWidget *parent)
{
    const std::optional<LexiconEntryRecord> &entry = result.lexiconEntry;
    // A missing entry, a missing lemma and an empty lemma all end as an empty string, for which
    // the headword falls back to the studied word.
    const QString lemma = entry && entry->lemma ? *entry->lemma : QString();
    return new WordRenderingsGraph(
        {.renderings = result.renderings,
         .headword = lemma.isEmpty() ? result.word : lemma,
         .strong = result.strong,
         .transliteration = entry ? entry->transliteration : std::nullopt,
         .title = std::move(title),
         .occurrencesSuffix = countedInSuffix(result),
         .occurrences = result.occurrenceCount > 0 ? std::optional(result.occurrenceCount) : std::nullopt,
         .framed = framed,
         .router = router},
        parent);
}

QList<RenderingBarRow *> WordRenderingsGraph::rows() const
{
    // The search is recursive, which the tail needs because its rows sit inside indent widgets.
    // Without renderings there is no host, and the list is empty.
    return _rowsHost ? _rowsHost->findChildren<RenderingBarRow *>() : QList<RenderingBarRow *>();
}

std::optional<QString> WordRenderingsGraph::_lexiconStrong() const
{
    return _inputs.lexiconLink ? renderingsLexiconTarget(_inputs.strong) : std::nullopt;
}

// The host's action takes precedence over the Lexicon. _openWhere and _openerFor follow the same
// order, so the wording on screen agrees with what a second tap does.
bool WordRenderingsGraph::_opens() const { return bool(_inputs.renderingAction) || _lexiconStrong().has_value(); }

QString WordRenderingsGraph::_openWhere() const
{
    // These texts are shown to the user and also compared: the row's chip and the hint below the
    // rows check for "the Lexicon" by value, so a new wording must be changed there too.
    return _inputs.renderingAction ? QStringLiteral("its verses") : QStringLiteral("the Lexicon");
}

std::function<void(QWidget *)> WordRenderingsGraph::_openerFor(const QString &label) const
{
    // This opener carries copies of the action and the label and needs nothing from the graph. The
    // Lexicon one calls back into the graph, so it holds a QPointer and does nothing once the
    // graph is gone.
    if (_inputs.renderingAction)
        return [action = _inputs.renderingAction, label](QWidget *) { action(label); };
    if (const std::optional<QString> strong = _lexiconStrong())
        return [self = QPointer<const WordRenderingsGraph>(this), strong = *strong](QWidget *row) {
            if (self)
                self->_openLexicon(row, strong);
        };
    return {};
}

void WordRenderingsGraph::_rowTap(QWidget *row, const QString &key, bool toggles,
                                  const std::function<void(QWidget *)> &opener)
{
    // With an opener, a first tap on "word" arms and highlights it, and the next tap on the same
    // row opens it and returns with the state unchanged. A tap on another row moves the arming
    // there.
    if (opener && _armed == key) {
        opener(row);
        return;
    }
    // A row without an opener can't be armed, so tapping it also clears whatever was armed.
    // Repeated taps on such a row then just switch its highlight on and off.
    _armed = opener ? std::optional(key) : std::nullopt;
    if (toggles) {
        const QString lower = key.toLower();
        // The highlight is kept in lower case, as the donut expects, while the armed key keeps its
        // own case. Tail rows don't toggle, so tapping one leaves the present highlight alone.
        _highlighted = _highlighted == lower ? std::nullopt : std::optional(lower);
    }
    _rebuildRows();
}

void WordRenderingsGraph::_openLexicon(QWidget *row, const QString &strong) const
{
    if (!_inputs.router)
        return;
    // The origin is taken before the pop-up closes, while the row is still in place on the screen.
    // Without one, an invalid QVariant goes to the router.
    const std::optional<QRectF> origin = pushOriginRect(row);
    // A graph in a pop-up closes it first; the reader's own sheets are no pop-ups.
    if (QWidget *popup = window(); popup && (qobject_cast<QDialog *>(popup) || qobject_cast<QMenu *>(popup)))
        popup->close();
    _inputs.router->push(graphLexiconLocation(strong), origin ? QVariant(*origin) : QVariant());
}

void WordRenderingsGraph::_rebuildRows()
{
    if (_donut)
        _donut->setHighlighted(_highlighted);
    // takeAt hands over the layout item but not the widget, so each is disposed of separately.
    // Deletion of the widget is deferred because a tapped row may still be running the handler
    // that led here; hiding it removes it from view at once. The tail box is spared so that it can
    // go on animating.
    while (QLayoutItem *item = _rows->takeAt(0)) {
        if (QWidget *widget = item->widget(); widget && widget != _tailBox) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QString where = _openWhere();
    const QString transliteration = _inputs.transliteration.value_or(QString());
    // The row handlers hold this guarded pointer and check it before touching the graph.
    QPointer<WordRenderingsGraph> self = this;
    for (const RenderingWedge &wedge : std::as_const(_wedges)) {
        RenderingBarRow::Look look{.highlighted = _highlighted == wedge.label.toLower(),
                                   .anyHighlighted = _highlighted.has_value(),
                                   .where = where};
        // The others row unfolds the tail rather than opening anything. It gets no opener and is
        // never armed, so it shows neither a chip nor an opening tooltip.
        if (wedge.isOther) {
            look.expanded = _tailOpen;
            _rows->addWidget(new RenderingBarRow(wedge, _total, _inputs.headword, transliteration, look,
                                                 [self](RenderingBarRow *) {
                                                     if (!self)
                                                         return;
                                                     self->_tailOpen = !self->_tailOpen;
                                                     self->_rebuildRows();
                                                 },
                                                 {}, _rowsHost));
            continue;
        }
        const auto opener = _openerFor(wedge.label);
        look.armed = _armed == wedge.label;
        _rows->addWidget(new RenderingBarRow(wedge, _total, _inputs.headword, transliteration, look,
                                             [self, label = wedge.label, opener](RenderingBarRow *row) {
                                                 if (self)
                                                     self->_rowTap(row, label, true, opener);
                                             },
                                             opener, _rowsHost));
    }
    // The tail unfolds and folds in its box; a rebuild while it stays open swaps its rows in place.
    QWidget *tailRows = nullptr;
    // While the tail is closed this pointer stays null, which later tells the box to drop its
    // content.
    if (_tailOpen) {
        tailRows = new QWidget;
        auto *tailColumn = flushColumn(tailRows, 0);
        for (const RenderingWedge &wedge : std::as_const(_tail)) {
            // The prefix keeps a tail row's key apart from a main row's label, so a tail row
            // "word" is armed as "tail:word" and doesn't arm a main row of that name.
            const QString key = QStringLiteral("tail:") + wedge.label;
            const auto opener = _opens() ? _openerFor(wedge.label) : std::function<void(QWidget *)>();
            // A tail row has no wedge of its own, so highlighted stays false and the row is dimmed
            // whenever some wedge is highlighted. Without an opener it also gets no tap handler.
            RenderingBarRow::Look look{.anyHighlighted = _highlighted.has_value(), .armed = _armed == key, .where = where};
            auto *row = new RenderingBarRow(wedge, _total, _inputs.headword, transliteration, look,
                                            opener ? std::function<void(RenderingBarRow *)>(
                                                         [self, key, opener](RenderingBarRow *tapped) {
                                                             if (self)
                                                                 self->_rowTap(tapped, key, false, opener);
                                                         })
                                                   : std::function<void(RenderingBarRow *)>(),
                                            opener, tailRows);
            auto *indent = new QWidget(tailRows);
            auto *line = new QHBoxLayout(indent);
            line->setContentsMargins(kGraphTailIndent, 0, 0, 0);
            line->addWidget(row);
            tailColumn->addWidget(indent);
        }
    }
    // The box is made on the first rebuild and reused afterwards. A new box each time would have
    // no earlier content to fold away.
    if (!_tailBox) {
        _tailBox = new AnimatedHeightBox(std::chrono::milliseconds(kGraphTailUnfoldMs), _rowsHost);
        _tailBox->setObjectName(QStringLiteral("RenderingsTail"));
        _tailBox->setCurve(easeOutCurve());
    }
    // The loop above took the box out of the layout, so it has to go back in on each rebuild,
    // after the main rows and before the hint.
    _rows->addWidget(_tailBox);
    // A closed tail with an empty box needs no call, as on the first build. When the user folds an
    // open tail, the box still has a child and receives null.
    if (tailRows || _tailBox->child())
        _tailBox->setChild(tailRows);
    // The hint is deleted with the old rows on each rebuild and made again here. It is left out
    // when a second tap would open nothing.
    if (_opens()) {
        const QString hint = where == QStringLiteral("the Lexicon")
                                 ? QStringLiteral("Tap a word, then tap again to open it in the Lexicon")
                                 : QStringLiteral("Tap a word, then tap again to see ") + where;
        auto *text = new KitText(hint, {.font = kitFont(11),
                                        .colour = [] { return withAlpha(AppColors::textMuted(), 0.8); },
                                        .lineHeight = 1.3,
                                        .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                 _rowsHost);
        text->setObjectName(QStringLiteral("RenderingsTapHint"));
        _rows->addSpacing(6);
        _rows->addWidget(text);
    }
}

void WordRenderingsGraph::paintEvent(QPaintEvent *)
{
    // An unframed graph paints no ground, so its host's background shows through; the constructor
    // drops the title and margins in the same case.
    if (!_inputs.framed)
        return;
    QPainter painter(this);
    paintWordRenderingsCard(painter, rect());
}

} // namespace lectorio
