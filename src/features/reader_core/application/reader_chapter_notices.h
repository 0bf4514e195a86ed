#pragma once

// What the reader says when it cannot show a chapter or a translation, and
// what it shows under a book's last chapter.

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
// lacks it) and whether that translation is downloaded on this device.
[[nodiscard]] ChapterUnavailableText chapterUnavailableText(const BibleTranslation *translation, bool downloaded);

[[nodiscard]] QString translationLoadErrorText();
[[nodiscard]] QString bookMissingNoticeText();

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
