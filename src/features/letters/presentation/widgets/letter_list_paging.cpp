#include "features/letters/presentation/widgets/letter_list_paging.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace lectorio {

QTimer *letterListTimer(int intervalMs, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(intervalMs);
    return timer;
}

LetterListPaging::LetterListPaging(QScrollArea *scroll, std::function<void()> grown, QObject *parent)
    : QObject(parent), _scroll(scroll), _step(letterListTimer(kStepMs, this))
{
    connect(_step, &QTimer::timeout, this, [this, grown = std::move(grown)] {
        _visibleCount += kPageSize;
        _stepping = false;
        grown();
    });
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LetterListPaging::onScroll);
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &LetterListPaging::onScroll);
}

void LetterListPaging::onScroll()
{
    const QScrollBar *bar = _scroll->verticalScrollBar();
    if (_stepping || !_moreRemain || bar->maximum() <= 0)
        return;
    if (bar->value() >= bar->maximum() - kNearEnd) {
        _stepping = true;
        _step->start();
    }
}

} // namespace lectorio
