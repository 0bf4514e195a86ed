#pragma once

// A text-to-speech engine as the pronunciation control uses it. Rates are
// on the scale of 0 to 1 with 0.5 the normal speed.

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio {

class SpeechEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<> setVolume(double volume) = 0;
    virtual QCoro::Task<> stop() = 0;
    // Whether a voice speaks the language of a locale ("el-GR"); may throw.
    virtual QCoro::Task<bool> isLanguageAvailable(QString locale) = 0;
    virtual QCoro::Task<> setLanguage(QString locale) = 0;
    virtual QCoro::Task<> setSpeechRate(double rate) = 0;
    // Starts speaking; the answer is the engine's own word on it, for the log.
    virtual QCoro::Task<QString> speak(QString text) = 0;

Q_SIGNALS:
    void completed();
    void cancelled();
    void failed(const QString &message);
};

using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

} // namespace lectorio
