#pragma once

// What the reader says when it cannot show a chapter or a translation, and
// what it shows under a book's last chapter.

#include "services/bible/translation_availability.h"

#include <QString>

#include <optional>

namespace lectorio {

struct BibleTranslation;

struct ChapterUnavailableText {
    // The "Offline" cloud shows with it.
    bool needsNetwork = false;
    QString title;
    std::optional<QString> detail;
};

// For the translation the chapter was asked of (none when the catalogue
// lacks it) and where its text can be read from here: the reason it is not
// here, the connection it needs, or for a text on the device no reason. A
// text the server streams or offers that the network's proxy refused says so.
[[nodiscard]] ChapterUnavailableText chapterUnavailableText(const BibleTranslation *translation,
                                                            TranslationAvailability availability,
                                                            std::optional<UnavailableReason> failure = std::nullopt);

// The same for a translation id, by the choosers' rule over what is here now
// and why its last chapter was not had.
[[nodiscard]] ChapterUnavailableText chapterUnavailableText(const QString &translationId);

// Why the translation's book list did not load: its reason when it cannot be read here, else the connection.
[[nodiscard]] QString translationLoadErrorText(TranslationAvailability availability);
[[nodiscard]] QString translationLoadErrorText(const QString &translationId);
[[nodiscard]] QString bookMissingNoticeText();
// Said when the reader opens another book instead: "Genesis is not in the SBLGNT, so the reader
// opens at Matthew 1 — choose another translation to read Genesis."
[[nodiscard]] QString bookMissingMovedText(const QString &missingBook, const QString &translation,
                                           const QString &shownBook, int shownChapter);

struct ChapterEndAttribution {
    // The translation's name in capitals.
    QString name;
    QString notice;
    bool deliveredViaApiBible = false;
    std::optional<QString> publisherUrl;
};

// Only under the book's last chapter of a translation with a copyright notice.
[[nodiscard]] std::optional<ChapterEndAttribution> chapterEndAttribution(const BibleTranslation *translation,
                                                                         int lastChapterInView, int bookChapterCount);

} // namespace lectorio
