/*
 * Feeds the position of an area's vertical scroll bar to a ReadToEndWatch and waits for it to say
 * that the end was reached. The first yes makes the watcher cut its signals, record the trigger
 * with the service and schedule its own deletion. The shorter overload fills in the shared service
 * instance and leaves the clock at its default.
 */
#include "shared/widgets/navigation/read_to_end_watcher.h"

#include "services/app_review/app_review_service.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>

namespace lectorio {

namespace {

class ReadToEndWatcher final : public QObject {
public:
    ReadToEndWatcher(QAbstractScrollArea *area, AppReviewTrigger trigger, AppReviewService &service,
                     ReadToEndWatch::Clock clock)
        : QObject(area), _bar(area->verticalScrollBar()), _service(&service), _watch(trigger, std::move(clock))
    {
        connect(_bar, &QScrollBar::valueChanged, this, &ReadToEndWatcher::_onScroll);
        // The end can move while the value stays put, as when the text is laid out anew or the
        // area is resized.
        connect(_bar, &QScrollBar::rangeChanged, this, &ReadToEndWatcher::_onScroll);
    }

private:
    void _onScroll()
    {
        // A scroll bar belongs to exactly one area; its range and value are logical pixels.
        const ScrollMetrics metrics{1, double(_bar->maximum()), double(_bar->value())};
        if (!_watch.observe(metrics))
            return;
        // deleteLater() acts only back in the event loop, so the signals are cut first to keep
        // further scrolling from reaching the watch.
        disconnect(_bar, nullptr, this, nullptr);
        if (_service)
            _service->recordDelight(_watch.trigger());
        deleteLater();
    }

    QPointer<QScrollBar> _bar;
    // Not owned: if the service is destroyed first, this reads null and the report is skipped.
    QPointer<AppReviewService> _service;
    ReadToEndWatch _watch;
};

} // namespace

void watchReadToEnd(QAbstractScrollArea *area, AppReviewTrigger trigger, AppReviewService &service,
                    ReadToEndWatch::Clock clock)
{
    if (area)
        new ReadToEndWatcher(area, trigger, service, std::move(clock));
}

void watchReadToEnd(QAbstractScrollArea *area, AppReviewTrigger trigger)
{
    watchReadToEnd(area, trigger, AppReviewService::instance());
}

} // namespace lectorio
