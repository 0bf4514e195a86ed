/*
 * Loads the orbit of one verse in a coroutine and shows a spinner box, a map or nothing, depending
 * on how the load went. setInputs() either starts a new load or adjusts the map in place;
 * startLoad() issues a ticket, runVerseOrbitLoad() awaits the loader, and finish() accepts the
 * answer only if that ticket is still current. The state, the last result and the panel together
 * decide visibility, and present() applies them after each change. The previous result and panel
 * survive until finish() runs, which keeps the old map up during a reload.
 */
#include "features/topic_orbit/presentation/widgets/verse_topic_orbit_card.h"

#include "services/study/bible_study_store.h"
#include "features/topic_orbit/presentation/widgets/orbit_legend.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kVerseOrbitBoxRadius = 16;

// The map's box while the first load runs: rounded, with a small spinner.
class OrbitLoadingBox final : public QWidget {
public:
    explicit OrbitLoadingBox(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("VerseTopicOrbitLoading"));
        auto *layout = new QVBoxLayout(this);
        // The ring is made without a parent; adding it to the layout installed on this box gives
        // it one.
        auto *ring = new LoadingRing(nullptr, 20, 2);
        ring->setFixedSize(28, 28);
        ring->setColour(AppColors::textMuted());
        layout->addWidget(ring, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::background());
        painter.drawRoundedRect(QRectF(rect()), kVerseOrbitBoxRadius, kVerseOrbitBoxRadius);
    }
};

} // namespace

// Everything is taken by value because the coroutine can outlive the call that started it, and the
// card too. Tickets are compared as pointers, not by the number inside: if verse A's load is still
// running when verse B's starts, the card holds B's ticket and A's answer is dropped. Holding its
// own share of the ticket also keeps that address from being reused for a later one.
QCoro::Task<> runVerseOrbitLoad(QPointer<VerseTopicOrbitCard> card, std::shared_ptr<int> ticket, VerseOrbitLoader loader,
                               VerseOrbitRequest request)
{
    // Stays empty when the loader throws, which finish() reads as a failed load.
    std::optional<VerseOrbitResult> result;
    try {
        // The call itself is inside the try as well, so an exception thrown before the first
        // suspension is caught too.
        QCoro::Task<VerseOrbitResult> loading = loader.load(std::move(request));
        result = co_await std::move(loading);
    } catch (const std::exception &error) {
        qWarning("VerseOrbit: the verse orbit failed: %s", error.what());
    }
    // A load overtaken by another verse answers nobody.
    if (card && card->_ticket == ticket)
        card->finish(std::move(result));
}

