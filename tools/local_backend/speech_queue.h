#pragma once

// The server's speakers: recordings are made a few at a time from a bounded
// queue, one job per recording however many ask for it, and a job whose
// askers have all gone before it started is dropped.

#include "object_maker.h"
#include "spoken_audio.h"

#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>

namespace lectorio::local {

class SpeechQueue {
public:
    struct Limits {
        int speakers = 2;
        // Jobs waiting for a speaker; an ask for another recording is answered busy.
        int maxWaiting = 16;
    };
    using Speak = std::function<SpokenRecording()>;

    explicit SpeechQueue(Limits limits);
    explicit SpeechQueue() : SpeechQueue(Limits{}) {}
    ~SpeechQueue();

    // The making of the recording `key` (spoken by `speak` unless a job for it
    // runs or waits already) as the object `toBytes` makes of it; a busy
    // making when the queue is full.
    [[nodiscard]] ObjectMaking ask(const QString &key, Speak speak,
                                   std::function<QByteArray(const SpokenRecording &)> toBytes);
    // Jobs running or waiting now.
    [[nodiscard]] int jobs() const;
    // Askers waiting for those jobs.
    [[nodiscard]] int askers() const;
    // Jobs a speaker has taken and not finished.
    [[nodiscard]] int speaking() const;
    // Recordings spoken so far.
    [[nodiscard]] int spoken() const;
    // Waits until no job runs (for tests and shutdown).
    void waitForIdle();

private:
    struct Job;
    void runNext();
    void abandon(const QString &key, const std::shared_ptr<Job> &job);

    Limits _limits;
    mutable QMutex _mutex;
    QHash<QString, std::shared_ptr<Job>> _jobs;
    std::deque<QString> _waiting;
    int _spoken = 0;
    QThreadPool _speakers;
};

// The process's speakers, shared by every spoken object the server offers.
[[nodiscard]] SpeechQueue &serverSpeech();

} // namespace lectorio::local
