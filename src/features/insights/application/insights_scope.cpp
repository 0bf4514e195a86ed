/*
 * Gives a scope its text form and a hash that keeps a whole book apart from its chapter 0.
 */
#include "features/insights/application/insights_scope.h"

namespace lectorio {

QString InsightsScope::toString() const
{
    return _chapter ? _bookId + QLatin1Char(' ') + QString::number(*_chapter) : _bookId;
}

size_t qHash(const InsightsScope &scope, size_t seed)
{
    return qHashMulti(seed, scope.bookId(), scope.chapter().value_or(0), scope.chapter().has_value());
}

} // namespace lectorio
