/*
 * Turns typed text into a ranked list of topics and reports the chosen one by its id. Edits,
 * cursor moves, lost focus and a new cloud all end in rebuildResults, which drops the old rows and
 * makes new ones from the open flag, the field's text and the cloud. A tapped row or Enter goes
 * through choose, which empties and closes the search before it calls back. The widget's own
 * height follows the list, so while closed it covers just the field.
 */
#include "features/topics/presentation/widgets/map/topics_map_search.h"

#include "features/topics/application/topic_cloud_text.h"
#include "features/topics/application/topic_map_rules.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/controls/bare_field.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kSearchRowHeight = 36;
constexpr int kSearchResultsGap = 6;
constexpr int kSearchResultsMaxHeight = 330;
constexpr double kSearchRadius = 10;

// One result: the name on the left, its verses on the right.
class ResultRow final : public TapSurface {
public:
    ResultRow(const TopicCloudNode &node, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _name(node.name),
          _count(topicCloudCount(node.verseCount) + QStringLiteral(" verses"))
    {
        // The object name carries the topic id, so code holding a widget from rows() can tell
        // which topic it stands for.
        setObjectName(node.id);
        setFixedHeight(kSearchRowHeight);
        setSemantics(this, _name + QStringLiteral(", ") + _count, true);
        // Asks Qt for HoverEnter and HoverLeave, which event() turns into repaints; without them
        // the hover tint would not follow the pointer.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        if (underMouse() || isPressed()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(AppColors::text(), isPressed() ? 0.1 : 0.05));
            painter.drawRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 8, 8);
        }
        const QFont countFont = kitFont(12);
        // The count is measured first and the name gets what is left. In a row 300 wide the line
        // is 272; a countWidth of 61 leaves 272 - 61 - 10 = 201 for the name before it is elided.
        const double countWidth = kitTextAdvance(_count, countFont) + 1;
        const QRectF line = QRectF(rect()).adjusted(14, 0, -14, 0);
        painter.setFont(countFont);
        painter.setPen(AppColors::textMuted());
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, _count);
        const QFont nameFont = kitFont(13.5, 500);
        painter.setFont(nameFont);
        painter.setPen(AppColors::text());
        painter.drawText(line.adjusted(0, 0, -countWidth - 10, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         kitElidedText(_name, nameFont, line.width() - countWidth - 10));
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
            update();
        return TapSurface::event(event);
    }

private:
    QString _name;
    QString _count;
};

} // namespace

TopicsMapSearch::TopicsMapSearch(TopicCloudPtr cloud, std::function<void(const QString &)> onChoose, QWidget *parent)
    : QWidget(parent), _cloud(std::move(cloud)), _onChoose(std::move(onChoose)), _field(new QLineEdit(this)),
      _results(new OutlinedSurface(12, this))
{
    setObjectName(QStringLiteral("TopicsMapSearch"));
    setFixedWidth(boxWidth);
    auto *row = paddedRow(nullptr, QMargins(12, 0, 0, 0), 8);
    row->addWidget(new KitIcon(QStringLiteral("search"), 18, &AppColors::textMuted, this), 0, Qt::AlignVCenter);
    makeBareField(*_field, QStringLiteral("font-size: 13.5px;"));
    _field->setFont(kitFont(13.5));
    _field->setPlaceholderText(QStringLiteral("Find a topic"));
    _field->setAccessibleName(QStringLiteral("Find a topic"));
    // The filter is how this widget learns that the field lost the focus; see eventFilter.
    _field->installEventFilter(this);
    row->addWidget(_field, 1);
    auto *clear = new SearchClearButton(_field, [this] { setOpen(false); }, 16, this);
    clear->setFixedHeight(fieldHeight);
    row->addWidget(clear);
    auto *column = flushColumn(this, kSearchResultsGap);
    auto *fieldBox = new QWidget(this);
    fieldBox->setFixedHeight(fieldHeight);
    // The row was made without a parent; setLayout gives it an owner and moves its widgets from
    // this widget into fieldBox.
    fieldBox->setLayout(row);
    column->addWidget(fieldBox);
    column->addWidget(_results);
    column->addStretch();
    _results->hide();
    // A press on a row would otherwise hand the focus to the map below, whose
    // focus-out closes the list before the row's click lands.
    _results->setFocusPolicy(Qt::ClickFocus);
    _results->setFocusProxy(_field);
    // textEdited fires for the user's edits but not for clear() or setText(), so emptying the
    // field in choose does not count as typing.
    connect(_field, &QLineEdit::textEdited, this, [this] { setOpen(true); });
    // Moving the cursor through text kept by dismiss() brings the list back without an edit. The
    // focus test keeps changes made by code on an unfocused field from opening it.
    connect(_field, &QLineEdit::cursorPositionChanged, this, [this] {
        if (_field->hasFocus())
            setOpen(true);
    });
    connect(_field, &QLineEdit::returnPressed, this, [this] {
        // Enter ranks the text afresh instead of reading the rows, so it also works while the list
        // is closed. With no match or no cloud, nothing happens and the text stays.
        const QList<const TopicCloudNode *> ranked = _cloud ? topicsMapRank(*_cloud, _field->text()) : QList<const TopicCloudNode *>{};
        if (!ranked.isEmpty())
            choose(ranked.first()->id);
    });
    setFixedHeight(fieldHeight);
}

