#include "services/analysis/topic_verse_weight_service.h"

namespace lectorio {

TopicVerseWeightService &TopicVerseWeightService::instance()
{
    static TopicVerseWeightService service;
    return service;
}

std::optional<TopicVerseWeight> TopicVerseWeightService::latestForReference(const QString &reference) const
{
    const auto it = _latestByReference.constFind(reference);
    if (it == _latestByReference.constEnd())
        return std::nullopt;
    return *it;
}

void TopicVerseWeightService::recordLatest(const QString &reference, const TopicVerseWeight &weight)
{
    _latestByReference.insert(reference, weight);
}

} // namespace lectorio
