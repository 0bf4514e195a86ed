/*
 * Makes recordings on a bounded thread pool and shares one recording among all who ask for the
 * same key while its job is in the table. ask joins or creates a job, runNext speaks the job at
 * the front and answers its askers, and abandon withdraws one asker. _mutex guards the table, the
 * waiting line and the jobs' counters; speaking itself runs outside it.
 */
#include "speech_queue.h"

#include <QPromise>

#include <stdexcept>

namespace lectorio::local {

struct SpeechQueue::Job {
    Speak speak;
    // Each asker's answer, made from the recording once it is spoken.
    struct Asker {
        std::shared_ptr<QPromise<MadeObject>> answer;
        std::function<QByteArray(const SpokenRecording &)> toBytes;
    };
    QList<Asker> askers;
    // Not the size of askers: one that leaves lowers this count but stays in the list, so its
    // future is still answered.
    int waiting = 0; // askers that have not gone
    bool started = false;

    // Answers every asker with what it makes of the recording, or with why there is none.
    void answerAll(const std::optional<SpokenRecording> &recording, const std::string &failure)
    {
        for (const Asker &asker : askers) {
            MadeObject made{std::nullopt, 500, failure};
            if (recording) {
                // Each conversion has its own try, so one that throws gives its asker status 500
                // and the others still get their bytes.
                try {
                    made = MadeObject{asker.toBytes(*recording)};
                } catch (const std::exception &error) {
                    made.failure = error.what();
                }
            }
            asker.answer->addResult(std::move(made));
            asker.answer->finish();
        }
        askers.clear();
    }
};

SpeechQueue::SpeechQueue(Limits limits) : _limits(limits) { _speakers.setMaxThreadCount(std::max(1, limits.speakers)); }

// The pool's tasks use this object, so they must end before its members are destroyed.
SpeechQueue::~SpeechQueue() { waitForIdle(); }

ObjectMaking SpeechQueue::ask(const QString &key, Speak speak, std::function<QByteArray(const SpokenRecording &)> toBytes)
{
    auto answer = std::make_shared<QPromise<MadeObject>>();
    answer->start();
    std::shared_ptr<Job> job;
    {
        const QMutexLocker lock(&_mutex);
        job = _jobs.value(key);
        if (!job) {
            // Only a new key can be refused. With a limit of 2 and two keys waiting, a third key
            // is turned away, while another asker for a waiting key joins its job.
            if (qsizetype(_waiting.size()) >= _limits.maxWaiting)
                return busyMaking("The server is speaking too much at once");
            job = std::make_shared<Job>();
            job->speak = std::move(speak);
            _jobs.insert(key, job);
            _waiting.push_back(key);
            // One task is started per job, but a task takes whichever key is at the front when it
            // runs.
            _speakers.start([this] { runNext(); });
        }
        job->askers.append({answer, std::move(toBytes)});
        ++job->waiting;
    }
    // Makes a repeated cancel harmless: a second decrement would count away another asker.
    auto abandoned = std::make_shared<std::atomic_bool>(false);
    return ObjectMaking{answer->future(), [this, key, job, abandoned] {
                            if (!abandoned->exchange(true))
                                abandon(key, job);
                        }};
}

void SpeechQueue::abandon(const QString &key, const std::shared_ptr<Job> &job)
{
    const QMutexLocker lock(&_mutex);
    // The last test matters after the job has finished: the key may by then belong to a newer job,
    // which must stay.
    if (--job->waiting > 0 || job->started || _jobs.value(key) != job)
        return;
    // Nobody waits for it any more: it goes before a speaker takes it.
    _jobs.remove(key);
    // The line and the table must change together, or runNext would find a key without a job.
    std::erase(_waiting, key);
    job->answerAll(std::nullopt, "nobody waits for the recording");
}

void SpeechQueue::runNext()
{
    std::shared_ptr<Job> job;
    QString key;
    {
        const QMutexLocker lock(&_mutex);
        // The task of an abandoned job still runs and may find nothing left to take.
        if (_waiting.empty())
            return;
        key = _waiting.front();
        _waiting.pop_front();
        job = _jobs.value(key);
        job->started = true;
    }
    std::optional<SpokenRecording> recording;
    std::string failure;
    try {
        recording = job->speak();
    } catch (const std::exception &error) {
        failure = error.what();
    }
    // Askers join until the job leaves the table; then the answers go out.
    {
        const QMutexLocker lock(&_mutex);
        // Once the job is out of the table, ask creates a new one for the key, so answerAll can
        // walk the askers without the lock.
        _jobs.remove(key);
        // Failed attempts count as well.
        ++_spoken;
    }
    job->answerAll(recording, failure);
}

int SpeechQueue::jobs() const
{
    const QMutexLocker lock(&_mutex);
    return int(_jobs.size());
}

int SpeechQueue::askers() const
{
    const QMutexLocker lock(&_mutex);
    int waiting = 0;
    for (const auto &job : _jobs)
        waiting += job->waiting;
    return waiting;
}

int SpeechQueue::speaking() const
{
    const QMutexLocker lock(&_mutex);
    // Jobs stay in the table while spoken but leave the line: 3 jobs with 1 waiting means 2 are
    // being spoken.
    return int(_jobs.size() - qsizetype(_waiting.size()));
}

int SpeechQueue::spoken() const
{
    const QMutexLocker lock(&_mutex);
    return _spoken;
}

void SpeechQueue::waitForIdle() { _speakers.waitForDone(); }

SpeechQueue &serverSpeech()
{
    // Created on the first call and shared by all callers; C++ makes this initialisation
    // thread-safe.
    static SpeechQueue queue;
    return queue;
}

} // namespace lectorio::local
