/*
 * Finds out which downloadable translations are hosted by trying to read the index of each. The
 * index read is discarded; only success or failure counts. The program's own check turns an
 * unknown outcome into "not hosted".
 */
#include "services/bible/online/hosted_translations.h"

#include "services/bible/online/remote_bible_service.h"
#include "services/downloads/binary_download_client.h"

#include <vector>

namespace lectorio {

QCoro::Task<std::optional<bool>> serverHoldsTranslationIndex(QString translationId)
{
    try {
        (void)co_await RemoteBibleService::instance().fetchIndexJson(translationId);
        co_return true;
    } catch (const HttpStatusException &error) {
        // A 404 gives false. A 503 falls through to none, like other exceptions, since it does not
        // tell whether the index exists.
        if (error.status() >= 400 && error.status() < 500)
            co_return false;
    } catch (...) {
    }
    co_return std::nullopt;
}

TranslationIndexCheck remoteTranslationIndexCheck()
{
    return [](QString translationId) -> QCoro::Task<bool> {
        // Not hosted, or not reachable: either way nothing to download.
        co_return (co_await serverHoldsTranslationIndex(std::move(translationId))).value_or(false);
    };
}

QCoro::Task<QList<BibleTranslation>> hostedBibleTranslations(TranslationIndexCheck check)
{
    const QList<BibleTranslation> &candidates = downloadableBibleTranslations();
    std::vector<QCoro::Task<bool>> checks;
    checks.reserve(candidates.size());
    // QCoro tasks start when created, so creating them all before the first await lets the
    // requests overlap.
    for (const BibleTranslation &translation : candidates)
        checks.push_back(check(translation.id));
    QList<BibleTranslation> hosted;
    // Awaited in list order, so the result keeps that order whichever check finishes first.
    for (qsizetype i = 0; i < candidates.size(); ++i)
        if (co_await std::move(checks[std::size_t(i)]))
            hosted.push_back(candidates.at(i));
    co_return hosted;
}

} // namespace lectorio