VerseTopicOrbitCard::VerseTopicOrbitCard(VerseOrbitCardInputs inputs, Router &router, BibleStudyStore *study,
                                         VerseOrbitLoader loader, QWidget *parent)
    : VerseOrbitCardView(parent), _inputs(std::move(inputs)), _router(&router), _study(study), _loader(loader),
      _column(new QVBoxLayout(this)), _placeholder(new OrbitLoadingBox(this))
{
    setObjectName(QStringLiteral("VerseTopicOrbitCard"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_placeholder);
    // Comes last because present() and finish() use the layout, the placeholder and the inputs.
    startLoad();
}

void VerseTopicOrbitCard::setInputs(VerseOrbitCardInputs inputs)
{
    // Compared before the new inputs are moved in, as the old values are gone afterwards. A change
    // of book label, translation or height alone does not load again.
    const bool reload = inputs.bookId != _inputs.bookId || inputs.chapter != _inputs.chapter
                        || inputs.verse != _inputs.verse || inputs.topicIds != _inputs.topicIds;
    const bool newTranslation = inputs.translation != _inputs.translation;
    _inputs = std::move(inputs);
    if (reload) {
        startLoad();
        return;
    }
    if (_panel) {
        // When only the tall flag turns on, for instance, the map eases from 320 to 350 over 250
        // milliseconds and keeps its panel.
        _panel->setMapHeight(mapHeight(), kHeightEasing);
        if (newTranslation)
            _panel->refreshCard();
    }
    present();
}

QString VerseTopicOrbitCard::footnote() const
{
    // Before the first result both counts read as 0. After a failed load they still come from the
    // last result that arrived.
    const int topics = _result ? _result->topicCount : 0;
    const int letters = _result ? _result->letterCount : 0;
    return QStringLiteral("%1 topics on the map \u00B7 %2 church letters cite this verse. Tap anything to go to it.")
        .arg(topics)
        .arg(letters);
}

void VerseTopicOrbitCard::startLoad()
{
    VerseOrbitRequest request{.bookId = _inputs.bookId,
                              .bookLabel = _inputs.bookLabel,
                              .chapter = _inputs.chapter,
                              .verse = _inputs.verse,
                              .topicsById = {},
                              .userTopics = {}};
    // Without a store both topic lists stay empty, and the verse is still loaded.
    if (_study)
        for (const Topic &topic : _study->topics())
            request.topicsById.insert(topic.id, topic);
    // Keeps the order of the input ids and drops those the store does not know. as_const keeps the
    // loop from detaching the shared list.
    for (const QString &id : std::as_const(_inputs.topicIds))
        if (request.topicsById.contains(id))
            request.userTopics.append(request.topicsById.value(id));
    _state = State::loading;
    ++_loads;
    // The new ticket must be in place before the load starts, since a coroutine may run on and
    // finish without ever suspending. It also makes every earlier load stale.
    _ticket = std::make_shared<int>(_loads);
    present();
    startDetached(runVerseOrbitLoad(this, _ticket, _loader, std::move(request)));
}

void VerseTopicOrbitCard::finish(std::optional<VerseOrbitResult> result)
{
    // A failure leaves the earlier result in place but still removes the panel below, so the card
    // then shows nothing.
    _state = result ? State::ready : State::failed;
    if (result)
        _result = std::move(result);
    discardWidgetLater(std::exchange(_panel, nullptr));
    // A missing or empty graph still counts as ready; it just gets no panel, and present() hides
    // the card.
    if (_state == State::ready && _result->graph && !_result->graph->isEmpty()) {
        const OrbitGraphPtr graph = _result->graph;
        OrbitMapPanelOptions options;
        options.legend = new OrbitLegend(*graph);
        options.height = mapHeight();
        options.radius = kVerseOrbitBoxRadius;
        options.rootCard = true;
        QPointer<VerseTopicOrbitCard> self(this);
        // Told after the event that carried it: the sheet may rebuild round the card.
        options.onInteract = [self] {
            // Queued with the card as context, so the callback runs from the event loop and not
            // inside the panel's own handler. It is read from the inputs at that moment, so one
            // replaced in between is the one called.
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self && self->_inputs.onInteract)
                        self->_inputs.onInteract();
                },
                Qt::QueuedConnection);
        };
        // Translation and footnote are read through the card each time a node card is built, not
        // captured once. This is why setInputs() only has to refresh the card when the translation
        // changes.
        options.cardBuilder = [self, graph](const OrbitCardScope &scope) -> QWidget * {
            if (!self || !self->_router)
                return nullptr;
            const bool isRoot = scope.node.id == graph->rootId();
            return new OrbitNodeCard({.node = scope.node,
                                      .translation = self->_inputs.translation,
                                      .isRoot = isRoot,
                                      .footnote = isRoot ? std::optional<QString>(self->footnote()) : std::nullopt,
                                      .relation = scope.relation},
                                     {.router = *self->_router, .study = self->_study.data()});
        };
        _panel = new OrbitMapPanel(graph, std::move(options), this);
        _column->addWidget(_panel);
    }
    // Visibility is settled before the signal goes out, so a listener already sees the final
    // state.
    present();
    Q_EMIT loaded();
}

// During a reload the old panel keeps this true. With neither a panel nor a first load running
// there is nothing to show.
bool VerseTopicOrbitCard::showsAnything() const { return _panel || (_state == State::loading && !_result); }

void VerseTopicOrbitCard::present()
{
    // The height follows the tall flag on every call, so the box takes the same room as the map
    // that replaces it.
    _placeholder->setFixedHeight(mapHeight());
    _placeholder->setVisible(_state == State::loading && !_result);
    // Shown outright: a panel made while the card was being moved between lists was left hidden.
    if (_panel)
        _panel->show();
    // A card not yet placed stays as it is: shown alone it would be a window of its own.
    if (parentWidget())
        setVisible(showsAnything());
    // The list round the card lays it out again for its new content.
    updateGeometry();
}

} // namespace lectorio
