/*
 * Loads the verses of a range one after another and hands their text to the clipboard or to a
 * share composer. Both coroutines await each verse through loadRangeVerse(), which turns a failed
 * load into no value, then check that the widget still exists before they show anything. The
 * service is held by reference across every suspension, so it must outlive the running task.
 * shareStudyRange() starts the sharing coroutine detached and returns without waiting for its
 * result.
 */
#include "features/bible/presentation/widgets/verse_sheet/range_copy.h"

#include "features/verse_sheet/application/range_copy_text.h"
#include "features/verse_sheet/application/range_sheet_state.h"
#include "features/verse_sheet/application/verse_copy_text.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"
#include "features/share_card/application/share_card_headings.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGuiApplication>

#include <chrono>

namespace lectorio {
namespace {

constexpr std::chrono::milliseconds kRangeSnackDuration{2000};

// The verse's text; none when it cannot be loaded.
QCoro::Task<std::optional<QString>> loadRangeVerse(BibleJsonService &bible, QString bookId, int chapter, int verse,
                                                   QString translationId)
{
    // The await sits inside the try, so an exception from the call itself and one raised while
    // loading both end in the empty result below.
    try {
        QCoro::Task<QString> load = bible.getVerse(bookId, chapter, verse, translationId);
        QString text = co_await std::move(load);
        co_return text;
    } catch (const std::exception &) {
    }
    co_return std::nullopt;
}

} // namespace

// The strings are taken by value so that the coroutine keeps its own copies; references could
// dangle once the caller returns at the first suspension.
QCoro::Task<> copyBiblePassageRange(QPointer<QWidget> context, BibleJsonService &bible, QString bookName,
                                    QString bookId, int chapter, QString translationId, int firstVerse, int lastVerse)
{
    const QString reference = rangeLabel(bookName, chapter, firstVerse, lastVerse);
    QStringList texts;
    // Both ends are included, so 3 to 5 loads three verses; a first verse above the last loads
    // none. Awaiting them in turn keeps the texts in verse order.
    for (int verse = firstVerse; verse <= lastVerse; ++verse) {
        QCoro::Task<std::optional<QString>> load = loadRangeVerse(bible, bookId, chapter, verse, translationId);
        if (const std::optional<QString> text = co_await std::move(load))
            texts << *text;
    }
    // The widget can be destroyed while verses load, which makes the pointer null; the task then
    // ends before the clipboard is touched.
    if (!context)
        co_return;
    if (const std::optional<QString> copied = copiedRangeText(texts, reference, translationId)) {
        QGuiApplication::clipboard()->setText(*copied);
        // Detached, so the copy task finishes without waiting for the snack bar.
        startDetached(showSnackBar(context, QStringLiteral("Copied ") + reference, kRangeSnackDuration));
    } else {
        startDetached(showSnackBar(context, QStringLiteral("Couldn't copy ") + reference, kRangeSnackDuration));
    }
}

QCoro::Task<> openVerseRangeShareComposer(QPointer<QWidget> context, BibleJsonService &bible, QString bookName,
                                          QString bookId, int chapter, QString translationId, int firstVerse,
                                          int lastVerse, ShareCardComposerOpener composer)
{
    QList<ShareCardVerse> records;
    for (int verse = firstVerse; verse <= lastVerse; ++verse) {
        QCoro::Task<std::optional<QString>> load = loadRangeVerse(bible, bookId, chapter, verse, translationId);
        if (const std::optional<QString> text = co_await std::move(load))
            records.push_back({stripShareCardHeading(*text, bookId, chapter, translationId, verse), verse});
    }
    if (!context)
        co_return;
    const std::optional<RangeShareCard> card = fitRangeShareCard(records, bookName, chapter, lastVerse);
    if (!card) {
        startDetached(showSnackBar(context,
                                   QStringLiteral("Couldn't load ") + rangeLabel(bookName, chapter, firstVerse, lastVerse),
                                   kRangeSnackDuration));
        co_return;
    }
    // With no opener set, the task ends without showing anything.
    if (composer)
        composer(context, {.text = card->passage.text, .reference = card->reference,
                           .translation = shareTranslationLabel(translationId)},
                 card->notice);
}

void shareStudyRange(QPointer<QWidget> context, BibleJsonService &bible, const QString &bookName,
                     const ReaderStudyRange &range, ShareCardComposerOpener composer)
{
    // The range's fields are copied into the coroutine's parameters, so the caller's range need
    // not live on while the verses load.
    startDetached(openVerseRangeShareComposer(context, bible, bookName, range.book, range.chapter, range.translationId,
                                              range.startVerse, range.endVerse, std::move(composer)));
}

} // namespace lectorio
