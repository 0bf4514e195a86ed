/*
 * Builds the reader's messages for text it cannot show, and the attribution under a book's end.
 * The overloads taking a translation id look up the availability, and for a chapter the last
 * failure too, then hand over to the overloads that choose the wording from those values alone.
 * The choice is by first match, so the order of the cases matters. No state is kept between calls.
 */
#include "features/reader_core/application/reader_chapter_notices.h"

#include "constants/bible_translations.h"

namespace lectorio {

namespace {

// Why a text cannot be read here, as a sentence; empty for a readable one.
QString unreadableSentence(TranslationAvailability availability)
{
    // There is no default case, so a compiler can warn when an enumerator is left out. The three
    // readable values share one break and end in the empty string.
    switch (availability) {
    case TranslationAvailability::notInThisEdition:
        return QStringLiteral("Its text is not included in this edition.");
    case TranslationAvailability::notOnThisServer:
        return QStringLiteral("The account server this copy uses has no text of it.");
    case TranslationAvailability::noAccountServer:
        return QStringLiteral("It comes from an account server, and this copy has none set up.");
    case TranslationAvailability::onDevice:
    case TranslationAvailability::online:
    case TranslationAvailability::offered:
        break;
    }
    return {};
}

} // namespace

ChapterUnavailableText chapterUnavailableText(const BibleTranslation *translation, TranslationAvailability availability,
                                              std::optional<UnavailableReason> failure)
{
    // The built-in translations here are the KJV and the WEB.
    const QString fallback = QStringLiteral(" KJV and WEB are built into the app and always available.");
    // A translation missing from the catalogue is treated like one with an empty abbreviation.
    const QString name = translation ? translation->abbreviation : QString();
    ChapterUnavailableText text;
    text.title = QStringLiteral("Chapter unavailable");
    // The titles below all begin with the name, so without one only the general title is left,
    // with no detail.
    if (name.isEmpty())
        return text;
    // Has to come before the plain connection case, which also matches here and would tell the
    // user to get online. needsNetwork stays false, so the "Offline" cloud does not show for a
    // refusal by the proxy.
    if (needsConnection(availability) && failure == UnavailableReason::refusedByProxy) {
        text.title = name + QStringLiteral(" can't be fetched through this network");
        text.detail = unavailableSentence(*failure, QStringLiteral("the ") + name) + fallback;
    } else if (needsConnection(availability)) {
        text.needsNetwork = true;
        text.title = name + QStringLiteral(" needs an internet connection");
        // A streamed translation gets no advice to download it; the other values that need a
        // connection do.
        text.detail =
            (availability == TranslationAvailability::online
                 ? QStringLiteral("This translation streams chapter by chapter, so it cannot be read offline.")
                 : QStringLiteral("Download it from the translation menu for offline use.")) +
            fallback;
    } else if (!isReadable(availability)) {
        // For the abbreviation "ABC" this gives "ABC is not on this server" or "ABC is not
        // available here". The detail then says "it", which relies on the title for the name.
        text.title = name + (availability == TranslationAvailability::notOnThisServer
                                 ? QStringLiteral(" is not on this server")
                                 : QStringLiteral(" is not available here"));
        text.detail = unreadableSentence(availability) + fallback;
    }
    // A readable text that needs no connection matches no case and keeps the general title without
    // a detail.
    return text;
}

ChapterUnavailableText chapterUnavailableText(const QString &translationId)
{
    // The null pointer may be passed on: the overload above checks for it.
    return chapterUnavailableText(translationById(translationId), translationAvailability(translationId, nullptr),
                                  HostedTranslations::instance().failure(translationId));
}

QString translationLoadErrorText(const QString &translationId)
{
    return translationLoadErrorText(translationAvailability(translationId, nullptr));
}

QString translationLoadErrorText(TranslationAvailability availability)
{
    // Only an unreadable text has a sentence of its own; for a readable one unreadableSentence
    // would be empty, hence the general advice below.
    if (!isReadable(availability))
        return QStringLiteral("Couldn't load this translation. ") + unreadableSentence(availability);
    return QStringLiteral("Couldn't load this translation — it needs an internet connection, or download it from "
                          "the translation menu.");
}

QString bookMissingNoticeText()
{
    return QStringLiteral("This book is not included in the selected translation — choose another translation to "
                          "read it.");
}

QString bookMissingMovedText(const QString &missingBook, const QString &translation, const QString &shownBook,
                             int shownChapter)
{
    // The first call fills %1 to %3 in a single pass, both places of %1 included, so a percent
    // sign within a name is not taken for a marker. The chapter number then takes the remaining
    // %4.
    return QStringLiteral("%1 is not in the %2, so the reader opens at %3 %4 \u2014 choose another translation to "
                          "read %1.")
        .arg(missingBook, translation, shownBook)
        .arg(shownChapter);
}

std::optional<ChapterEndAttribution> chapterEndAttribution(const BibleTranslation *translation, int lastChapterInView,
                                                           int bookChapterCount)
{
    // An empty notice counts as none. In a book of 28 chapters, a view ending at chapter 27 gives
    // nothing and one ending at 28 gives the attribution.
    if (!translation || !translation->copyrightNotice || translation->copyrightNotice->isEmpty()
        || lastChapterInView != bookChapterCount)
        return std::nullopt;
    // Only the presence of apiBibleId matters here, not its value.
    return ChapterEndAttribution{.name = translation->name.toUpper(),
                                 .notice = *translation->copyrightNotice,
                                 .deliveredViaApiBible = translation->apiBibleId.has_value(),
                                 .publisherUrl = translation->publisherUrl};
}

} // namespace lectorio
