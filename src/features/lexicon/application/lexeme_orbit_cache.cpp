/*
 * Keeps one graph cell per Strong's number and lends it to views through leases. The first watch
 * creates the entry, ties its cell to the settings it depends on and starts a keep-alive timer;
 * later watches only raise the count. An entry goes when no lease is left and the timer has run
 * out, whichever happens last.
 */
#include "features/lexicon/application/lexeme_orbit_cache.h"

#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/lexicon/application/lexeme_orbit_loader.h"
#include "shared/state/asset_pack_generation.h"
#include "utils/async.h"

namespace lectorio {

struct LexemeOrbitCache::Entry {
    std::unique_ptr<LexemeOrbitCell> cell;
    std::unique_ptr<OneShotTimer> keepAlive;
    int watchers = 0;
};

LexemeOrbitLease::LexemeOrbitLease(QPointer<LexemeOrbitCache> cache, QString strong, LexemeOrbitCell *cell)
    : _cache(std::move(cache)), _strong(std::move(strong)), _cell(cell)
{
}

// The lease may outlive the cache; the guarded pointer is then null and there is nothing to give
// back.
LexemeOrbitLease::~LexemeOrbitLease()
{
    if (_cache)
        _cache->release(_strong);
}

LexemeOrbitCache::LexemeOrbitCache(Sources sources, QObject *parent) : QObject(parent), _sources(std::move(sources))
{
    if (!_sources.timers)
        _sources.timers = eventLoopTimers();
    if (!_sources.load)
        _sources.load = loadLexemeOrbitGraph;
}

LexemeOrbitCache::~LexemeOrbitCache() = default;

std::unique_ptr<LexemeOrbitLease> LexemeOrbitCache::watch(const QString &strong)
{
    std::shared_ptr<Entry> &entry = _entries[strong];
    if (!entry) {
        entry = std::make_shared<Entry>();
        const LexemeOrbitLoader load = _sources.load;
        TranslationStore *translations = _sources.translations;
        LexiconPreferencesStore *preferences = _sources.preferences;
        // Captures copies instead of the cache, because the cell is deleted later than its entry.
        // The settings are read when the loader runs, so a rebuild sees the current ones.
        entry->cell = std::make_unique<LexemeOrbitCell>([load, strong, translations, preferences] {
            return load(preferences ? preferences->preferredSourceIds() : QStringList(), strong,
                        translations ? translations->translationId() : QString());
        });
        if (translations)
            entry->cell->watchSelected(translations, &TranslationStore::changed,
                                       [translations] { return translations->translationId(); });
        if (preferences)
            entry->cell->watchSelected(preferences, &LexiconPreferencesStore::changed,
                                       [preferences] { return preferences->preferredSourceIds(); });
        if (_sources.generation)
            entry->cell->watch(_sources.generation, &AssetPackGeneration::changed);
        entry->keepAlive = _sources.timers();
        // Dropping the entry destroys this timer, so its callback defers the drop instead of doing
        // it directly.
        const auto hold = [this, strong, timer = entry->keepAlive.get()] {
            timer->start(kKeepAlive, [this, strong] { deferCall(this, [this, strong] { dropIfUnused(strong); }); });
        };
        connect(entry->cell.get(), &MemoCellSignals::changed, this, hold);
        // Starts the hold before any build, so an entry whose cell is never read expires too.
        hold();
    }
    ++entry->watchers;
    return std::make_unique<LexemeOrbitLease>(QPointer<LexemeOrbitCache>(this), strong, entry->cell.get());
}

void LexemeOrbitCache::release(const QString &strong)
{
    const auto found = _entries.constFind(strong);
    if (found == _entries.cend())
        return;
    // While the timer runs, its own callback sees to the drop. A lease given back after 60 seconds
    // leaves the entry until 180; one given back after 300 asks for the drop here.
    if (--(*found)->watchers <= 0 && !(*found)->keepAlive->isActive())
        deferCall(this, [this, strong] { dropIfUnused(strong); });
}

void LexemeOrbitCache::dropIfUnused(const QString &strong)
{
    // Checks again, as a new watch may have arrived since the drop was deferred.
    const auto found = _entries.constFind(strong);
    if (found == _entries.cend() || (*found)->watchers > 0 || (*found)->keepAlive->isActive())
        return;
    // A cell may still be settling a build; it goes once this turn is over.
    std::shared_ptr<Entry> entry = *found;
    _entries.erase(found);
    // The connected handler holds a raw pointer to the timer, which dies with the entry while the
    // cell lives on.
    entry->cell->disconnect(this);
    entry->cell.release()->deleteLater();
}

} // namespace lectorio
