/*
 * Shows the topic map section and keeps its map, trail and card in step with the loaded cloud.
 * Changes of the provider's cell arrive in cloudChanged, which shows the loading ring, hides the
 * section on failure, or passes the cloud on to the desktop map or the narrow view. In the narrow
 * layout, the trail and card only steer _controller; the view reports selections to
 * selectedChanged, which updates _selectedId and the trail and then rebuilds the card.
 * contentChanged tells listeners to measure the section again.
 */
#include "features/topics/presentation/widgets/map/topics_cloud_section.h"

#include "services/study/bible_study_store.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/topic_cloud_text.h"
#include "features/topics/application/topic_locations.h"
#include "features/topics/presentation/widgets/map/topics_cloud_card.h"
#include "features/topics/presentation/widgets/map/topics_map_desktop.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Stands for "no topic selected" in the trail. It must differ from every topic's id, or tapping
// that topic's step would show the whole map instead of focusing it.
const QString kAllTopics = QStringLiteral("*all");
constexpr double kMapRadius = 18;

// One entry of the colour key: a 9 px dot, 6 px, the label.
QWidget *keyEntry(const QColor &colour, const QString &label, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *row = flushRow(entry, 6);
    row->addWidget(new ColourDot(colour, 9, entry), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(label, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}, entry), 0,
                   Qt::AlignVCenter);
    return entry;
}

} // namespace

// Gives the trail bar a node for each step it can show: a cloud of 40 topics makes 41 nodes, with
// "All topics" first. There are no edges, since the bar gets its relation texts from the callback
// that calls relation().
OrbitGraphPtr topicCloudTrailGraph(const TopicCloud &cloud)
{
    QList<OrbitNode> nodes;
    nodes.reserve(qsizetype(cloud.nodes().size()) + 1);
    nodes.append({.id = kAllTopics, .kind = OrbitNodeKind::related, .label = QStringLiteral("All topics")});
    for (const TopicCloudNode &node : cloud.nodes())
        nodes.append({.id = node.id, .kind = OrbitNodeKind::topic, .label = node.name});
    return std::make_shared<const OrbitGraph>(QList<OrbitEdge>{}, std::move(nodes), kAllTopics);
}

TopicsCloudSection::TopicsCloudSection(Router &router, BibleStudyStore &study, bool desktop, QWidget *parent)
    : QWidget(parent), _desktop(desktop), _router(&router), _study(&study), _column(new QVBoxLayout(this))
{
    // The tab's sections column gives every section its 20 px sides.
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    auto *heading = new QHBoxLayout;
    heading->addWidget(new KitText(QStringLiteral("Topic Map"), {.font = kitFont(19, 700), .wrap = false}, this), 1);
    _count = new KitText(QString(), {.font = kitFont(12.5), .colour = &AppColors::textMuted, .wrap = false}, this);
    heading->addWidget(_count, 0, Qt::AlignVCenter);
    _column->addLayout(heading);
    _column->addSpacing(4);
    _column->addWidget(new KitText(desktop ? QStringLiteral("Topics that share a lot of Scripture sit together. Each sphere "
                                                            "is sized by its verses. Click one to see its connections; drag "
                                                            "to turn the map, scroll to zoom.")
                                           : QStringLiteral("Topics that share a lot of Scripture sit together. Each sphere "
                                                            "is sized by its verses. Tap one to see its connections; drag "
                                                            "sideways to turn the map, pinch to zoom."),
                                   {.font = kitFont(13), .colour = &AppColors::textSecondary}, this));
    _column->addSpacing(12);

    _loading = new QWidget(this);
    _loading->setFixedHeight(120);
    auto *centre = new QHBoxLayout(_loading);
    centre->addWidget(new LoadingRing(_loading), 0, Qt::AlignCenter);
    _column->addWidget(_loading);

    // Holds the narrow layout's map, colour key, trail and card, and stays hidden until a cloud
    // with topics arrives. On the desktop it is never shown; TopicsMapDesktop goes into _column
    // instead.
    _mapArea = new QWidget(this);
    auto *map = flushColumn(_mapArea, 0);
    _mapBox = new QWidget(_mapArea);
    auto *box = new QVBoxLayout(_mapBox);
    box->setContentsMargins(0, 0, 0, 0);
    map->addWidget(_mapBox);
    map->addSpacing(8);
    auto *key = new QWidget(_mapArea);
    auto *keyRow = new WrapLayout(14, 4, Qt::AlignLeft, key);
    keyRow->addWidget(keyEntry(QColor::fromRgba(orbitNodeKindColor(OrbitNodeKind::topic)),
                               QStringLiteral("Mostly cited by theologians"), key));
    keyRow->addWidget(keyEntry(lerpColor(AppColors::textMuted(), AppColors::background(), 0.45),
                               QStringLiteral("Mostly AI-tagged"), key));
    map->addWidget(key);
    // The trail bar and the card are created later, and the card is replaced again and again.
    // Their own slots keep them in this order under the key.
    _trailSlot = new QVBoxLayout;
    map->addLayout(_trailSlot);
    map->addSpacing(10);
    _cardSlot = new QVBoxLayout;
    map->addLayout(_cardSlot);
    _mapArea->hide();
    _column->addWidget(_mapArea);

    MemoCell<TopicCloudPtr> &cell = topicCloudProvider(study);
    // Connected before prime() so that a change it sets off is not missed. The direct call
    // afterwards covers a cell that already holds a value and has nothing to announce.
    connect(&cell, &MemoCellSignals::changed, this, [this] { cloudChanged(); });
    cell.prime();
    cloudChanged();
}

