#pragma once

// The chapters continuous reading shows around the one the route opened:
// appended below in reading order, prepended above nearest first. It keeps
// the loader flags, the window key that tells a stale load, and the caches
// (chapter starts and extent estimates) measured under one typography.

#include "models/bible/bible_verse_data.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct ContinuousSegment {
    int chapter = 0;
    QList<BibleVerseData> verses;
    // The offset that brings the chapter's divider to the viewport's top, once measured.
    std::optional<double> reveal;
    // The rows its body took when built, title lines included; none before.
    std::optional<int> bodyRows;
};

// A chapter's place in the window, top to bottom.
struct ContinuousChapterSpan {
    int chapter = 0;
    int verseCount = 0;
    std::optional<double> reveal;
};

class ContinuousWindow final {
public:
    // Below this much text before or after the viewport a chapter is added.
    static constexpr double kGrowMargin = 3000.0;

    [[nodiscard]] static QString keyFor(const QString &translationId, const QString &bookId, int chapter);

    // Stores the chapter count; a new key empties the window. True when it reset.
    bool sync(const QString &translationId, const QString &bookId, int chapter, int chapterCount);
    // Nothing when already empty.
    void reset();
    [[nodiscard]] bool isEmpty() const;

    // A typography change forgets every measured start and both estimates. True when it changed.
    bool applyTypographyKey(const QString &key);

    // The chapter an append or prepend would add; none at the book's edges.
    [[nodiscard]] std::optional<int> nextToAppend(int loadedChapter) const;
    [[nodiscard]] std::optional<int> nextToPrepend(int loadedChapter) const;
    void addAppended(int chapter, QList<BibleVerseData> verses);
    void addPrepended(int chapter, QList<BibleVerseData> verses);

    // Rows: one per verse in tiles, one prose row per chapter, a divider before each added chapter.
    void setRowLayout(bool rowsPerVerse, int mainRows);
    [[nodiscard]] int rowsFor(const ContinuousSegment &segment) const;
    // The loaded chapter's divider, then each prepended chapter; 0 without prepended chapters.
    [[nodiscard]] int aboveRowCount() const;
    [[nodiscard]] int extraRowCount() const;
    [[nodiscard]] int mainRows() const { return _mainRows; }
    [[nodiscard]] bool rowsPerVerse() const { return _rowsPerVerse; }
    // `row` counts from the centre: upwards in the upper half, downwards in the lower.
    [[nodiscard]] std::optional<int> chapterForRow(bool upper, int loadedChapter, int row) const;
    // The last chapter in the window.
    [[nodiscard]] int lastChapter(int loadedChapter) const;
    [[nodiscard]] bool isChapterOnScreen(int chapter, int loadedChapter) const;

    // The chapter at an offset from the measured starts alone, for when no row decides.
    [[nodiscard]] std::optional<int> chapterFromCaches(int loadedChapter, double offset) const;
    [[nodiscard]] QList<ContinuousChapterSpan> spans(int loadedChapter, int loadedVerseCount) const;
    // More chapters may still come below the last one.
    [[nodiscard]] bool moreChaptersComing(int loadedChapter) const { return lastChapter(loadedChapter) < _chapterCount; }

    [[nodiscard]] const QList<ContinuousSegment> &appended() const { return _appended; }
    [[nodiscard]] const QList<ContinuousSegment> &prepended() const { return _prepended; }
    [[nodiscard]] QList<ContinuousSegment> &appended() { return _appended; }
    [[nodiscard]] QList<ContinuousSegment> &prepended() { return _prepended; }
    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] int chapterCount() const { return _chapterCount; }

    std::optional<int> displayChapter;
    bool appending = false;
    bool prepending = false;
    // A chapter was just added: the next waits until the frame showing it is painted.
    bool grownThisFrame = false;
    bool userScrolled = false;
    // The loaded chapter's divider, measured while chapters lie above it.
    std::optional<double> mainReveal;
    double aboveEstimate = 0.0;
    double belowEstimate = 0.0;

private:
    QList<ContinuousSegment> _appended;
    QList<ContinuousSegment> _prepended;
    QString _key;
    int _chapterCount = 0;
    QString _typographyKey;
    bool _rowsPerVerse = true;
    int _mainRows = 0;
};

// A row seen in the viewport: its chapter, its top relative to the viewport's top, its height,
// and whether it starts its chapter (its heading or its first verse).
struct VisibleChapterRow {
    int chapter = 0;
    double top = 0.0;
    double height = 0.0;
    bool opensChapter = false;
};

// The chapter being read in a viewport of that height: the chapter of the row
// at the line 1 px below the top (the lowest-starting row covering it, else the
// nearest below, else the nearest above) while the top of its start is in view;
// when only its tail is left and another chapter starts in the upper half, that one.
[[nodiscard]] std::optional<int> chapterAtReadingLine(const QList<VisibleChapterRow> &rows, double viewportHeight);

} // namespace lectorio
