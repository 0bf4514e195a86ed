/*
 * Loads the letter bodies of a collection's data file and downloads or deletes their narration one
 * letter at a time. Both jobs parse the file afresh through the same reader, so an unreadable file
 * simply gives them no letters. A bundle fills the caller's report as it goes and can end early,
 * either on the caller's word or because failures have used too much time. The report's sentence
 * then turns those counts into text for the user.
 */
#include "features/letters/application/letter_collection_audio.h"

#include "services/downloads/unavailable_reason.h"
#include "services/letters/downloads/letter_audio_download_service.h"
#include "utils/json.h"

#include <QDebug>
#include <QFile>

namespace lectorio {

QList<LetterBody> LetterCollectionAudio::_bodiesIn(const QString &dataPath)
{
    QFile file(dataPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<LetterBody> bodies;
    try {
        const Json document = json::parse(file.readAll());
        const auto letters = document.is_object() ? document.find("letters") : document.end();
        if (!document.is_object() || letters == document.end() || !letters->is_array())
            return {};
        // Entries that are not objects, or that have no object as "body", are skipped without
        // failing the file.
        for (const Json &letter : *letters) {
            if (!letter.is_object())
                continue;
            const auto body = letter.find("body");
            if (body != letter.end() && body->is_object())
                bodies.push_back(LetterBody::fromJson(*body));
        }
    } catch (const JsonError &error) {
        qWarning("[LetterCollectionAudio] %s unreadable: %s", qPrintable(dataPath), error.what());
        // Bodies already parsed are dropped too: if the third of five throws, the caller gets an
        // empty list, not two letters.
        return {};
    }
    return bodies;
}

// The clock's starting point is arbitrary, so only the difference between two readings means
// anything.
qint64 LetterCollectionAudio::steadyMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

QCoro::Task<qint64> LetterCollectionAudio::bundleCollectionAudio(QString dataPath, std::function<void(double)> onProgress,
                                                                 LetterBundleControl control)
{
    const auto report = [&onProgress](double fraction) {
        if (onProgress)
            onProgress(fraction);
    };
    const QList<LetterBody> bodies = _bodiesIn(dataPath);
    LetterBundleReport ignored;
    LetterBundleReport &told = control.report ? *control.report : ignored;
    // Resets a report the caller may have used before, ahead of every return, so no old counts or
    // failure survive.
    told = {.letters = int(bodies.size())};
    if (bodies.isEmpty()) {
        report(1.0);
        co_return 0;
    }
    std::function<qint64()> now = control.nowMicros;
    if (!now)
        now = &steadyMicros;
    // Held as a double so that the fractions below don't divide as integers: with 4 letters, the
    // second one half done gives (1 + 0.5) / 4 = 0.375.
    const double n = double(bodies.size());
    qint64 bytes = 0;
    qint64 failedMicros = 0;
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        if (control.keepGoing && !control.keepGoing())
            co_return bytes;
        const qint64 started = now();
        const auto letterProgress = [onProgress, i, n](double f) {
            if (onProgress)
                onProgress((double(i) + f) / n);
        };
        const auto record = co_await LetterAudioDownloadService::instance().download(bodies[i], 0, letterProgress);
        if (record)
            ++told.arrived;
        else if (!told.failure)
            told.failure = LetterAudioDownloadService::instance().lastFailure(bodies[i].id);
        if (!record) {
            // Only failed letters count against the budget, and it is checked after each failure.
            // Two failures of 100 s each add up to 200 s and end the bundle at the second; slow
            // successes never do.
            failedMicros += now() - started;
            if (failedMicros > kFailedTimeBudget.count()) {
                report(1.0);
                co_return bytes;
            }
        }
        bytes += record ? record->sizeBytes : 0;
        report(double(i + 1) / n);
    }
    co_return bytes;
}

QString LetterBundleReport::sentence() const
{
    // Also covers a report of 0 letters, so an empty collection yields no message.
    if (arrived >= letters)
        return {};
    const std::optional<UnavailableReason> reason = unavailableReasonOf(failure);
    if (arrived == 0)
        return reason ? unavailableSentence(*reason, QStringLiteral("the narration"))
                      : QStringLiteral("Couldn't download the narration.");
    return shortfallSentence(QStringLiteral("narration"), QStringLiteral("letters"), arrived, letters);
}

QCoro::Task<> LetterCollectionAudio::removeCollectionAudio(QString dataPath)
{
    for (const LetterBody &body : _bodiesIn(dataPath))
        co_await LetterAudioDownloadService::instance().deleteAudio(body.id);
}

} // namespace lectorio
