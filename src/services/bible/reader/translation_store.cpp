/*
 * Holds the reading translation, the second one, the parallel switch and the recent pairs, and
 * mirrors them in the preference store. initialize loads the members and replaces ids that are not
 * known; the setters change them, record the current pair, save and emit changed. Ids are kept in
 * lower case, which the plain comparisons between them rely on.
 */
#include "services/bible/reader/translation_store.h"

#include "constants/bible_translations.h"
#include "platform/preference_store.h"

namespace lectorio {

namespace {

const QString kTranslationKey = QStringLiteral("translation_id");
const QString kSecondKey = QStringLiteral("translation_second_id");
const QString kParallelKey = QStringLiteral("translation_parallel");
const QString kRecentPairsKey = QStringLiteral("translation_recent_pairs");

bool isKnown(const QString &id) { return translationById(id) != nullptr; }

// A missing preference reads as an empty string, which callers put through isKnown like any other
// id.
QString storedId(const QString &key)
{
    return PreferenceStore::instance().getString(key).value_or(QString()).trimmed().toLower();
}

// Reads entries such as "kjv|web" and skips those that are malformed, name one translation twice,
// are unknown or repeat an earlier pair. The limit counts the pairs kept, so skipped entries take
// no place.
QList<TranslationPair> decodePairs(const QStringList &stored)
{
    QList<TranslationPair> pairs;
    for (const QString &entry : stored) {
        if (pairs.size() == TranslationStore::kRecentPairLimit)
            break;
        const QStringList parts = entry.toLower().split(QLatin1Char('|'));
        // The size test has to come first, because the later ones read both parts.
        if (parts.size() != 2 || parts.at(0) == parts.at(1) || !isKnown(parts.at(0)) || !isKnown(parts.at(1)))
            continue;
        const TranslationPair pair{parts.at(0), parts.at(1)};
        if (!pairs.contains(pair))
            pairs.append(pair);
    }
    return pairs;
}

} // namespace

TranslationStore::TranslationStore(QObject *parent) : QObject(parent) {}

// The other of the two translations that ship with the program, so that a new
// parallel view reads on every copy, with no server and no download.
QString TranslationStore::defaultSecondTranslationFor(const QString &id)
{
    // The result always differs from the given id, so the default never pairs a translation with
    // itself.
    return id.toLower() == QLatin1String("kjv") ? QStringLiteral("web") : QStringLiteral("kjv");
}

std::optional<QString> TranslationStore::secondFor(const QString &primaryId) const
{
    if (!_parallel || _secondTranslationId == primaryId.toLower())
        return std::nullopt;
    return _secondTranslationId;
}

// Moves the current pair to the front. Removing it first prevents a duplicate, and cutting the
// list at the limit drops the pairs used longest ago. Does nothing outside the parallel view, so
// callers may call it after any change.
void TranslationStore::_recordCurrentPair()
{
    if (!_parallel || _translationId == _secondTranslationId)
        return;
    const TranslationPair current{_translationId, _secondTranslationId};
    _recentPairs.removeAll(current);
    _recentPairs.prepend(current);
    if (_recentPairs.size() > kRecentPairLimit)
        _recentPairs.resize(kRecentPairLimit);
}

// Writes the form that decodePairs splits again, newest pair first.
void TranslationStore::_saveRecentPairs() const
{
    QStringList stored;
    stored.reserve(_recentPairs.size());
    for (const TranslationPair &pair : _recentPairs)
        stored.append(pair.primary + QLatin1Char('|') + pair.second);
    PreferenceStore::instance().setStringList(kRecentPairsKey, stored);
}

// There is no co_await here or in the setters, so each body runs to its end during the call, as a
// QCoro task starts at once.
QCoro::Task<> TranslationStore::initialize()
{
    PreferenceStore &prefs = PreferenceStore::instance();
    const QString reading = storedId(kTranslationKey);
    // Settled before the second translation, whose default depends on it.
    _translationId = isKnown(reading) ? reading : QStringLiteral("kjv");
    _parallel = prefs.getBool(kParallelKey).value_or(false);
    const QString second = storedId(kSecondKey);
    // A stored pair of equal ids is kept as it is; secondFor answers none for it.
    _secondTranslationId = isKnown(second) ? second : defaultSecondTranslationFor(_translationId);
    _recentPairs = decodePairs(prefs.getStringList(kRecentPairsKey).value_or(QStringList()));
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> TranslationStore::setTranslationId(QString id)
{
    id = id.toLower();
    PreferenceStore &prefs = PreferenceStore::instance();
    // Choosing the translation now shown second swaps the two: with kjv read and web second,
    // choosing web leaves kjv as second. This must happen before the old reading id is
    // overwritten.
    if (id == _secondTranslationId && id != _translationId) {
        _secondTranslationId = _translationId;
        prefs.setString(kSecondKey, _secondTranslationId);
    }
    _translationId = id;
    _recordCurrentPair();
    prefs.setString(kTranslationKey, _translationId);
    _saveRecentPairs();
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> TranslationStore::setSecondTranslationId(QString id)
{
    id = id.toLower();
    if (!isKnown(id) || id == _secondTranslationId || id == _translationId)
        co_return;
    _secondTranslationId = id;
    _recordCurrentPair();
    // Emitted before the preferences are written, so a directly connected slot sees the new
    // members while the stored values are still the old ones.
    Q_EMIT changed();
    PreferenceStore::instance().setString(kSecondKey, _secondTranslationId);
    _saveRecentPairs();
}

// Checks both ids before changing either, then sets them together. Going from a|b to c|d through
// the two single setters would also record c|b as a recent pair.
QCoro::Task<> TranslationStore::setPair(QString primary, QString second)
{
    primary = primary.toLower();
    second = second.toLower();
    if (primary == second || !isKnown(primary) || !isKnown(second))
        co_return;
    _translationId = primary;
    _secondTranslationId = second;
    _recordCurrentPair();
    Q_EMIT changed();
    PreferenceStore &prefs = PreferenceStore::instance();
    prefs.setString(kTranslationKey, _translationId);
    prefs.setString(kSecondKey, _secondTranslationId);
    _saveRecentPairs();
}

QCoro::Task<> TranslationStore::setParallel(bool on)
{
    if (on == _parallel)
        co_return;
    _parallel = on;
    // Switching on records the pair now shown; switching off leaves the recent list as it was.
    _recordCurrentPair();
    Q_EMIT changed();
    PreferenceStore::instance().setBool(kParallelKey, _parallel);
    _saveRecentPairs();
}

} // namespace lectorio
