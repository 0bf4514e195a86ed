/*
 * Writes one widget card as a JSON object that has all nine keys every time, with unused fields as
 * empty strings.
 */
#include "models/daily/widget_day_content.h"

namespace lectorio {

Json WidgetDayContent::toJson() const
{
    Json j = Json::object();
    j["date"] = date;
    j["renderKind"] = renderKind;
    j["title"] = title;
    j["body"] = body;
    j["label"] = label;
    j["question"] = question;
    j["answer"] = answer;
    j["source"] = source;
    j["deepLink"] = deepLink;
    return j;
}

} // namespace lectorio
