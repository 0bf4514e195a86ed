#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// One day's card for the home-screen widget feeds; unused fields stay empty.
struct WidgetDayContent {
    QString date;
    QString renderKind; // "votd", "catechism", "sabbathPrep" or "lordsDay"
    QString title;
    QString body;
    QString label;
    QString question;
    QString answer;
    QString source;
    QString deepLink;

    [[nodiscard]] Json toJson() const;
};

} // namespace lectorio
