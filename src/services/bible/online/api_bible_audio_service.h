#pragma once

#include "services/downloads/unavailable_reason.h"
#include "utils/async.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <optional>

namespace lectorio {

// What the outside Scripture service answered about a text Bible's audio.
struct AudioBibleLookup final {
    // The first audio Bible's id; none when there is none.
    std::optional<QString> audioBibleId;
    // False when the call failed or its answer was malformed: nothing is
    // known, and the next lookup asks again.
    bool answered = false;
    // Why a failed call was not had (no server, not offered, not reached,
    // refused by a proxy); none for another failure.
    std::optional<UnavailableReason> unavailable;
};

// A chapter's stream address at the outside service, or why there is none.
struct OnlineAudioChapter final {
    std::optional<QString> url;
    // As AudioBibleLookup's, for the lookup or the chapter's own call.
    std::optional<UnavailableReason> unavailable;

    friend bool operator==(const OnlineAudioChapter &, const OnlineAudioChapter &) = default;
};

// Recorded audio of the outside Scripture service, through "bible-audio".
class ApiBibleAudioService final {
public:
    [[nodiscard]] static ApiBibleAudioService &instance();

    // Whether an audio Bible exists for the text Bible.
    QCoro::Task<bool> hasAudio(QString bibleId);
    // As hasAudio, telling a failed lookup from an answer.
    QCoro::Task<AudioBibleLookup> lookUpAudio(QString bibleId);
    // No address on any failure: unconfigured backend, a book outside the 66,
    // no audio Bible, a failed call or an answer without "resourceUrl".
    QCoro::Task<OnlineAudioChapter> chapterStreamUrl(QString bookId, int chapter, QString bibleId);

    void resetForTesting() { _lookups.clear(); }

private:
    ApiBibleAudioService() = default;

    // Concurrent callers share one lookup; an answered one stays for the run.
    QCoro::Task<AudioBibleLookup> _audioBibleIdFor(QString bibleId);
    static QCoro::Task<AudioBibleLookup> _requestAudioBible(QString bibleId);

    struct PendingLookup {
        std::uint64_t generation;
        SharedTask<AudioBibleLookup> task;
    };
    std::map<QString, PendingLookup> _lookups;
    std::uint64_t _generation = 0;
};

} // namespace lectorio
