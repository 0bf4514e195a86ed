#pragma once

#include <QString>

namespace lectorio {

// Whether this device has seen the word-and-verse coachmark: the device-wide
// key, or any user's key of the same flag, holding true.
class BibleCoachmarkFlag final {
public:
    static inline const QString kKey = QStringLiteral("bible_word_verse_coachmark_seen_v1");

    // A user's key holding true also writes the device key. A store that
    // fails to answer counts as not seen.
    [[nodiscard]] static bool isSeen();
    // Failures to write are logged; the coachmark then shows again next time.
    static void markSeen();
};

} // namespace lectorio
