/*
 * Stands in for a real speech engine and writes each request into a script object that the test
 * keeps hold of. The engine is made later, by the code under test, so the shared script is the
 * test's way to set answers beforehand and read the calls afterwards.
 */
#pragma once

// A speech engine that records what it was asked and answers as told.

#include "platform/speech_engine.h"

#include <QSet>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace lectorio::test {

struct FakeSpeechScript {
    QSet<QString> voices{QStringLiteral("en-US")};
    bool availabilityFails = false;
    QStringList calls; // "stop", "available el-GR", "language en-US", "rate 0.4", "speak theos", "volume 1"
    // Counts constructions, so a test can tell a reused engine from a new one.
    int engines = 0;
};

class FakeSpeechEngine final : public SpeechEngine {
public:
    explicit FakeSpeechEngine(std::shared_ptr<FakeSpeechScript> script) : _script(std::move(script))
    {
        ++_script->engines;
    }

    QCoro::Task<> setVolume(double volume) override
    {
        _script->calls << QStringLiteral("volume %1").arg(volume);
        co_return;
    }
    QCoro::Task<> stop() override
    {
        _script->calls << QStringLiteral("stop");
        // Cancellation is signalled only when an utterance was under way, so a stop before the
        // first speak is recorded but emits nothing.
        if (_speaking) {
            _speaking = false;
            Q_EMIT cancelled();
        }
        co_return;
    }
    QCoro::Task<bool> isLanguageAvailable(QString locale) override
    {
        _script->calls << QStringLiteral("available ") + locale;
        // The call is already recorded by now, so a failing question still shows in the list.
        if (_script->availabilityFails)
            throw std::runtime_error("no answer");
        co_return _script->voices.contains(locale);
    }
    QCoro::Task<> setLanguage(QString locale) override
    {
        _script->calls << QStringLiteral("language ") + locale;
        co_return;
    }
    QCoro::Task<> setSpeechRate(double rate) override
    {
        _script->calls << QStringLiteral("rate %1").arg(rate);
        co_return;
    }
    QCoro::Task<QString> speak(QString text) override
    {
        _script->calls << QStringLiteral("speak ") + text;
        // Stays set until stop() or finish(), since nothing here ends an utterance by itself.
        _speaking = true;
        co_return QStringLiteral("1");
    }

    void finish()
    {
        _speaking = false;
        Q_EMIT completed();
    }

private:
    std::shared_ptr<FakeSpeechScript> _script;
    bool _speaking = false;
};

[[nodiscard]] inline SpeechEngineFactory fakeSpeechEngines(const std::shared_ptr<FakeSpeechScript> &script)
{
    // The lambda holds its own shared pointer, so the script outlives whichever of test and engine
    // goes first.
    return [script] { return std::make_unique<FakeSpeechEngine>(script); };
}

} // namespace lectorio::test
