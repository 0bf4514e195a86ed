#include "features/reader_core/application/reader_chapter_notices.h"

#include "constants/bible_translations.h"

namespace lectorio {

ChapterUnavailableText chapterUnavailableText(const BibleTranslation *translation, bool downloaded)
{
    const bool streamed = translation && translation->apiBibleId.has_value();
    const bool needsDownload = translation && translation->downloadable && !downloaded;
    ChapterUnavailableText text;
    text.needsNetwork = streamed || needsDownload;
    text.title = text.needsNetwork && !translation->abbreviation.isEmpty()
                     ? translation->abbreviation + QStringLiteral(" needs an internet connection")
                     : QStringLiteral("Chapter unavailable");
    // The built-in translations here are the KJV and the WEB.
    if (streamed)
        text.detail = QStringLiteral("This translation streams chapter by chapter, so it cannot be read offline. "
                                     "KJV and WEB are built into the app and always available.");
    else if (needsDownload)
        text.detail = QStringLiteral("Download it from the translation menu for offline use. "
                                     "KJV and WEB are built into the app and always available.");
    return text;
}

QString translationLoadErrorText()
{
    return QStringLiteral("Couldn't load this translation — it needs an internet connection, or download it from "
                          "the translation menu.");
}

QString bookMissingNoticeText()
{
    return QStringLiteral("This book is not included in the selected translation — choose another translation to "
                          "read it.");
}

std::optional<ChapterEndAttribution> chapterEndAttribution(const BibleTranslation *translation, int lastChapterInView,
                                                           int bookChapterCount)
{
    if (!translation || !translation->copyrightNotice || translation->copyrightNotice->isEmpty()
        || lastChapterInView != bookChapterCount)
        return std::nullopt;
    return ChapterEndAttribution{.name = translation->name.toUpper(),
                                 .notice = *translation->copyrightNotice,
                                 .deliveredViaApiBible = translation->apiBibleId.has_value(),
                                 .publisherUrl = translation->publisherUrl};
}

} // namespace lectorio
