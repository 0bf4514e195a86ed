#include "features/letters/presentation/widgets/letter_list_paging.h"

#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

void LetterListPaging::fillRows(QVBoxLayout &column, int count, const std::function<void(int)> &addRow)
{
    const int shown = std::min(_visibleCount, count);
    for (int i = 0; i < shown; ++i)
        addRow(i);
    if (shown < count) {
        column.addWidget(lettersLoadingTile());
        _moreRemain = true;
    }
    column.addStretch(1);
}

void LetterListPaging::showBody(QWidget *body)
{
    const QSignalBlocker quiet(_scroll->verticalScrollBar());
    const int scrolled = _scroll->verticalScrollBar()->value();
    body->setAutoFillBackground(false);
    _scroll->setWidget(body);
    _scroll->verticalScrollBar()->setValue(scrolled);
}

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