// Null when nothing is selected, when no cloud has arrived, or when the selected id is not in the
// current cloud. _selectedId can therefore be set while this returns null.
const TopicCloudNode *TopicsCloudSection::selected() const
{
    return _selectedId && _cloud ? _cloud->byId(*_selectedId) : nullptr;
}

void TopicsCloudSection::cloudChanged()
{
    if (!_study)
        return;
    MemoCell<TopicCloudPtr> &cell = topicCloudProvider(*_study);
    // An error counts as failure only without a value; if an earlier cloud is still there, it
    // stays on show. A failure hides the whole section, heading included, and a later value brings
    // it back.
    const bool failed = cell.error() && !cell.value();
    setVisible(!failed);
    if (failed || !cell.value()) {
        _loading->setVisible(!failed);
        Q_EMIT contentChanged();
        return;
    }
    const TopicCloudPtr cloud = *cell.value();
    _loading->hide();
    _count->setText(QStringLiteral("%1 topics").arg(cloud->nodes().size()));
    if (_desktop) {
        _cloud = cloud;
        showDesktopMap();
        Q_EMIT contentChanged();
        return;
    }
    _mapArea->setVisible(!cloud->nodes().empty());
    // Compares the pointers, not the contents. The same cloud announced twice leaves the view,
    // trail and card as they are.
    if (cloud == _cloud) {
        Q_EMIT contentChanged();
        return;
    }
    // The cloud, trail graph and trail are set before the view is created or updated, because a
    // selection it reports runs through selectedChanged, which reads all three.
    _cloud = cloud;
    _trailGraph = topicCloudTrailGraph(*cloud);
    _trail.syncWith(_trailGraph);
    if (!_view) {
        // The view's callback can be called after the section is gone, so it holds a QPointer,
        // which turns null then, instead of a bare this.
        QPointer<TopicsCloudSection> self(this);
        _view = new TopicCloudView(cloud, _controller,
                                   {.onSelect = [self](const TopicCloudNode *node) {
                                        if (self)
                                            self->selectedChanged(node);
                                    },
                                    .onHover = {},
                                    .background = &AppColors::background,
                                    .layout = TopicCloudChromeLayout::mobile},
                                   _mapBox);
        _view->setCornerRadius(kMapRadius, &AppColors::border);
        _mapBox->layout()->addWidget(_view);
        fitMapHeight();
    } else {
        _view->setCloud(cloud);
    }
    syncTrail();
    // Also emits contentChanged for this path; the earlier returns above emit it themselves.
    rebuildCard();
}

void TopicsCloudSection::showDesktopMap()
{
    // An empty cloud only hides an existing desktop map. The widget is kept, so a later cloud with
    // topics reaches it through setCloud and no second map is added to the column.
    if (_cloud->nodes().empty() || !_router || !_study) {
        if (_desktopMap)
            _desktopMap->hide();
        return;
    }
    if (_desktopMap) {
        _desktopMap->setCloud(_cloud);
        _desktopMap->show();
        return;
    }
    _desktopMap = new TopicsMapDesktop(*_router, *_study, _cloud, this);
    _column->addWidget(_desktopMap);
    _desktopMap->show();
}

