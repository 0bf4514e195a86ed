#include "features/letters/presentation/widgets/letter_list_paging.h"

#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

QWidget *centredListMessage(const QString &text, int inset)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addStretch(1);
    layout->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                         .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    layout->addStretch(1);
    return box;
}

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
