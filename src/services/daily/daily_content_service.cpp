#include "services/daily/daily_content_service.h"

namespace lectorio {

qint64 DailyContentService::dayOrdinal(const QDate &date)
{
    return qint64(date.year()) * 372 + qint64(date.month()) * 31 + qint64(date.day());
}

} // namespace lectorio
