/*
 * Turns the selected words into a verse range, asks the store for a passage covering it, runs the
 * connect step and then opens that passage's diagram. A missing range or passage ends the flow
 * with a snack bar. The context is a guarded pointer tested again after each wait, because its
 * widget can be destroyed while the coroutine is suspended.
 */
#include "features/word_study/presentation/widgets/reader_new_study.h"

#include "services/study/bible_study_store.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <algorithm>
#include <chrono>

namespace lectorio {
namespace {

constexpr std::chrono::milliseconds kNewStudySnack{2000};

} // namespace

std::optional<ReaderStudyRange> studyRangeOfSelection(const QList<WordStudySelection> &selections)
{
    if (selections.isEmpty())
        return std::nullopt;
    const WordStudySelection &first = selections.constFirst();
    ReaderStudyRange range{.book = first.book,
                           .chapter = first.chapter,
                           .startVerse = first.verse,
                           .endVerse = first.verse,
                           .translationId = first.translationId};
    for (const WordStudySelection &word : selections) {
        // One word from another chapter rejects the whole selection, so the bounds below compare
        // verse numbers of a single chapter. Words in verses 5, 3 and 7 give startVerse 3 and
        // endVerse 7, whatever their order.
        if (word.book != first.book || word.chapter != first.chapter)
            return std::nullopt;
        range.startVerse = std::min(range.startVerse, word.verse);
        range.endVerse = std::max(range.endVerse, word.verse);
    }
    return range;
}

QCoro::Task<> startNewStudyFromSelection(QPointer<QWidget> context, QList<WordStudySelection> selections,
                                         NewStudyFromSelection flow)
{
    if (flow.countAction)
        flow.countAction(QStringLiteral("new_study"));
    // An empty selection ends silently here; it would also yield no range below and so bring up
    // the one-chapter message.
    if (selections.isEmpty())
        co_return;
    const std::optional<ReaderStudyRange> range = studyRangeOfSelection(selections);
    if (!range) {
        if (context)
            startDetached(showSnackBar(context, QStringLiteral("Studies must stay within one chapter."), kNewStudySnack));
        co_return;
    }
    std::optional<QString> passageId;
    if (flow.store) {
        try {
            QCoro::Task<std::optional<QString>> ensure = flow.store->ensurePassageForRange(
                range->book, range->chapter, range->startVerse, range->endVerse, range->translationId);
            passageId = co_await std::move(ensure);
        } catch (const std::exception &) {
            // A throwing store ends like a null store or an empty result: no id, one shared
            // message.
            passageId.reset();
        }
    }
    if (!passageId) {
        if (context)
            startDetached(showSnackBar(context, QStringLiteral("Could not create study for this passage."), kNewStudySnack));
        co_return;
    }
    if (!context)
        co_return;
    if (flow.connect) {
        QCoro::Task<> connecting = flow.connect(context, *passageId);
        co_await std::move(connecting);
    }
    // The id is encoded so that its characters cannot split the path.
    if (context && flow.push)
        flow.push(QStringLiteral("/diagram/") + encodeUriComponent(*passageId));
}

} // namespace lectorio
