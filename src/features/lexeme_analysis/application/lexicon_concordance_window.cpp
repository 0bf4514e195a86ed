/*
 * Keeps the rows of one concordance request and fetches just what a larger limit still lacks. Each
 * request is reduced to a key; a different key, or a change of asset packs, clears the rows and
 * raises the epoch. Since requests can interleave at the await, the epoch and the row count are
 * checked again before a page is appended. The object must outlive its running tasks, which use
 * its members after resuming.
 */
#include "features/lexeme_analysis/application/lexicon_concordance_window.h"

#include "services/asset_packs/asset_pack_changes.h"

namespace lectorio {
namespace {

QCoro::Task<QList<LexemeOccurrence>> concordancePageOf(LexiconConcordanceQuery query)
{
    return LexiconConcordance::instance().load(std::move(query));
}

} // namespace

LexiconConcordanceWindow::LexiconConcordanceWindow(Loader loader, QObject *parent)
    : QObject(parent), _loader(loader ? std::move(loader) : Loader(concordancePageOf))
{
    connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, this, &LexiconConcordanceWindow::reset);
}

LexiconConcordanceWindow &LexiconConcordanceWindow::instance()
{
    static LexiconConcordanceWindow window;
    return window;
}

void LexiconConcordanceWindow::reset()
{
    _key.reset();
    _rows.clear();
    _exhausted = false;
    ++_epoch;
}

QCoro::Task<QList<LexemeOccurrence>> LexiconConcordanceWindow::window(QStringList bookIds, std::optional<int> limit,
                                                                      QString source, QString strongNumber,
                                                                      QString translationId)
{
    // The limit is left out of the key, so requests that differ just in length share the rows. The
    // order of the books does count.
    const QString key = source + QLatin1Char('|') + strongNumber + QLatin1Char('|') + translationId +
                        QLatin1Char('|') + bookIds.join(QLatin1Char('+'));
    if (_key != key) {
        reset();
        _key = key;
    }
    const quint64 epoch = _epoch;
    while (!_exhausted) {
        const int held = int(_rows.size());
        if (limit && held >= *limit)
            break;
        const std::optional<int> wanted = limit ? std::optional<int>(*limit - held) : std::nullopt;
        QCoro::Task<QList<LexemeOccurrence>> loading = _loader({.source = source,
                                                                .strongNumber = strongNumber,
                                                                .bookIds = bookIds,
                                                                .translationId = translationId,
                                                                .offset = held,
                                                                .limit = wanted,
                                                                .withEnglish = true});
        QList<LexemeOccurrence> page = co_await std::move(loading);
        if (_epoch != epoch)
            break;
        // Another request appended meanwhile: ask again from the new end.
        if (_rows.size() != held)
            continue;
        // With 20 rows held and a limit of 50, 30 are wanted: a page of 30 is full, one of 12
        // marks the end. Without a limit, a single page is the end.
        const bool full = wanted && page.size() >= *wanted;
        _rows.append(std::move(page));
        if (!full)
            _exhausted = true;
    }
    // Rows held beyond the limit are cut off. A negative limit must become 0, because mid takes a
    // length of -1 as everything that is left.
    co_return limit ? _rows.mid(0, qMax(*limit, 0)) : _rows;
}

} // namespace lectorio
