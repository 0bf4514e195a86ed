#pragma once

// The stores the letter reader's parts read and the router they open the
// Bible through; any may be null in a test.

#include <QPointer>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;
class ConnectivityStore;
class HymnAudioPlaybackStore;
class PersonalLetterRefsStore;
class PersonalLetterTopicsStore;
class ReadingPreferencesStore;
class Router;
class TranslationStore;

struct LetterReaderContext {
    QPointer<Router> router;
    QPointer<TranslationStore> translations;
    QPointer<ReadingPreferencesStore> reading;
    QPointer<PersonalLetterRefsStore> letterRefs;
    QPointer<PersonalLetterTopicsStore> letterTopics;
    QPointer<BibleStudyStore> study;
    QPointer<HymnAudioPlaybackStore> player;
    QPointer<ConnectivityStore> connectivity;
    // The passages its previews quote.
    BibleJsonService *text = nullptr;
};

} // namespace lectorio
