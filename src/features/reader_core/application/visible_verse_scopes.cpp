/*
 * Keeps the latest tokens of each built verse by id, with a separate list for first-built order;
 * both always hold the same ids.
 */
#include "features/reader_core/application/visible_verse_scopes.h"

namespace lectorio {

void VisibleVerseScopes::put(VisibleVerseSelectionScope scope)
{
    // Copied first, because the scope is moved from below.
    const QString id = scope.verseId;
    if (!_scopes.contains(id))
        _order.append(id);
    _scopes.insert(id, std::move(scope));
}

void VisibleVerseScopes::remove(const QString &verseId)
{
    if (_scopes.remove(verseId))
        _order.removeOne(verseId);
}

void VisibleVerseScopes::clear()
{
    _order.clear();
    _scopes.clear();
}

const VisibleVerseSelectionScope *VisibleVerseScopes::find(const QString &verseId) const
{
    // The pointer is good only until the scopes next change.
    const auto found = _scopes.constFind(verseId);
    return found == _scopes.constEnd() ? nullptr : &*found;
}

} // namespace lectorio
