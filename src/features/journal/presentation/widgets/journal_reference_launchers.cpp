/*
 * Turns a sermon's passage into the argument types of the reader, the preview sheet and the
 * analyses, and launches them. The sheet and the analyses are coroutines started detached, so
 * these functions return at once and report no result to the caller. _passage() does the
 * conversion for the analysis launchers.
 */
#include "features/journal/presentation/widgets/journal_reference_launchers.h"

#include "services/bible/reader/translation_store.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/letters/presentation/widgets/reader/letter_scripture_preview_sheet.h"
#include "shared/navigation/router.h"
#include "utils/async.h"

#include <algorithm>

namespace lectorio {

// An end verse is passed on only for a true range: 16 to 18 keeps 18, while 16 to 16, or an end
// below the start, becomes a single verse with no end.
PassageRef _passage(const JournalReference &passage)
{
    return {.bookId = passage.bookId,
            .book = passage.bookName(),
            .chapter = passage.chapter,
            .verseStart = passage.verseStart,
            .verseEnd = passage.verseEnd > passage.verseStart ? std::optional<int>(passage.verseEnd) : std::nullopt};
}

void openJournalRefInBible(Router &router, const JournalReference &passage)
{
    openBibleAt(router, passage.bookId, passage.chapter, passage.verseStart);
}

void previewJournalRef(QPointer<QWidget> context, QPointer<TranslationStore> translations, BibleJsonService *text,
                       QPointer<Router> router, const JournalReference &passage)
{
    // Without a translation store the preview falls back to "kjv".
    const QString translation = translations ? translations->translationId() : QStringLiteral("kjv");
    const LetterScriptureRef ref{.letterId = QString(),
                                 .sectionId = std::nullopt,
                                 .bookId = passage.bookId,
                                 .chapterStart = passage.chapter,
                                 .verseStart = passage.verseStart,
                                 .chapterEnd = passage.chapter,
                                 .verseEnd = std::max(passage.verseEnd, passage.verseStart)};
    startDetached(showLetterScripturePreviewSheet(std::move(context), ref, translation, text, std::move(router)));
}

void interpretiveWeightForRef(QPointer<QWidget> context, AnalyzeLaunchServices services, const JournalReference &passage)
{
    startDetached(launchVerseWeightAnalysis(std::move(context), std::move(services), WeightKind::interpretive,
                                            _passage(passage)));
}

void referenceWeightForRef(QPointer<QWidget> context, AnalyzeLaunchServices services, const JournalReference &mainText,
                           const JournalReference &passage)
{
    // The order matters: the main text goes first, as the side the link starts from.
    startDetached(launchReferenceAnalysis(std::move(context), std::move(services), _passage(mainText), _passage(passage),
                                          AnalyzeLinkType::thematic));
}

void analyzeJournalRefs(QPointer<QWidget> context, AnalyzeLaunchServices services, const QList<JournalReference> &passages)
{
    QList<PassageRef> refs;
    // Cut to six before the count is tested, so eight passages run as a synthesis of the first
    // six. A shorter list is taken whole.
    for (const JournalReference &passage : passages.mid(0, 6))
        refs.append(_passage(passage));
    if (refs.size() < 2)
        return;
    if (refs.size() == 2) {
        startDetached(launchReferenceAnalysis(std::move(context), std::move(services), refs[0], refs[1],
                                              AnalyzeLinkType::thematic));
        return;
    }
    startDetached(launchSynthesisAnalysis(std::move(context), std::move(services), refs, AnalyzeLinkType::thematic));
}

} // namespace lectorio
