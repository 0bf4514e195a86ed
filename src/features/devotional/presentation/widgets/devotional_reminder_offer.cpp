/*
 * Pins the offer to zero height, so it takes no vertical room in a layout.
 */
#include "features/devotional/presentation/widgets/devotional_reminder_offer.h"

namespace lectorio {

DevotionalReminderOffer::DevotionalReminderOffer(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
}

} // namespace lectorio
