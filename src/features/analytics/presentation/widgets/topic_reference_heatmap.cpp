/*
 * Shows a table of reference counts by topic and reference type, inside a card that follows the
 * study store. On a store change refresh() builds a new grid and either shows the empty notice or
 * hands the grid to the painted view, which sizes itself to it inside a sideways scroller. The
 * view turns a press and release on one counted cell into a callback; the card then looks the
 * links up in the store and opens the sheet. Painting, sizing and hit testing rely on the same
 * geometry constants.
 */
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"

#include "features/analytics/application/analytics_color.h"
#include "features/analytics/application/reference_type_display.h"
#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "features/analytics/presentation/widgets/topic_reference_sheet.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace lectorio {

namespace {

constexpr double kHeaderInset = 6;

KitTextStyle headerLabelStyle() { return {.font = kitFont(11, 600), .maxLines = 2}; }
QFont rowNameFont() { return kitFont(12); }
QFont cellCountFont() { return kitFont(11, 600); }

// Row 2 under a 30 high header starts at 30 + 8 + 2 * (26 + 6) = 102.
double rowTop(double header, int row)
{
    using V = TopicReferenceGridView;
    return header + V::kHeaderGap + row * (V::kCellHeight + V::kRowGap);
}

} // namespace

TopicReferenceGridView::TopicReferenceGridView(std::function<void(const Topic &, ReferenceType)> onCell, QWidget *parent)
    : QWidget(parent), _onCell(std::move(onCell))
{
    setObjectName(QStringLiteral("TopicReferenceGrid"));
    // Positions are computed from the left edge, so the view must not follow a right-to-left
    // application direction.
    setLayoutDirection(Qt::LeftToRight);
}

void TopicReferenceGridView::setGrid(TopicReferenceGrid grid)
{
    _grid = std::move(grid);
    // The scroll area does not resize its widget, so the view has to take its new size itself.
    // update() covers a new grid of the same size.
    setFixedSize(sizeHint());
    update();
}

double TopicReferenceGridView::headerHeight() const
{
    const KitTextStyle style = headerLabelStyle();
    qsizetype lines = 1;
    // The tallest wrapped label sets the height for all columns. Labels wrap at 90 - 12 = 78, the
    // width paintEvent() uses too.
    for (ReferenceType type : _grid.columnTypes)
        lines = std::max(lines, KitText::linesFor(referenceTypeDisplayLabel(type), style, kCellWidth - kHeaderInset * 2).size());
    // Rounds up per line, as paintEvent() does: a line of 14.3 counts as 15, so two lines give 30.
    // A whole number here also keeps the cell tops on whole pixels.
    return std::ceil(QFontMetricsF(style.font).height()) * double(lines);
}

