/*
 * Keeps the latest fraction by hymn id and emits changed() with that id when it differs; reporting
 * none drops the entry.
 */
#include "features/hymns/application/hymn_downloads_running.h"

namespace lectorio {

HymnDownloadsRunning &HymnDownloadsRunning::instance()
{
    static HymnDownloadsRunning running;
    return running;
}

std::optional<double> HymnDownloadsRunning::progressOf(const QString &hymnId) const
{
    const auto found = _fractions.constFind(hymnId);
    return found == _fractions.constEnd() ? std::nullopt : std::optional<double>(*found);
}

void HymnDownloadsRunning::report(const QString &hymnId, std::optional<double> fraction)
{
    // The same fraction again, or none for a hymn not listed, emits nothing.
    if (progressOf(hymnId) == fraction)
        return;
    if (fraction)
        _fractions.insert(hymnId, *fraction);
    else
        _fractions.remove(hymnId);
    Q_EMIT changed(hymnId);
}

} // namespace lectorio
