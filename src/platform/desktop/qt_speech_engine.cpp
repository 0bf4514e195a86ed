/*
 * Wraps QTextToSpeech, turning its state changes into completed, cancelled and failed signals. The
 * coroutines never suspend: each one does its work within the call, and the end of an utterance is
 * learned from the signals. Two flags link the calls to the state handler, one for speech under
 * way and one for a requested stop.
 */
#include "platform/desktop/qt_speech_engine.h"

#include <QLocale>
#include <QTextToSpeech>

#include <algorithm>

namespace lectorio {
namespace {

// Completion and cancel are told apart by whether stop was asked for.
class QtSpeechEngine final : public SpeechEngine {
public:
    QtSpeechEngine() : _speech(new QTextToSpeech(this))
    {
        // Speaking followed by Ready ends an utterance: cancelled if stop() came between,
        // otherwise completed. A Ready with no Speaking before it, such as the engine finishing
        // its setup, emits nothing.
        connect(_speech, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Speaking) {
                _speaking = true;
                return;
            }
            if (state == QTextToSpeech::Error) {
                _speaking = false;
                Q_EMIT failed(_speech->errorString());
                return;
            }
            if (state != QTextToSpeech::Ready || !_speaking)
                return;
            _speaking = false;
            if (_stopping)
                Q_EMIT cancelled();
            else
                Q_EMIT completed();
            _stopping = false;
        });
    }

    QCoro::Task<> setVolume(double volume) override
    {
        _speech->setVolume(volume);
        co_return;
    }
    QCoro::Task<> stop() override
    {
        // Set before the engine is told to stop, since the state change may arrive inside that
        // call. When nothing is being spoken it becomes false, so a stop in silence does not mark
        // a later utterance as cancelled.
        _stopping = _speaking;
        _speech->stop();
        co_return;
    }
    QCoro::Task<bool> isLanguageAvailable(QString locale) override
    {
        const QLocale wanted(locale);
        const QList<QLocale> locales = _speech->availableLocales();
        // Only the language is compared, not the territory: "en-GB" counts as available when just
        // "en-US" is offered.
        co_return std::any_of(locales.cbegin(), locales.cend(),
                              [&wanted](const QLocale &offered) { return offered.language() == wanted.language(); });
    }
    QCoro::Task<> setLanguage(QString locale) override
    {
        _speech->setLocale(QLocale(locale));
        co_return;
    }
    QCoro::Task<> setSpeechRate(double rate) override
    {
        _speech->setRate(qtSpeechRate(rate));
        co_return;
    }
    QCoro::Task<QString> speak(QString text) override
    {
        _stopping = false;
        _speech->say(text);
        // Returns once the text is handed over, not when it has been spoken; "1" means only that
        // the engine shows no error at this point.
        co_return _speech->state() == QTextToSpeech::Error ? QStringLiteral("error: ") + _speech->errorString()
                                                           : QStringLiteral("1");
    }

private:
    QTextToSpeech *_speech;
    bool _speaking = false;
    bool _stopping = false;
};

} // namespace

double qtSpeechRate(double rate)
{
    // Maps 0.5 to 0, 0.25 to -0.5 and 1.0 to 1. Input outside the scale is clamped: 1.2 would give
    // 1.4 and becomes 1.
    return std::clamp((rate - 0.5) * 2.0, -1.0, 1.0);
}

std::unique_ptr<SpeechEngine> createPlatformSpeechEngine()
{
    return std::make_unique<QtSpeechEngine>();
}

} // namespace lectorio
