#pragma once

// What the passage picker shows and has loaded: its stage, the inline
// selection of the book list, and the counts of the chapter and verse
// stages. Plain values: the sheet applies a step, starts the loads a step
// asks for, and rebuilds.

#include "models/bible/bible_book_meta.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

enum class PickerStage { list, chapters, verses, search };

// Where the reader was when it opened the picker.
struct PassagePickerStart {
    std::optional<QString> bookId;
    std::optional<int> chapter;
    int verse = 1;
    // Opens on the search instead of the books.
    bool search = false;
};

// A translation's books in canon order, and the two testaments' shares.
struct PickerBooks {
    QList<BibleBookMeta> all;
    QList<BibleBookMeta> oldTestament;
    QList<BibleBookMeta> newTestament;

    [[nodiscard]] const BibleBookMeta *find(const QString &bookId) const;
};

// Books with a testament other than "OT" or "NT" are in neither share.
[[nodiscard]] PickerBooks pickerBooks(QList<BibleBookMeta> books);

// What the location card at the top of the book list names.
struct PickerLocation {
    QString bookId;
    std::optional<int> chapter;
    std::optional<int> verse;
};

// What a chapter or verse stage shows.
struct PickerStageView {
    QString title;
    QString label;
    int numberCount = 0;
    bool loading = false;
    bool failed = false;
};

class PassagePickerState final {
public:
    bool oldTestamentExpanded = true;
    bool newTestamentExpanded = true;

    // The book list's inline grids.
    std::optional<QString> expandedBookId;
    std::optional<int> chosenChapter;
    QList<int> inlineCounts;
    bool inlineLoading = false;
    bool inlineFailed = false;

    PickerStage stage = PickerStage::list;
    std::optional<QString> stageBookId;
    int stageChapter = 1;
    bool enteredFromChapters = false;

    // The chapter and verse stages' counts, with the book they belong to, so
    // that re-entering a stage of that book needs no load.
    QList<int> stageCounts;
    std::optional<QString> stageCountsBookId;
    bool stageLoading = false;
    bool stageFailed = false;

    // The expanded book collapses; another book expands. True when that
    // book's counts are to be loaded (a book whose load failed loads again).
    [[nodiscard]] bool selectBook(const QString &bookId);
    // Counts that arrive for a book no longer expanded are dropped.
    void inlineCountsLoaded(const QString &bookId, QList<int> counts);
    void inlineCountsFailed(const QString &bookId);
    void selectChapter(int chapter);
    // The expanded book's count for the chosen chapter, when both are set and in range.
    [[nodiscard]] std::optional<int> selectedVerseCount() const;
    // The book chosen in the list, with its chosen chapter; the reader's place while none is
    // chosen, or while its own book and chapter are. None without a start book.
    [[nodiscard]] std::optional<PickerLocation> location(const PassagePickerStart &start) const;

    // True when the stage counts are to be loaded for the book.
    [[nodiscard]] bool openChapterStage(const QString &bookId);
    [[nodiscard]] bool openVerseStage(const QString &bookId, int chapter, bool fromChapters);
    // After a failed load, the stage tries again; true when it is to load.
    [[nodiscard]] bool retryStageCounts();
    // Counts for a book the stages have left are dropped.
    void stageCountsLoaded(const QString &bookId, QList<int> counts);
    void stageCountsFailed(const QString &bookId);
    // From the verse stage entered from the chapters back to them, else to the list.
    void closeSubStage();
    void openSearch() { stage = PickerStage::search; }
    void closeSearch() { stage = PickerStage::list; }

    [[nodiscard]] PickerStageView stageView(const PickerBooks &books) const;

private:
    [[nodiscard]] bool enterStage(const QString &bookId);
};

// The search stage: 92 % of the window, capped by the window less the top
// inset, the keyboard and 8, never under 240.
[[nodiscard]] int passagePickerSearchHeight(int windowHeight, int topInset = 0, int keyboardInset = 0);

} // namespace lectorio
