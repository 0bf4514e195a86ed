/*
 * Holds the two listening values and emits `changed` only when a setter really alters one, so a
 * slot that writes the same value back cannot start a loop.
 */
#include "features/listening/application/bible_listen_store.h"

namespace lectorio {

void BibleListenStore::setListening(bool listening)
{
    if (listening == _listening)
        return;
    _listening = listening;
    // Cleared before the signal, so slots see both values settled.
    if (!listening)
        _requestedChapter.reset();
    Q_EMIT changed();
}

void BibleListenStore::requestChapter(std::optional<int> chapter)
{
    if (chapter == _requestedChapter)
        return;
    _requestedChapter = chapter;
    Q_EMIT changed();
}

} // namespace lectorio
