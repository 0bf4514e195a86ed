/*
 * Hands a card the cells it reads and calls back when one changes. Each kind of cell has at most
 * one connection, replaced on every request, so repeated requests do not multiply the callbacks.
 * stop() cuts both connections but keeps the cached comparison for a later request with the same
 * key.
 */
#include "features/insights/presentation/widgets/edition_card_watch.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_text.h"

namespace lectorio {

EditionCardWatch::EditionCardWatch(InsightsProviders &providers, QObject *owner, std::function<void()> changed)
    : _providers(providers), _owner(owner), _changed(std::move(changed))
{
}

void EditionCardWatch::stop()
{
    QObject::disconnect(_scanWatch);
    QObject::disconnect(_witnessesWatch);
}

MemoCell<BookTermScan> &EditionCardWatch::scan(const QString &bookId)
{
    MemoCell<BookTermScan> &cell = _providers.bookTermScan(bookId);
    QObject::disconnect(_scanWatch);
    // Connected before prime(), so a change signalled while priming is heard.
    _scanWatch = QObject::connect(&cell, &MemoCellSignals::changed, _owner, [this] { _changed(); });
    cell.prime();
    return cell;
}

MemoCell<EditionWitnesses> &EditionCardWatch::witnesses(const QString &bookId, int chapter,
                                                        const QString &translationId, const QList<int> &verses)
{
    const QString key = witnessesKey(bookId, chapter, translationId, verses);
    // The QPointer is null once the cell is destroyed, which forces a new request even under an
    // unchanged key.
    if (!_witnesses || key != _witnessesKey) {
        _witnesses = &_providers.editionWitnesses(bookId, chapter, translationId, verses);
        _witnessesKey = key;
    }
    MemoCell<EditionWitnesses> &cell = *_witnesses;
    QObject::disconnect(_witnessesWatch);
    _witnessesWatch = QObject::connect(&cell, &MemoCellSignals::changed, _owner, [this] { _changed(); });
    cell.prime();
    return cell;
}

} // namespace lectorio
