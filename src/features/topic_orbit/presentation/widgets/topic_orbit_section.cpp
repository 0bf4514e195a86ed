/*
 * Turns the topic data it is given into an orbit graph and shows either a map with its hint or a
 * one-line empty note. The constructor builds at once, then again when the tag maps have loaded,
 * and the study store's change signal can trigger further builds. All three routes go through
 * rebuild(), which compares a key of sizes and flags with the stored one and leaves the widgets
 * alone when they match. A real rebuild replaces the whole shown widget, so pointers taken from
 * mapPanel() or emptyNote() hold only until the next one.
 */
#include "features/topic_orbit/presentation/widgets/topic_orbit_section.h"

#include "services/study/bible_study_store.h"
#include "features/topic_orbit/application/topic_orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_legend.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "shared/navigation/router.h"
#include "services/topics/topic_associations_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// The section may be destroyed while the load is awaited, so it is held by a QPointer and tested
// before done() runs. That test is what lets the callback use its own pointer unchecked.
QCoro::Task<> loadTagMaps(QPointer<TopicOrbitSection> section, std::function<void()> done)
{
    co_await TopicAssociationsService::instance().ensureLoaded();
    if (section)
        done();
}

} // namespace

TopicOrbitSection::TopicOrbitSection(TopicOrbitSectionData data, Router &router, BibleStudyStore &study, QWidget *parent)
    : QWidget(parent), _data(std::move(data)), _router(&router), _study(&study), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("TopicOrbitSection"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    connect(&study, &BibleStudyStore::changed, this, &TopicOrbitSection::rebuild);
    rebuild();
    // The related topics come with the tag maps: build again once they are in.
    const QPointer<TopicOrbitSection> self(this);
    // Clearing the key forces a build even when the tag maps were in before the first one, where
    // cacheKey() could come out the same.
    startDetached(loadTagMaps(self, [self] {
        self->_key.clear();
        self->rebuild();
    }));
}

// Joins the topic id, seven sizes from the page's data, the loaded flag and the number of study
// topics. Contents are not compared: a topic added to the store changes the key, a renamed one
// does not.
QString TopicOrbitSection::cacheKey() const
{
    const TopicAssociationsService &tags = TopicAssociationsService::instance();
    return QStringList{_data.topic.id,
                       QString::number(_data.scripture.confessional.size()),
                       QString::number(_data.scripture.cited.size()),
                       QString::number(_data.scripture.scanCited.size()),
                       QString::number(_data.scripture.aiTagged.size()),
                       QString::number(_data.letters.size()),
                       QString::number(_data.hymns.size()),
                       QString::number(_data.letterRefs.size()),
                       tags.isLoaded() ? QStringLiteral("true") : QStringLiteral("false"),
                       QString::number(_study ? _study->topics().size() : 0)}
        .join(QLatin1Char('|'));
}

void TopicOrbitSection::rebuild()
{
    // Both are QPointers and turn null when the router or the store is destroyed; whatever is
    // shown then stays as it is.
    if (!_study || !_router)
        return;
    const QString key = cacheKey();
    if (_graph && key == _key)
        return;
    _key = key;
    const TopicAssociationsService &tags = TopicAssociationsService::instance();
    QHash<QString, Topic> topicsById;
    for (const Topic &topic : _study->topics())
        topicsById.insert(topic.id, topic);
    // Tag maps that are not in yet are passed as empty hashes, so the graph can be built without
    // waiting for them.
    _graph = buildTopicOrbitGraph({.topic = _data.topic,
                                   .scripture = _data.scripture,
                                   .letters = _data.letters,
                                   .hymns = _data.hymns,
                                   .letterRefs = _data.letterRefs,
                                   .letterTopicIds = tags.letterTopicIds.value_or(QHash<QString, QStringList>{}),
                                   .hymnTopicIds = tags.hymnTopicIds.value_or(QHash<QString, QStringList>{}),
                                   .topicsById = topicsById});
    // The old widget goes with everything in it, so both pointers into it are cleared before a
    // branch below sets one again.
    discardWidgetLater(_shown);
    _panel = nullptr;
    _emptyNote = nullptr;
    if (_graph->isEmpty()) {
        _shown = _emptyNote = new KitText(kEmpty, {.font = kitFont(14), .colour = &AppColors::textMuted}, this);
        _column->addWidget(_shown);
        return;
    }
    _shown = new QWidget(this);
    auto *column = flushColumn(_shown, 10);
    column->addWidget(new KitText(kHint, {.font = kitFont(13), .colour = &AppColors::textSecondary}, _shown));
    OrbitMapPanelOptions options;
    options.legend = new OrbitLegend(*_graph);
    options.height = kMapHeight;
    options.rootCard = true;
    const OrbitGraphPtr graph = _graph;
    const QString footnote = QStringLiteral("%1 letters \u00B7 %2 hymns are tagged with this topic. The map shows a few "
                                            "of each; the lists below have them all.")
                                 .arg(_data.letters.size())
                                 .arg(_data.hymns.size());
    // The builder captures values and QPointers instead of the section, so it keeps matching the
    // graph it was made for even after a later rebuild. Without a router it makes no card.
    options.cardBuilder = [graph, footnote, router = _router, study = _study](const OrbitCardScope &scope) -> QWidget * {
        if (!router)
            return nullptr;
        // The footnote speaks of the whole topic, so only the root's card carries it.
        const bool isRoot = scope.node.id == graph->rootId();
        return new OrbitNodeCard({.node = scope.node,
                                  .translation = QStringLiteral("kjv"),
                                  .isRoot = isRoot,
                                  .footnote = isRoot ? std::optional<QString>(footnote) : std::nullopt,
                                  .relation = scope.relation},
                                 {.router = *router, .study = study.data()});
    };
    _panel = new OrbitMapPanel(_graph, std::move(options), _shown);
    column->addWidget(_panel);
    _column->addWidget(_shown);
    _shown->show();
}

} // namespace lectorio