void TopicsMapSearch::setCloud(TopicCloudPtr cloud)
{
    // The open flag is left alone: an open list is refilled from the new cloud, a closed one stays
    // closed.
    _cloud = std::move(cloud);
    rebuildResults();
}

void TopicsMapSearch::dismiss()
{
    // Clearing the focus already closes the list through eventFilter when the field had it; the
    // explicit call covers a field that did not.
    _field->clearFocus();
    setOpen(false);
}

// There is no early return for an unchanged flag: while typing, open stays true but the rows must
// still follow the text.
void TopicsMapSearch::setOpen(bool open)
{
    _open = open;
    rebuildResults();
}

void TopicsMapSearch::choose(const QString &id)
{
    // Clearing a focused field moves its cursor, which can set the open flag again through
    // cursorPositionChanged. So setOpen(false) has to come after it, and the callback last, when
    // the search is already at rest.
    _field->clear();
    _field->clearFocus();
    setOpen(false);
    if (_onChoose)
        _onChoose(id);
}

// The single place that sets the rows, the empty line and both heights. It starts from nothing on
// each call, and std::exchange empties _rows up front so no discarded row stays listed.
void TopicsMapSearch::rebuildResults()
{
    // A tap on one may be what rebuilds them.
    for (QWidget *row : std::exchange(_rows, {}))
        discardWidgetLater(row);
    _emptyText.clear();
    const QString query = _field->text().trimmed();
    // Blank text hides the list even when the flag is true, so resultsOpen() can be true with
    // nothing showing.
    if (!_open || query.isEmpty() || !_cloud) {
        _results->hide();
        setFixedHeight(fieldHeight);
        return;
    }
    // A widget accepts a new layout only once its old one is gone. Deleting a layout does not
    // delete the widgets it arranged, and on the first build the pointer is null, which delete
    // ignores.
    delete _results->layout();
    auto *column = paddedColumn(_results, QMargins(0, 6, 0, 6), 0);
    const QList<const TopicCloudNode *> ranked = topicsMapRank(*_cloud, query);
    for (const TopicCloudNode *node : ranked) {
        // The lambda keeps its own copy of the id, so a tap does not depend on the node pointer.
        const QString id = node->id;
        auto *row = new ResultRow(*node, [this, id] { choose(id); }, _results);
        column->addWidget(row);
        row->show(); // made after the drop-down was shown: hidden, a layout would leave it out
        _rows.append(row);
    }
    if (ranked.isEmpty()) {
        _emptyText = QStringLiteral("No topic on the map matches “") + query + QStringLiteral("”.");
        auto *empty = new KitText(_emptyText, {.font = kitFont(13), .colour = &AppColors::textSecondary}, _results);
        empty->setContentsMargins(14, 6, 14, 6);
        column->addWidget(empty);
        empty->show();
        _rows.append(empty);
    }
    // Wrapped text has a height only for a given width, so the fixed box width is used when the
    // column reports such a dependency.
    const int natural = column->hasHeightForWidth() ? column->totalHeightForWidth(boxWidth) : column->sizeHint().height();
    const int height = std::min(kSearchResultsMaxHeight, natural);
    _results->setFixedHeight(height);
    _results->show();
    // Three rows give 3 * 36 + 12 = 120, so the widget becomes 38 + 6 + 120 = 164 high. Past 330
    // the list stops growing.
    setFixedHeight(fieldHeight + kSearchResultsGap + height);
    // The taller widget may now overlap its siblings, so it goes on top of them.
    raise();
}

bool TopicsMapSearch::eventFilter(QObject *watched, QEvent *event)
{
    // A popup such as the field's context menu takes the focus with PopupFocusReason; the list
    // stays open then. The event is passed on in every case.
    if (watched == _field && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        setOpen(false);
    return QWidget::eventFilter(watched, event);
}

void TopicsMapSearch::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(withAlpha(AppColors::surface(), 0.9));
    // Frames the field's strip alone, not the full height, which grows with the list. The
    // half-pixel inset puts the 1-wide border on whole pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, boxWidth - 1, fieldHeight - 1), kSearchRadius, kSearchRadius);
}

} // namespace lectorio
