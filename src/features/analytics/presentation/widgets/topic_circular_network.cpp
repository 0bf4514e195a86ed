/*
 * An explorer for topics linked through passages: search fields, filter chips and a network canvas
 * on one side, the matching passages on the other. User input changes _state or _topicQuery and
 * then calls refresh, as does a change in the store; refresh builds one plan and hands its parts
 * to the suggestions, chips, status line, canvas and passage list. Because input handlers run
 * inside widgets that refresh replaces, the old rows and chips are hidden at once but deleted
 * later. The layout switches between stacked and side by side separately, in arrange.
 */
#include "features/analytics/presentation/widgets/topic_circular_network.h"

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "features/analytics/presentation/widgets/topic_network_painter.h"
#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/reference_format.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kColumnGap = 24;
constexpr int kStackedGap = 12;
constexpr int kBlockRadius = 16;
constexpr int kBlockPadding = 16;

// A bordered box in AppColors.background holding the suggestion rows.
class SuggestionBox final : public QWidget {
public:
    SuggestionBox() { setObjectName(QStringLiteral("TopicSuggestions")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(AppColors::background());
        // The half-pixel inset centres the 1-wide pen on the edge pixels, so the border is not cut
        // off at the widget's rim.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// Returns the column without a parent, for the caller to add to a layout that takes it over, and
// hands its layout back through the reference.
QWidget *plainColumn(QVBoxLayout *&layout)
{
    auto *column = new QWidget;
    layout = flushColumn(column, 0);
    return column;
}

} // namespace

// Builds both the empty card and the full content once; refresh later switches between them and
// fills them. The closing refresh needs all the child widgets, so it must stay after their
// creation.
TopicCircularNetwork::TopicCircularNetwork(BibleStudyStore &store, TopicNetworkSettings settings, QWidget *parent)
    : QWidget(parent), _store(store), _settings(settings)
{
    setObjectName(QStringLiteral("TopicCircularNetwork"));
    auto *outer = paddedColumn(this, QMargins(0, 8, 0, 8), 0);

    auto *emptyFrame = new AnalyticsCardFrame(0, 0, 24);
    emptyFrame->setObjectName(QStringLiteral("TopicNetworkEmpty"));
    emptyFrame->body()->addWidget(new KitText(
        QStringLiteral("No topic connections found. Add topics to passages to see the network."),
        {.font = kitFont(13), .colour = &AppColors::textMuted, .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    _empty = emptyFrame;
    outer->addWidget(_empty);

    _content = new QWidget;
    _content->setObjectName(QStringLiteral("TopicNetworkContent"));
    _columns = new QBoxLayout(QBoxLayout::TopToBottom, _content);
    _columns->setContentsMargins(kBlockPadding, kBlockPadding, kBlockPadding, kBlockPadding);
    outer->addWidget(_content);

    QVBoxLayout *left = nullptr;
    _left = plainColumn(left);
    left->addWidget(new KitText(QStringLiteral("Topic Network Explorer"), {.font = kitFont(18, 700), .colour = &AppColors::text}));
    left->addSpacing(12);
    _topicSearch = new NetworkSearchField(
        QStringLiteral("Search topics (e.g., Faith)..."), [this](const QString &text) { setTopicQuery(text); },
        [this] { setTopicQuery(QString()); });
    left->addWidget(_topicSearch);
    left->addSpacing(8);
    _suggestions = new SuggestionBox;
    // The side margins of 1 keep the rows off the painted border.
    _suggestionRows = paddedColumn(_suggestions, QMargins(1, 4, 1, 4), 0);
    left->addWidget(_suggestions);
    _chipStrip = new QScrollArea;
    _chipStrip->setObjectName(QStringLiteral("TopicFilterChips"));
    _chipStrip->setFixedHeight(40);
    _chipStrip->setFrameShape(QFrame::NoFrame);
    // The strip keeps its own width and may be wider than the view, so refreshChips must size it
    // itself.
    _chipStrip->setWidgetResizable(false);
    _chipStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chipStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clearScrollAreaGround(*_chipStrip);
    left->addWidget(_chipStrip);
    left->addSpacing(8);
    _passageSearch = new NetworkSearchField(
        QStringLiteral("Search passages (e.g., John 3:16)..."), [this](const QString &text) { setPassageQuery(text); },
        [this] { setPassageQuery(QString()); });
    left->addWidget(_passageSearch);
    left->addSpacing(8);
    _status = new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textSecondary});
    left->addWidget(_status);
    left->addSpacing(12);
    _canvas = new TopicNetworkCanvas(_settings.maxSide, [this](const QString &id) { toggleNode(id); });
    left->addWidget(_canvas, 0, Qt::AlignHCenter);

    QVBoxLayout *right = nullptr;
    _right = plainColumn(right);
    right->addWidget(new KitText(QStringLiteral("Passages"), {.font = kitFont(14, 700), .colour = &AppColors::text}));
    right->addSpacing(8);
    _passages = new NetworkPassageList;
    right->addWidget(_passages);

    _columns->addWidget(_left, 1, Qt::AlignTop);
    _columns->addWidget(_right, 1, Qt::AlignTop);
    _store.onChanged(this, [this] { refresh(); });
    arrange();
    refresh();
}

// isHidden reflects the explicit setVisible call, so the answer is right even while this widget or
// its parent is not yet on screen; isVisible would be false then.
bool TopicCircularNetwork::showsEmptyCard() const { return !_empty->isHidden(); }

QString TopicCircularNetwork::statusText() const { return _status->text(); }

void TopicCircularNetwork::toggleNode(const QString &topicId)
{
    // remove returns true if the id was in the set, so one call both tests and deselects;
    // otherwise the id is added.
    if (!_state.selectedIds.remove(topicId))
        _state.selectedIds.insert(topicId);
    refresh();
}

// The topic refers to the copy held by the tapped row's callback. It stays valid through the
// refresh because that row is deleted later, not at once.
void TopicCircularNetwork::chooseSuggestion(const Topic &topic)
{
    if (!_state.filterIds.contains(topic.id))
        _state.filterIds.push_back(topic.id);
    // Emptied before the refresh so that the suggestions are rebuilt for an empty query. The
    // visible field is cleared afterwards; should that report its text, the query is already the
    // same and the refresh merely repeats.
    _topicQuery.clear();
    refresh();
    _topicSearch->field()->clear();
}

void TopicCircularNetwork::removeFilter(const QString &topicId)
{
    _state.filterIds.removeAll(topicId);
    refresh();
}

void TopicCircularNetwork::setTopicQuery(const QString &query)
{
    // Kept outside _state because it narrows the suggestions and is not an input to the network
    // plan.
    _topicQuery = query;
    refresh();
}

void TopicCircularNetwork::setPassageQuery(const QString &query)
{
    _state.passageQuery = query;
    refresh();
}

// The plan comes first, since the suggestions and chips read its networkTopics and the rest its
// nodes, links and passages.
void TopicCircularNetwork::refresh()
{
    _plan = buildTopicNetwork(_store.currentSnapshot(), _settings, _state);
    const bool empty = _plan.empty();
    _empty->setVisible(empty);
    _content->setVisible(!empty);
    // The hidden content keeps its previous widgets and texts; they are brought up to date by the
    // next refresh with a plan that is not empty.
    if (empty)
        return;
    refreshSuggestions();
    refreshChips();
    _status->setText(networkStatusLine(int(_plan.nodes.size()), int(_state.selectedIds.size()),
                                       int(_plan.shownPassages.size())));
    // The selection goes along with the nodes, so the canvas gets both from the same refresh.
    _canvas->setNetwork(_plan.nodes, _plan.links, _state.selectedIds);
    QList<NetworkPassageCard> cards;
    cards.reserve(_plan.shownPassages.size());
    for (const BiblePassage &passage : std::as_const(_plan.shownPassages))
        cards.push_back({formatReference(passage), passage.text, _store.getTopicsForPassage(passage.id)});
    _passages->setCards(std::move(cards));
}

void TopicCircularNetwork::refreshSuggestions()
{
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // The loop ends when takeAt returns null for an emptied layout.
    while (QLayoutItem *item = _suggestionRows->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // The row whose tap is being handled goes later.
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    const QList<Topic> matches = topicSuggestions(_plan.networkTopics, _topicQuery);
    // Each callback captures its topic by value, as the list of matches ends with this call while
    // the row lives on.
    for (const Topic &topic : matches)
        _suggestionRows->addWidget(new TopicSuggestionRow(topic, [this, topic] { chooseSuggestion(topic); }));
    _suggestions->setVisible(!matches.isEmpty());
}

// Builds a whole new strip of chips in place of the old one, even if the filters are unchanged.
void TopicCircularNetwork::refreshChips()
{
    QList<Topic> shown;
    // Looping over the filter ids outside keeps the chips in the order they were chosen. An id
    // missing from networkTopics gets no chip but stays in filterIds, so its chip returns if the
    // topic does.
    for (const QString &id : std::as_const(_state.filterIds))
        for (const Topic &topic : std::as_const(_plan.networkTopics))
            if (topic.id == id)
                shown.push_back(topic);
    auto *strip = new QWidget;
    auto *row = paddedRow(strip, QMargins(0, 5, 0, 5), 8);
    for (const Topic &topic : std::as_const(shown))
        row->addWidget(new TopicFilterChip(topic, [this, id = topic.id] { removeFilter(id); }));
    // Needed as the scroll area does not resize its widget; the strip takes the size its chips ask
    // for.
    strip->adjustSize();
    // The chip whose close was tapped goes later, with its strip.
    if (QWidget *old = _chipStrip->takeWidget()) {
        // takeWidget has passed ownership to this code. Left in place, the old strip would be
        // deleted at once by setWidget, destroying a chip whose callback may still be running.
        old->hide();
        old->deleteLater();
    }
    _chipStrip->setWidget(strip);
    _chipStrip->setVisible(!shown.isEmpty());
}

// Picks two columns or one from the shell metrics. Called from the constructor and on each resize.
void TopicCircularNetwork::arrange()
{
    const bool two = useDesktopShell(ShellMetrics::of(this));
    const QBoxLayout::Direction direction = two ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    _twoColumns = two;
    // Direction and spacing are set just when they differ, because setting either invalidates the
    // layout and this runs during resizing.
    if (_columns->direction() != direction)
        _columns->setDirection(direction);
    if (const int gap = two ? kColumnGap : kStackedGap; _columns->spacing() != gap)
        _columns->setSpacing(gap);
}

void TopicCircularNetwork::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// Paints the rounded ground behind the content, whose geometry leaves out the 8 of space above and
// below. The empty card brings its own decoration, so nothing is painted then.
void TopicCircularNetwork::paintEvent(QPaintEvent *)
{
    if (showsEmptyCard())
        return;
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::background());
    painter.drawRoundedRect(QRectF(_content->geometry()), kBlockRadius, kBlockRadius);
}

} // namespace lectorio
