/*
 * Charts how one topic's passages spread over Bible books against all passages, once the KJV index
 * is available. The constructor either draws at once or starts a load, whose end comes back
 * through indexLoadEnded. Store changes, topic picks and finished loads all lead to refresh, which
 * works out the state afresh and ends in showOnly, the one place that switches between ring,
 * message and chart. The index pointer is fetched again on each refresh and not kept.
 */
#include "features/analytics/presentation/widgets/topic_testament_radar.h"

#include "features/analytics/application/study_radar_counts.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "services/study/bible_study_store.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kKjv = QStringLiteral("kjv");

} // namespace

KjvIndexAccess bibleJsonKjvIndex(BibleJsonService &bibles)
{
    // Both functions hold the service by reference, so it must outlive every copy of this struct,
    // including the one a running load carries.
    return KjvIndexAccess{
        .loadedIndex = [&bibles]() -> const BibleIndex * {
            return bibles.isBibleLoaded(kKjv) ? &bibles.getBibleIndex(kKjv) : nullptr;
        },
        .load = [&bibles] { return bibles.loadBibleData(kKjv); },
    };
}

TopicTestamentRadar::TopicTestamentRadar(BibleStudyStore &store, KjvIndexAccess kjv, QWidget *parent)
    : AnalyticsCardFrame(12, 0, 20, parent), _store(store), _kjv(std::move(kjv))
{
    setObjectName(QStringLiteral("TopicTestamentRadar"));
    QVBoxLayout *body = this->body();
    _chartPart = new QWidget;
    auto *column = flushColumn(_chartPart, 0);
    column->addWidget(new KitText(QStringLiteral("Topic Coverage by Book"),
                                  {.font = kitFont(18, 700), .colour = &AppColors::text}));
    column->addSpacing(6);
    column->addWidget(
        new KitText(QStringLiteral("Compare a topic against overall coverage across the most-referenced books."),
                    {.font = kitFont(13), .colour = &AppColors::textSecondary}));
    column->addSpacing(16);
    _picker = makeTopicPicker();
    column->addWidget(_picker);
    column->addSpacing(12);
    _chart = new RadarChart({}, {}, 252, 4);
    _noBooks = new KitText(QStringLiteral("Not enough passage data to chart by book."),
                           {.font = kitFont(13), .colour = &AppColors::textMuted});
    column->addWidget(_chart);
    column->addWidget(_noBooks);
    body->addWidget(_chartPart);
    _ring = new LoadingRing;
    _ring->setFixedHeight(64);
    body->addWidget(_ring);
    _message = new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textMuted,
                                       .alignment = Qt::AlignHCenter | Qt::AlignTop});
    body->addWidget(_message);
    _retry = new AnalyticsTextButton(QStringLiteral("Retry"), [this] { requestIndex(); });
    body->addWidget(_retry, 0, Qt::AlignHCenter);
    // Signals are connected after all parts exist, because refresh and showOnly touch the chart,
    // ring, message and button without null checks.
    connect(_picker, &QComboBox::currentIndexChanged, this, &TopicTestamentRadar::pickTopic);
    _store.onChanged(this, [this] { refresh(); });
    if (_kjv.loadedIndex())
        refresh();
    else
        requestIndex();
}

// Serves the first load and the Retry button alike. The failure flag is cleared first, so a store
// change during the load shows the ring and not the old error. The ring is shown before the start,
// since a load that ends at once has already chosen the next view.
void TopicTestamentRadar::requestIndex()
{
    _loadFailed = false;
    showOnly(View::loading);
    // The coroutine gets a guarded pointer and its own copy of the load function, so the card may
    // be destroyed while the load is still running.
    startDetached(awaitKjvIndex(QPointer<TopicTestamentRadar>(this), _kjv.load));
}

void TopicTestamentRadar::indexLoadEnded(bool failed)
{
    // A load that ends without the list is as good as a failed one: a spinner would turn for ever.
    _loadFailed = failed || !_kjv.loadedIndex();
    refresh();
}

void TopicTestamentRadar::pickTopic(int index)
{
    const QString id = _picker->itemData(index).toString();
    // A combo box without a current item reports index -1, whose data reads as an empty string.
    // The earlier pick is then kept.
    if (id.isEmpty())
        return;
    _selectedTopicId = id;
    refresh();
}

void TopicTestamentRadar::showOnly(View view)
{
    _view = view;
    _chartPart->setVisible(view == View::chart);
    _ring->setVisible(view == View::loading);
    _message->setVisible(view == View::loadFailed || view == View::noTopics);
    _retry->setVisible(view == View::loadFailed);
    if (view == View::loadFailed)
        _message->setText(QStringLiteral("Unable to load Bible data."));
    else if (view == View::noTopics)
        _message->setText(QStringLiteral("Add topics to see testament coverage."));
}

void TopicTestamentRadar::changeEvent(QEvent *event)
{
    AnalyticsCardFrame::changeEvent(event);
    // The picker is null until the constructor has made it, and a change event can arrive before
    // that.
    if (_picker && isPaletteChange(event))
        styleTopicPicker(_picker);
}

void TopicTestamentRadar::refresh()
{
    const BibleIndex *kjv = _kjv.loadedIndex();
    // The index is tested before the failure flag, so a list that became available in another way
    // is charted even after a failed load.
    if (!kjv) {
        showOnly(_loadFailed ? View::loadFailed : View::loading);
        return;
    }
    const QList<Topic> topics = topicsByPassageCount(_store.topics());
    // Without a topic to chart the card shows the message, and the stored pick is left as it is.
    const std::optional<Topic> charted = chartedTopic(topics, _selectedTopicId);
    if (!charted) {
        showOnly(View::noTopics);
        return;
    }
    fillTopicPicker(_picker, topics, _selectedTopicId);
    const RadarPlan plan = planTopicCoverage(_store.passages(), _store.getPassagesForTopic(charted->id), *kjv);
    // A plan without values for the topic still gives a second series, with an empty value list.
    _chart->setData(plan.labels, {{QStringLiteral("All Topics"), AppColors::textMuted(), plan.overall, &AppColors::textMuted},
                                  {charted->name, AppColors::primary(), plan.topic.value_or(QList<double>{}), &AppColors::primary}});
    // Chart and note replace each other inside the chart part, so the title and picker stay usable
    // and the view still counts as chart when there are no books.
    _chart->setVisible(!plan.labels.isEmpty());
    _noBooks->setVisible(plan.labels.isEmpty());
    showOnly(View::chart);
}

} // namespace lectorio
