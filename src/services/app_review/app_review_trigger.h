#pragma once

namespace lectorio {

// The moments of delight at which the program could ask for a store review.
enum class AppReviewTrigger {
    firstNoteSaved,
    letterReadToEnd,
    confessionReadToEnd,
    letterNarrationFinished,
    confessionNarrationFinished,
    hymnPlaybackFinished,
    devotionalDayBanked,
    devotionalHalfway,
    devotionalStreakFlourish,
    journalSermonReady,
    interpretiveWeight,
    referenceWeight,
    multiReferenceSynthesis,
    topicVerseWeight,
};

} // namespace lectorio
