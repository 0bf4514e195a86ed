/*
 * Starts with the catalogue's order and lets initialize replace it once with the stored order,
 * after _sanitizeOrder has dropped unknown and repeated ids and added the missing ones.
 */
#include "features/lexicon_text/application/lexicon_preferences_store.h"

#include "platform/preference_store.h"
#include "services/lexicon/lexicon_source_config.h"

#include <algorithm>

namespace lectorio {

LexiconPreferencesStore::LexiconPreferencesStore(PreferenceStore *preferences, QObject *parent)
    : QObject(parent), _preferences(preferences), _sourceIds(_defaultSourceIds())
{
}

QStringList LexiconPreferencesStore::_defaultSourceIds()
{
    QStringList ids;
    for (const LexiconSourceConfig &source : lexiconSourceCatalogue())
        ids << source.id;
    return ids;
}

QStringList LexiconPreferencesStore::_sanitizeOrder(const std::optional<QStringList> &stored)
{
    const QStringList defaults = _defaultSourceIds();
    if (!stored || stored->isEmpty())
        return defaults;
    QStringList order;
    for (const QString &id : *stored)
        if (defaults.contains(id) && !order.contains(id))
            order << id;
    // Going upwards puts earlier missing ids in place before later ones. With defaults a, b, c and
    // a stored order of c, a, the missing b goes to position 1 and gives c, b, a.
    for (qsizetype position = 0; position < defaults.size(); ++position)
        if (!order.contains(defaults.at(position)))
            order.insert(std::min(position, order.size()), defaults.at(position));
    return order;
}

QCoro::Task<> LexiconPreferencesStore::initialize()
{
    if (_loaded)
        co_return;
    PreferenceStore *store = _preferences;
    if (!store && PreferenceStore::hasInstance())
        store = &PreferenceStore::instance();
    if (store)
        _sourceIds = _sanitizeOrder(store->getStringList(kSourceOrderKey));
    // Set only after the read, so a call that threw can be repeated. Without a store the defaults
    // count as loaded, and changed is still sent.
    _loaded = true;
    Q_EMIT changed();
}

} // namespace lectorio
