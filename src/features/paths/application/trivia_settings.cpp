/*
 * Keeps the level and size of chapter rounds in memory and mirrors them to the preference store.
 * load() fills them once, and a setter changes the value, announces it and then writes it. Storage
 * errors are logged and do not reach the caller, so the settings also work for the session without
 * a store.
 */
#include "features/paths/application/trivia_settings.h"

#include "features/paths/application/trivia_play_request.h"
#include "platform/preference_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include <exception>

namespace lectorio {

namespace {

int allowedTriviaCount(qint64 count) { return TriviaSettings::kCounts.contains(int(count)) ? int(count) : 0; }

} // namespace

TriviaSettings::TriviaSettings(PreferenceStore *store, QObject *parent) : QObject(parent), _store(store) {}

TriviaSettings &TriviaSettings::instance()
{
    // The application object owns the instance and deletes it at exit; the QPointer then reads
    // null instead of dangling.
    static QPointer<TriviaSettings> settings;
    if (!settings)
        settings = new TriviaSettings(nullptr, QCoreApplication::instance());
    return *settings;
}

PreferenceStore *TriviaSettings::_preferences() const
{
    // Looked up on each use, so a store that appears after this object was created is still found.
    if (_store)
        return _store;
    return PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
}

void TriviaSettings::load()
{
    if (_loaded)
        return;
    // Set before the read, so a failed read is not tried again.
    _loaded = true;
    try {
        if (PreferenceStore *store = _preferences()) {
            _level = triviaLevelOr(store->getString(kLevelKey), TriviaLevel::ramp);
            const std::optional<qint64> count = store->getInt(kCountKey);
            _count = count ? allowedTriviaCount(*count) : 0;
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "[trivia] round settings unreadable, defaults kept:" << error.what();
    }
    // Sent after a failed read too, so listeners learn that loading is over.
    Q_EMIT changed();
}

void TriviaSettings::setLevel(TriviaLevel level)
{
    _level = level;
    // Counts as loaded, or a later load() would overwrite the choice with the stored value.
    _loaded = true;
    Q_EMIT changed();
    try {
        if (PreferenceStore *store = _preferences())
            store->setString(kLevelKey, triviaLevelName(level));
    } catch (const std::exception &error) {
        qWarning().noquote() << "[trivia] could not store the round level:" << error.what();
    }
}

void TriviaSettings::setCount(int count)
{
    _count = allowedTriviaCount(count);
    _loaded = true;
    Q_EMIT changed();
    try {
        if (PreferenceStore *store = _preferences())
            store->setInt(kCountKey, _count);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[trivia] could not store the round size:" << error.what();
    }
}

QString triviaChapterCountLabel(int count) { return count == 0 ? QStringLiteral("All") : QString::number(count); }

} // namespace lectorio