QSize TopicReferenceGridView::sizeHint() const
{
    const double width = kNameColumn + _grid.columnTypes.size() * (kCellWidth + kCellGap);
    const double rows = _grid.rowTopics.size();
    // Two rows under a 15 high header need 15 + 8 + 52 + 6 = 81. The clamp avoids a gap of -6 when
    // there are no rows.
    const double height = headerHeight() + kHeaderGap + rows * kCellHeight + std::max(0.0, rows - 1) * kRowGap;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

QRectF TopicReferenceGridView::cellRect(int row, int column) const
{
    return {kNameColumn + column * (kCellWidth + kCellGap), rowTop(headerHeight(), row), kCellWidth, kCellHeight};
}

// Gives nothing for the name column, the gaps between cells and cells that count 0, so a tap there
// has no effect.
std::optional<std::pair<int, int>> TopicReferenceGridView::cellAt(QPointF point) const
{
    for (int row = 0; row < _grid.rowTopics.size(); ++row)
        for (int column = 0; column < _grid.columnTypes.size(); ++column)
            if (cellRect(row, column).contains(point)
                && _grid.count(_grid.rowTopics[row].id, _grid.columnTypes[column]) > 0)
                return std::pair{row, column};
    return std::nullopt;
}

void TopicReferenceGridView::mousePressEvent(QMouseEvent *event)
{
    _pressed = event->button() == Qt::LeftButton ? cellAt(event->position()) : std::nullopt;
}

void TopicReferenceGridView::mouseReleaseEvent(QMouseEvent *event)
{
    // Taken and cleared first, so one press reports at most once even if the callback leads to
    // more events.
    const std::optional<std::pair<int, int>> pressed = std::exchange(_pressed, std::nullopt);
    // cellAt() checks against the current grid, so indices stored before a setGrid() are used only
    // if that cell still exists and counts something. Releasing on another cell cancels the tap.
    if (!pressed || cellAt(event->position()) != pressed || !_onCell)
        return;
    _onCell(_grid.rowTopics[pressed->first], _grid.columnTypes[pressed->second]);
}

void TopicReferenceGridView::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double header = headerHeight();
    const KitTextStyle labelStyle = headerLabelStyle();
    const double labelLine = std::ceil(QFontMetricsF(labelStyle.font).height());
    painter.setFont(labelStyle.font);
    for (int column = 0; column < _grid.columnTypes.size(); ++column) {
        const ReferenceType type = _grid.columnTypes[column];
        painter.setPen(QColor::fromRgba(analyticsColorArgb(referenceTypeColorText(type))));
        const double left = kNameColumn + column * (kCellWidth + kCellGap) + kHeaderInset;
        double y = 0;
        for (const QString &line : KitText::linesFor(referenceTypeDisplayLabel(type), labelStyle, kCellWidth - kHeaderInset * 2)) {
            painter.drawText(QRectF(left, y, kCellWidth - kHeaderInset * 2, labelLine), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += labelLine;
        }
    }
    const QFont nameFont = rowNameFont();
    const QFontMetricsF nameMetrics(nameFont);
    for (int row = 0; row < _grid.rowTopics.size(); ++row) {
        const Topic &topic = _grid.rowTopics[row];
        const double top = rowTop(header, row);
        // Set again for each row because the cell loop switches to the count font.
        painter.setFont(nameFont);
        painter.setPen(AppColors::textSecondary());
        painter.drawText(QRectF(0, top, kNameColumn - 4, kCellHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         nameMetrics.elidedText(topic.name, Qt::ElideRight, kNameColumn - 4));
        for (int column = 0; column < _grid.columnTypes.size(); ++column) {
            const ReferenceType type = _grid.columnTypes[column];
            const int count = _grid.count(topic.id, type);
            // The 1 wide pen is centred on the outline; half a pixel inward keeps the whole stroke
            // inside the cell.
            const QRectF cell = cellRect(row, column).adjusted(0.5, 0.5, -0.5, -0.5);
            const QColor typeColor = QColor::fromRgba(analyticsColorArgb(referenceTypeColorText(type)));
            painter.setPen(QPen(AppColors::border(), 1));
            painter.setBrush(count > 0 ? withAlpha(typeColor, gridCellOpacity(count, _grid.maxCell)) : AppColors::surfaceLight());
            painter.drawRoundedRect(cell, 6, 6);
            if (count == 0)
                continue;
            painter.setFont(cellCountFont());
            painter.setPen(AppColors::text());
            painter.drawText(cell, Qt::AlignCenter, QString::number(count));
        }
    }
}

TopicReferenceHeatmap::TopicReferenceHeatmap(BibleStudyStore &store, QWidget *parent) : QWidget(parent), _store(store)
{
    setObjectName(QStringLiteral("TopicReferenceHeatmap"));
    auto *column = flushColumn(this, 0);
    auto *empty = new AnalyticsCardFrame(8, 8, 24);
    empty->setObjectName(QStringLiteral("TopicReferenceHeatmapEmpty"));
    empty->body()->addWidget(new KitText(QStringLiteral("Add references and topics to see overlap."),
                                         {.font = kitFont(13), .colour = &AppColors::textMuted}));
    _emptyCard = empty;
    auto *card = new AnalyticsCardFrame(8, 8, 16);
    card->setObjectName(QStringLiteral("TopicReferenceHeatmapCard"));
    QVBoxLayout *body = card->body();
    body->addWidget(new KitText(QStringLiteral("Topics × Reference Types"), {.font = kitFont(18, 700), .colour = &AppColors::text}));
    _subtitle = new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textSecondary});
    body->addWidget(_subtitle);
    body->addSpacing(12);
    _grid = new TopicReferenceGridView([this](const Topic &topic, ReferenceType type) { openCellDetails(topic, type); });
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("TopicReferenceScroller"));
    _scroll->setFrameShape(QFrame::NoFrame);
    // Keeps the view at its fixed size, so a narrow card scrolls sideways instead of squeezing the
    // columns.
    _scroll->setWidgetResizable(false);
    _scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clearScrollAreaGround(*_scroll);
    _scroll->setWidget(_grid);
    body->addWidget(_scroll);
    body->addSpacing(8);
    body->addWidget(new KitText(QStringLiteral("Stronger cells = more references tied to that topic. Tap a cell to view links."),
                                {.font = kitFont(11), .colour = &AppColors::textMuted}));
    _card = card;
    column->addWidget(_emptyCard);
    column->addWidget(_card);
    // Listener and first fill come last, since refresh() uses both cards, the subtitle, the grid
    // and the scroller.
    _store.onChanged(this, [this] { refresh(); });
    refresh();
}

bool TopicReferenceHeatmap::showsEmptyCard() const { return !_emptyCard->isHidden(); }

QString TopicReferenceHeatmap::subtitle() const { return _subtitle->text(); }

void TopicReferenceHeatmap::refresh()
{
    TopicReferenceGrid grid = buildTopicReferenceGrid(_store.topics(), _store.references(), _store.passageTopics());
    const bool empty = grid.empty();
    _emptyCard->setVisible(empty);
    _card->setVisible(!empty);
    if (empty)
        return;
    // Must read the sizes before the grid is moved into the view.
    _subtitle->setText(QStringLiteral("%1 topics • %2 types").arg(grid.rowTopics.size()).arg(grid.columnTypes.size()));
    _grid->setGrid(std::move(grid));
    // setGrid() has to run first, as it fixes the height read here. Room for the horizontal bar is
    // always added: an 81 high grid with a 14 high bar gets 95, so the bar does not cover the last
    // row.
    _scroll->setFixedHeight(_grid->height() + _scroll->horizontalScrollBar()->sizeHint().height());
}

void TopicReferenceHeatmap::openCellDetails(const Topic &topic, ReferenceType type)
{
    // Reads the store rather than the painted grid, so the sheet lists the links as they are at
    // the moment of the tap.
    const QList<ReferenceLink> links = referencesForCell(_store.references(), _store.passageTopics(), topic.id, type);
    if (links.isEmpty())
        return;
    // Lets a link's passage be found by id without walking the list for each link; if an id occurs
    // twice, the later passage wins.
    QHash<QString, BiblePassage> byId;
    for (const BiblePassage &passage : _store.passages())
        byId.insert(passage.id, passage);
    openTopicReferenceSheet(this, topic, type, cellLinkCards(links, byId));
}

} // namespace lectorio
