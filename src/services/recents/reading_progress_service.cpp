/*
 * Stores a single reading position as JSON text in the user's preferences; save overwrites it
 * whole and load parses it back under the same key.
 */
#include "services/recents/reading_progress_service.h"

#include "platform/preference_store.h"

#include <QDateTime>

namespace lectorio {

namespace {

const QString kBaseKey = QStringLiteral("reading_progress");

} // namespace

ReadingProgressService::ReadingProgressService(UserKeys keys) : _keys(std::move(keys)) {}

ReadingProgressService &ReadingProgressService::instance()
{
    static ReadingProgressService service(UserKeys::session());
    return service;
}

std::optional<ReadingProgress> ReadingProgressService::load() const
{
    const auto text = _keys.preferences().getString(_keys.key(kBaseKey));
    if (!text || text->isEmpty())
        return std::nullopt;
    return ReadingProgress::fromJson(json::parseObject(*text));
}

void ReadingProgressService::save(const QString &bookId, int chapter, const QString &translationId,
                                  std::optional<int> verse) const
{
    // Filled by position, with translationId before bookId, unlike the parameters. Both are
    // strings, so swapping them would still compile. An absent verse replaces a stored one.
    const ReadingProgress progress{translationId, bookId, chapter, verse, QDateTime::currentMSecsSinceEpoch()};
    _keys.preferences().setString(_keys.key(kBaseKey), json::dump(progress.toJson()));
}

} // namespace lectorio
