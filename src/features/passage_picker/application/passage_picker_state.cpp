/*
 * Keeps the passage picker's choices and loading flags, but starts no load itself. Methods that
 * open a book or a stage return true when the caller has to fetch verse counts, and the caller
 * reports back through the matching Loaded or Failed method. The inline list and the stages keep
 * separate counts, and each report names its book, so an answer for a book that is no longer open
 * is dropped.
 */
#include "features/passage_picker/application/passage_picker_state.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kPickerSearchShare = 0.92;
constexpr int kPickerSearchEdge = 8;
constexpr int kPickerSearchMinimum = 240;

std::optional<int> pickerCountFor(const QList<int> &counts, int chapter)
{
    // Chapters count from 1 and list places from 0; an empty list has no valid chapter.
    if (chapter < 1 || chapter > counts.size())
        return std::nullopt;
    return counts[chapter - 1];
}

} // namespace

const BibleBookMeta *PickerBooks::find(const QString &bookId) const
{
    const auto found = std::find_if(all.cbegin(), all.cend(), [&bookId](const BibleBookMeta &book) {
        return book.id == bookId;
    });
    return found == all.cend() ? nullptr : &*found;
}

PickerBooks pickerBooks(QList<BibleBookMeta> books)
{
    // Sorting before the split gives all three lists the same order, and books with equal order
    // values keep their incoming places. A book of neither testament stays only in all.
    std::stable_sort(books.begin(), books.end(),
                     [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    PickerBooks out;
    for (const BibleBookMeta &book : books) {
        if (book.testament == QStringLiteral("OT"))
            out.oldTestament.append(book);
        else if (book.testament == QStringLiteral("NT"))
            out.newTestament.append(book);
    }
    out.all = std::move(books);
    return out;
}

bool PassagePickerState::selectBook(const QString &bookId)
{
    // Choosing the open book again closes it, but one whose counts failed goes on below and is
    // fetched again.
    if (expandedBookId == bookId && !inlineFailed) {
        expandedBookId.reset();
        chosenChapter.reset();
        inlineLoading = false;
        return false;
    }
    expandedBookId = bookId;
    chosenChapter.reset();
    inlineCounts.clear();
    inlineLoading = true;
    inlineFailed = false;
    return true;
}

void PassagePickerState::inlineCountsLoaded(const QString &bookId, QList<int> counts)
{
    if (expandedBookId != bookId)
        return;
    inlineCounts = std::move(counts);
    inlineLoading = false;
}

void PassagePickerState::inlineCountsFailed(const QString &bookId)
{
    if (expandedBookId != bookId)
        return;
    inlineLoading = false;
    inlineFailed = true;
}

void PassagePickerState::selectChapter(int chapter) { chosenChapter = chapter; }

std::optional<int> PassagePickerState::selectedVerseCount() const
{
    if (!chosenChapter)
        return std::nullopt;
    return pickerCountFor(inlineCounts, *chosenChapter);
}

std::optional<PickerLocation> PassagePickerState::location(const PassagePickerStart &start) const
{
    if (!start.bookId)
        return std::nullopt;
    const QString bookId = expandedBookId.value_or(*start.bookId);
    // The starting verse holds only while the starting chapter does. From John 3:16, opening John
    // or choosing 3 keeps verse 16, choosing 4 gives John 4 without a verse, and another book has
    // no chapter until one is chosen.
    if (bookId == *start.bookId && (!chosenChapter || chosenChapter == start.chapter))
        return PickerLocation{bookId, start.chapter, start.verse};
    return PickerLocation{bookId, chosenChapter, std::nullopt};
}

bool PassagePickerState::enterStage(const QString &bookId)
{
    stageBookId = bookId;
    stageFailed = false;
    // Counts already held for this book are used again, so going from its chapters to its verses
    // needs no second load. Empty counts still ask for one.
    const bool ours = stageCountsBookId == bookId;
    stageLoading = !ours;
    return !ours || stageCounts.isEmpty();
}

bool PassagePickerState::openChapterStage(const QString &bookId)
{
    stage = PickerStage::chapters;
    return enterStage(bookId);
}

bool PassagePickerState::openVerseStage(const QString &bookId, int chapter, bool fromChapters)
{
    stage = PickerStage::verses;
    stageChapter = chapter;
    enteredFromChapters = fromChapters;
    return enterStage(bookId);
}

bool PassagePickerState::retryStageCounts()
{
    // Only a failed stage restarts, so repeated calls during a load do not start another.
    if (!stageBookId || !stageFailed)
        return false;
    stageFailed = false;
    stageLoading = true;
    return true;
}

void PassagePickerState::stageCountsLoaded(const QString &bookId, QList<int> counts)
{
    if (stageBookId != bookId)
        return;
    stageCounts = std::move(counts);
    stageCountsBookId = bookId;
    stageLoading = false;
}

void PassagePickerState::stageCountsFailed(const QString &bookId)
{
    if (stageBookId != bookId)
        return;
    stageLoading = false;
    stageFailed = true;
}

void PassagePickerState::closeSubStage()
{
    // Verses lead back to the chapters only if they were entered from there; otherwise the list
    // returns.
    stage = stage == PickerStage::verses && enteredFromChapters ? PickerStage::chapters : PickerStage::list;
}

PickerStageView PassagePickerState::stageView(const PickerBooks &books) const
{
    const BibleBookMeta *book = stageBookId ? books.find(*stageBookId) : nullptr;
    const QString name = book ? book->name : QString();
    PickerStageView view{.loading = stageLoading, .failed = stageFailed};
    if (stage == PickerStage::chapters) {
        view.title = name;
        view.label = QStringLiteral("Chapter");
        view.numberCount = int(stageCounts.size());
    } else {
        view.title = name + QLatin1Char(' ') + QString::number(stageChapter);
        view.label = QStringLiteral("Verse");
        // A chapter outside the counts gives 0 numbers.
        view.numberCount = pickerCountFor(stageCounts, stageChapter).value_or(0);
    }
    return view;
}

int passagePickerSearchHeight(int windowHeight, int topInset, int keyboardInset)
{
    const int share = int(std::floor(windowHeight * kPickerSearchShare));
    // An 800 high window with insets of 40 and 300 has room for 452, less than its share of 736,
    // so 452 wins. A 400 high one with a keyboard of 250 has room for only 142, and the minimum of
    // 240 applies.
    const int room = windowHeight - topInset - keyboardInset - kPickerSearchEdge;
    return std::max(kPickerSearchMinimum, std::min(share, room));
}

} // namespace lectorio