void TopicsCloudSection::selectedChanged(const TopicCloudNode *node)
{
    _selectedId = node ? std::optional(node->id) : std::nullopt;
    // Must come before rebuildCard, since previousStep() reads the trail and expects its last step
    // to be the selected topic. A null node is recorded as the "All topics" step.
    _trail.visit(node ? node->id : kAllTopics);
    syncTrail();
    rebuildCard();
}

void TopicsCloudSection::syncTrail()
{
    if (!_trailGraph)
        return;
    // The bar is created once and afterwards only given the new graph and trail, so its callbacks
    // must look up the current state through self.
    if (_trailBar) {
        _trailBar->setTrail(_trailGraph, _trail);
        return;
    }
    QPointer<TopicsCloudSection> self(this);
    _trailBar = new OrbitTrailBar(
        _trailGraph, _trail,
        [self](const QString &id) {
            if (!self)
                return;
            // Only steers the controller; _selectedId is left to selectedChanged, so the map and
            // the card cannot disagree over a tap here.
            if (id == kAllTopics)
                self->_controller.showAll();
            else
                self->_controller.focus(id);
        },
        [self](const QString &from, const QString &to) { return self ? self->relation(from, to) : std::nullopt; },
        _mapArea);
    _trailSlot->addWidget(_trailBar);
    _trailBar->show();
}

void TopicsCloudSection::rebuildCard()
{
    // The rebuild can be set off by a tap on a chip inside the old card, which must survive until
    // its handler has returned.
    discardWidgetLater(_card);
    const TopicCloudNode *node = selected();
    std::optional<QString> description;
    if (node && _study) {
        // The cloud's nodes are matched to the study's topics by id. Without a match the
        // description stays empty and the card leaves that line out.
        for (const Topic &topic : _study->topics()) {
            if (topic.id == node->id) {
                description = topic.description;
                break;
            }
        }
    }
    QPointer<TopicsCloudSection> self(this);
    _card = new TopicsCloudCard(
        {.cloud = _cloud, .node = node, .description = description, .previous = previousStep()},
        {.onFocus = [self](const QString &id) {
             if (self)
                 self->_controller.focus(id);
         },
         .onOpen = [self](const QString &id) {
             if (self && self->_router)
                 self->_router->push(topicDetailLocation(id));
         },
         .onVerse = [self](const TopicCloudVerse &verse) {
             if (self && self->_router)
                 self->_router->go(topicVerseLocation(verse.bookId, verse.chapter, verse.verse));
         }},
        _mapArea);
    _cardSlot->addWidget(_card);
    _card->show(); // counted by the height the signal's listeners measure
    Q_EMIT contentChanged();
}

// With the trail at A, B and B selected, this returns A. With "All topics" before A, the lookup
// finds no node and gives null, so the first topic opened shows no relation box. A trail whose
// last step is not the selected topic also gives null.
const TopicCloudNode *TopicsCloudSection::previousStep() const
{
    const QStringList &ids = _trail.ids();
    if (ids.size() < 2 || !_selectedId || ids.constLast() != *_selectedId || !_cloud)
        return nullptr;
    return _cloud->byId(ids[ids.size() - 2]);
}

// Gives nullopt when the step came from "All topics", which has no node in the cloud, or when the
// two topics are not linked. Otherwise the text reads "from", the earlier topic's name, a comma
// and the link's summary.
std::optional<QString> TopicsCloudSection::relation(const QString &from, const QString &to) const
{
    if (!_cloud)
        return std::nullopt;
    const TopicCloudLink *link = topicsCloudRelationLink(*_cloud, from, to);
    const TopicCloudNode *fromNode = _cloud->byId(from);
    if (!link || !fromNode)
        return std::nullopt;
    return QStringLiteral("from ") + fromNode->name + QStringLiteral(", ") + topicCloudLinkSummary(*link);
}

void TopicsCloudSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitMapHeight();
}

// Picks the height from the window's width, not the section's own, which is narrower by the
// margins around it. As the height plays no part in the choice, the resize it causes sets the same
// value again and settles.
void TopicsCloudSection::fitMapHeight()
{
    if (_desktop)
        return;
    const int windowWidth = window() ? window()->width() : width();
    _mapBox->setFixedHeight(windowWidth >= wideWindow ? wideMapHeight : narrowMapHeight);
}

} // namespace lectorio
