/*
 * Builds the closing card of a finished devotional and keeps its line about tomorrow's reading in
 * step with a plan that may load later. The constructor fixes tomorrow's date key, lays out the
 * page with an empty slot, subscribes to that day's plan and starts it. Each change then runs
 * _syncTomorrow(), which compares the wanted text with the line on show and rebuilds the slot only
 * if they differ.
 */
#include "features/devotional/presentation/widgets/devotional_finish_card.h"

#include "features/devotional/application/devotional_providers.h"
#include "services/devotional/progress/devotional_store_support.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "features/devotional/presentation/widgets/devotional_card_scroll.h"
#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "features/devotional/presentation/widgets/devotional_pill_button.h"
#include "features/devotional/presentation/widgets/devotional_reminder_offer.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

// The first scripture step in list order decides; later ones are ignored. A plan without one gives
// no label, and the card then shows no line.
std::optional<QString> devotionalTomorrowLabel(const QList<DevotionalStep> &steps)
{
    for (const DevotionalStep &step : steps)
        if (step.kind == DevotionalStepKind::scripture)
            return step.toolLabel;
    return std::nullopt;
}

DevotionalTomorrowLine::DevotionalTomorrowLine(const QString &label, QWidget *parent)
    : QWidget(parent),
      _text(new KitText(QStringLiteral("Tomorrow's reading · ") + label,
                        {.font = kitFont(13.5, 700), .colour = &AppColors::primary,
                         .alignment = Qt::AlignHCenter | Qt::AlignTop}))
{
    // Equal stretches at both ends keep the icon and text together in the middle of the row.
    auto *row = flushRow(this, 6);
    row->addStretch(1);
    row->addWidget(new KitIcon(QStringLiteral("calendar_today"), 15, &AppColors::primary), 0, Qt::AlignTop);
    row->addWidget(_text, 0);
    row->addStretch(1);
}

QString DevotionalTomorrowLine::text() const { return _text->text(); }

DevotionalStreakWidgetTip::DevotionalStreakWidgetTip(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The first call fetches the clock and the second reads it. Adding 24 hours at 00:30 on a 25-hour
// day would give 23:30 on the same date; addDays(1) doesn't have that problem.
QString DevotionalFinishCard::tomorrowKey()
{
    // The next calendar date: a clock change cannot leave "tomorrow" on today.
    return devotionalDateKey(devotionalProcessClock()().date().addDays(1));
}

// _tomorrowKey is computed once, so a card left open past midnight keeps asking for the day it was
// built for.
DevotionalFinishCard::DevotionalFinishCard(DevotionalProviders &providers, std::function<void()> onDone,
                                           QWidget *parent)
    : QWidget(parent), _providers(&providers), _tomorrowKey(tomorrowKey()), _tomorrowSlot(new QVBoxLayout)
{
    setObjectName(QStringLiteral("DevotionalFinishCard"));
    auto *page = new QWidget;
    auto *column = flushColumn(page, 0);
    column->addSpacing(8);
    column->addWidget(new KitIcon(QStringLiteral("check_circle"), 56, &devotionalGreen), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(new KitText(QStringLiteral("Journey complete"),
                                  {.font = kitFont(20, 800), .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addSpacing(6);
    column->addWidget(new KitText(QStringLiteral("Well done. Lord willing, again tomorrow."),
                                  {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    // Without margins or spacing the empty slot takes no room; the gap above the line is added
    // together with the line.
    _tomorrowSlot->setContentsMargins(0, 0, 0, 0);
    _tomorrowSlot->setSpacing(0);
    column->addLayout(_tomorrowSlot);
    column->addSpacing(18);
    column->addWidget(new DevotionalReminderOffer);
    column->addSpacing(12);
    column->addWidget(new DevotionalStreakWidgetTip);
    column->addSpacing(18);
    _done = new DevotionalPillButton(QStringLiteral("Done"), std::move(onDone));
    column->addWidget(_done);
    column->addStretch(1);

    auto *outer = flushColumn(this);
    outer->addWidget(devotionalCardScroll(page));

    MemoCell<QList<DevotionalStep>> &plan = providers.plan(_tomorrowKey, 1);
    // Connected before prime(), so a change announced during priming isn't missed. The direct
    // _syncTomorrow() call afterwards covers a plan that already holds its value and has nothing
    // to announce.
    connect(&plan, &MemoCellSignals::changed, this, &DevotionalFinishCard::_syncTomorrow);
    plan.prime();
    _syncTomorrow();
}

void DevotionalFinishCard::_syncTomorrow()
{
    if (!_providers)
        return;
    // Must use the same key and second argument as the constructor, whose cell is the one being
    // listened to. While the plan has no value, the label is empty and an existing line is
    // removed.
    const std::optional<QList<DevotionalStep>> &steps = _providers->plan(_tomorrowKey, 1).value();
    const std::optional<QString> label = steps ? devotionalTomorrowLabel(*steps) : std::nullopt;
    // The prefix has to match the one in DevotionalTomorrowLine exactly. If they differed, the
    // comparison below would never find the line up to date and each signal would rebuild it.
    const QString wanted = label ? QStringLiteral("Tomorrow's reading · ") + *label : QString();
    if (wanted == (_tomorrow ? _tomorrow->text() : QString()))
        return;
    if (_tomorrow) {
        delete _tomorrow;
        _tomorrow = nullptr;
        // Deleting the line leaves its 14-pixel spacer in the slot. takeAt() hands over ownership,
        // so the items are deleted here; otherwise every new label would push the line another 14
        // down.
        while (QLayoutItem *item = _tomorrowSlot->takeAt(0))
            delete item;
    }
    if (!label)
        return;
    _tomorrowSlot->addSpacing(14);
    _tomorrow = new DevotionalTomorrowLine(*label);
    _tomorrowSlot->addWidget(_tomorrow);
}

} // namespace lectorio
