/*
 * Picks the sentence shown after a book's download: a failure comes first, then a stored count of
 * zero, otherwise the text is empty.
 */
#include "features/library/application/bible_audio_download_words.h"

#include "services/downloads/unavailable_reason.h"

namespace lectorio {

QString bibleAudioDownloadWords(std::exception_ptr failure, int stored)
{
    const QString what = QStringLiteral("this book's audio");
    if (failure)
        return failureSentence(failure, what);
    return stored > 0 ? QString() : unavailableSentence(UnavailableReason::notOnThisServer, what);
}

} // namespace lectorio
