/*
 * Loads, reorders and saves a short list of ids in the user's preferences. read remembers the
 * namespace it loaded for, and ids and record compare it with the current one before using _ids.
 * initialize and record emit changed; ids does not, even when it reads again.
 */
#include "services/recents/recent_ids_store.h"

#include "platform/preference_store.h"
#include "utils/json.h"

namespace lectorio {

RecentIdsStore::RecentIdsStore(Rules rules, UserKeys keys, QObject *parent)
    : QObject(parent), _rules(std::move(rules)), _keys(std::move(keys))
{
}

QStringList RecentIdsStore::_decode(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return {};
    QStringList out;
    try {
        const Json value = json::parse(*text);
        if (!value.is_array())
            return {};
        for (const Json &element : value) {
            if (element.is_string())
                out << json::toQString(element);
        }
    } catch (const JsonError &) {
        return {};
    }
    return out;
}

bool RecentIdsStore::loadedForCurrentUser() const { return _loaded && _namespace == _keys.currentNamespace(); }

void RecentIdsStore::read()
{
    _namespace = _keys.currentNamespace();
    std::optional<QString> text;
    try {
        text = _keys.preferences().getString(_keys.key(_rules.baseKey));
    } catch (const PreferenceKindError &) {
        // A value of another kind is as unreadable as malformed text.
    }
    _ids = _decode(text);
    _loaded = true;
}

// Before the first load this returns an empty list without touching the preferences.
QStringList RecentIdsStore::ids()
{
    if (_loaded && !loadedForCurrentUser())
        read();
    return _loaded ? _ids : QStringList{};
}

void RecentIdsStore::initialize()
{
    if (_rules.loadOnce && loadedForCurrentUser())
        return;
    read();
    Q_EMIT changed();
}

void RecentIdsStore::reload()
{
    // Makes loadedForCurrentUser false, so initialize reads even under loadOnce.
    _loaded = false;
    initialize();
}

void RecentIdsStore::record(const QString &id)
{
    if (id.isEmpty())
        return;
    if (!loadedForCurrentUser())
        initialize();
    if (_rules.keepWhenFirst && !_ids.isEmpty() && _ids.first() == id)
        return;
    // With capacity 3 and the list a, b, c, recording b gives b, a, c, while recording d gives d,
    // a, b and drops c.
    QStringList next{id};
    for (const QString &other : std::as_const(_ids)) {
        if (other != id)
            next << other;
    }
    while (next.size() > _rules.capacity)
        next.removeLast();
    // Saved before listeners hear of it, so a refused write changes nothing.
    _keys.preferences().setString(_keys.key(_rules.baseKey), json::dump(Json(next)));
    _ids = std::move(next);
    Q_EMIT changed();
}

} // namespace lectorio
