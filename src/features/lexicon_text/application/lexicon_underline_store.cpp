/*
 * Keeps a pinned flag that audio can suspend and later restore, and a hint that appears when
 * pinning while it has not been seen. initialize should run before the first pin, as it loads the
 * flag that holds the hint back.
 */
#include "features/lexicon_text/application/lexicon_underline_store.h"

#include "platform/preference_store.h"
#include "services/session/user_session.h"

#include <QDebug>

namespace lectorio {

LexiconUnderlineStore::LexiconUnderlineStore(PreferenceStore *preferences, QObject *parent)
    : QObject(parent), _preferences(preferences)
{
}

PreferenceStore *LexiconUnderlineStore::_store() const
{
    if (_preferences)
        return _preferences;
    return PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
}

QCoro::Task<> LexiconUnderlineStore::initialize()
{
    PreferenceStore *store = _store();
    if (!store)
        co_return;
    try {
        _hintSeen = store->getBool(UserSession::key(kHintSeenKey)).value_or(false);
    } catch (const PreferenceError &error) {
        qWarning().noquote() << "[LexiconUnderline] hint flag unreadable:" << error.what();
    }
}

void LexiconUnderlineStore::setPinned(bool value)
{
    // An explicit choice cancels the pending restore. This comes before the early return because
    // _pinned is already false during suspension, and switching off then must still keep it off
    // when audio ends.
    _suspendedForAudio = false;
    if (value == _pinned)
        return;
    _pinned = value;
    // Visibility is worked out before _markHintSeen sets the flag it depends on.
    _hintVisible = value && !_hintSeen;
    if (_hintVisible)
        _markHintSeen();
    Q_EMIT changed();
}

QCoro::Task<> LexiconUnderlineStore::dismissHint()
{
    if (_hintVisible) {
        _hintVisible = false;
        Q_EMIT changed();
    }
    // The hint is marked as seen even if it was not showing.
    _markHintSeen();
    co_return;
}

void LexiconUnderlineStore::_markHintSeen()
{
    _hintSeen = true;
    PreferenceStore *store = _store();
    if (!store)
        return;
    try {
        store->setBool(UserSession::key(kHintSeenKey), true);
    } catch (const PreferenceError &) {
        // The flag in memory holds for this run.
    }
}

void LexiconUnderlineStore::setAudioActive(bool active)
{
    if (active) {
        // A repeated call with true also stops here, leaving the suspension in place for the later
        // restore.
        if (!_pinned)
            return;
        _pinned = false;
        _suspendedForAudio = true;
        // The end of audio restores the pin but not the hint.
        _hintVisible = false;
    } else {
        if (!_suspendedForAudio)
            return;
        _pinned = true;
        _suspendedForAudio = false;
    }
    Q_EMIT changed();
}

} // namespace lectorio
