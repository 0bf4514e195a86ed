/*
 * Fetches a verse, puts it on the clipboard with its reference and reports the outcome in a snack
 * bar.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_copy.h"

#include "features/verse_sheet/application/verse_copy_text.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGuiApplication>

#include <chrono>

namespace lectorio {
namespace {

constexpr std::chrono::milliseconds kCopySnackDuration{2000};

} // namespace

QCoro::Task<> copyBiblePassage(QPointer<QWidget> context, BibleJsonService &bible, QString bookName, QString bookId,
                               int chapter, QString translationId, int verse)
{
    const QString reference = verseReferenceText(bookName, chapter, verse);
    QString text;
    try {
        // The service is held by reference across this suspension, so it has to outlive the call.
        text = co_await bible.getVerse(bookId, chapter, verse, translationId);
    } catch (const std::exception &) {
        // A failed fetch then takes the same path as a verse without text.
        text.clear();
    }
    // Tested before the clipboard is touched: if the page has gone, its old contents stay.
    if (!context)
        co_return;
    if (const std::optional<QString> copied = copiedVerseText(text, reference, translationId)) {
        QGuiApplication::clipboard()->setText(*copied);
        // Detached, so the copy completes without waiting for the bar to close.
        startDetached(showSnackBar(context, QStringLiteral("Copied ") + reference, kCopySnackDuration));
    } else {
        startDetached(showSnackBar(context, QStringLiteral("Couldn't copy ") + reference, kCopySnackDuration));
    }
}

} // namespace lectorio
