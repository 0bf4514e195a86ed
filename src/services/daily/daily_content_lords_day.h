#pragma once

#include "models/daily/widget_day_content.h"

namespace lectorio {

// The fixed card shown on the Lord's day.
[[nodiscard]] WidgetDayContent lordsDayContent(const QString &dateText);
// The fixed card shown the day before it.
[[nodiscard]] WidgetDayContent sabbathPrepContent(const QString &dateText);

} // namespace lectorio
