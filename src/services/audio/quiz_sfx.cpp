/*
 * Plays a short sound for a right or wrong quiz answer when a stored switch allows it. Each play
 * first loads the switch, which is read from the preferences only once, and then builds the player
 * on first need. Exceptions from storage or audio end as log warnings, so a quiz carries on
 * silently.
 */
#include "services/audio/quiz_sfx.h"

#include "config/app_paths.h"
#include "platform/desktop/sound_effect_player.h"
#include "platform/preference_store.h"

#include <QCoreApplication>
#include <QPointer>

namespace lectorio {

namespace {

const QString kEnabledKey = QStringLiteral("quiz_sfx_enabled");

} // namespace

QString quizSoundAsset(QuizSound sound)
{
    return sound == QuizSound::correct ? QStringLiteral("review/correct.wav") : QStringLiteral("review/wrong.wav");
}

QuizSfx::QuizSfx(PreferenceStore *store, PlayerFactory makePlayer, QObject *parent)
    : QObject(parent), _store(store),
      _makePlayer(makePlayer ? std::move(makePlayer) : PlayerFactory(createSoundEffectPlayer))
{
}

QuizSfx::~QuizSfx() = default;

QuizSfx &QuizSfx::instance()
{
    // Owned by the application, so the audio objects go before it does.
    static QPointer<QuizSfx> sfx;
    // The QPointer turns null when the application deletes the object, so a later call never
    // returns a dangling one.
    if (!sfx)
        sfx = new QuizSfx(nullptr, {}, QCoreApplication::instance());
    return *sfx;
}

PreferenceStore &QuizSfx::_preferences() const
{
    return _store ? *_store : PreferenceStore::instance();
}

void QuizSfx::load()
{
    if (_loaded)
        return;
    try {
        _enabled = _preferences().getBool(kEnabledKey).value_or(true);
    } catch (const std::exception &error) {
        qWarning() << "[quiz-sfx] setting unreadable, sounds stay on:" << error.what();
        _enabled = true;
    }
    // Set after a failed read too, so later plays neither retry the read nor repeat the warning.
    _loaded = true;
    Q_EMIT changed();
}

void QuizSfx::setEnabled(bool enabled)
{
    _enabled = enabled;
    // Counts as loaded, so a later load() cannot put the stored value over this choice, even if
    // storing it fails below.
    _loaded = true;
    Q_EMIT changed();
    try {
        _preferences().setBool(kEnabledKey, enabled);
    } catch (const std::exception &error) {
        qWarning() << "[quiz-sfx] could not store the setting:" << error.what();
    }
}

void QuizSfx::play(QuizSound sound)
{
    load();
    if (!_enabled)
        return;
    try {
        if (!_player)
            _player = _makePlayer();
        // A factory that yields no player is asked again at the next play.
        if (!_player)
            return;
        _player->stop();
        _player->play(assetPath(quizSoundAsset(sound)));
    } catch (const std::exception &error) {
        qWarning() << "[quiz-sfx] playback failed:" << error.what();
    }
}

} // namespace lectorio
