#pragma once

// The reader's side of its marks: the decorations of a verse's tokens from
// the chapter's marks, the marks under a token, the mark to edit for a
// verse, the selected mark with its motion clock and preview, and the
// chapters' verse counts as last laid out (which placement compares with).

#include "features/reader_core/application/reader_marks/verse_mark_decorations.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

// Where a mark on one word goes, as the word sheets hand it to the mark picker.
struct WordMarkContext {
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString translationId;
    int tokenIndex = 0;
    friend bool operator==(const WordMarkContext &, const WordMarkContext &) = default;
};

class ReaderVerseMarks final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMarkClockMs = 1400;

    // The marks a chapter shows, as the translation read numbers it.
    using ChapterMarks = std::function<QList<Markup>(const QString &bookId, int chapter, const QString &translationId)>;
    struct Theme {
        // Whether the app's palette is dark (stronger washes).
        std::function<bool()> dark;
        MarkInkOnBackground inkOn;
    };

    ReaderVerseMarks(ChapterMarks chapterMarks, Theme theme, QObject *parent = nullptr);

    // `chapterVerseCount` for a chapter other than the ones read, as the second text of parallel reading numbers it.
    [[nodiscard]] QHash<int, VerseMarkDecoration>
    _verseMarkDecorations(const QString &bookId, int chapter, const QList<VerseInteractiveToken> &tokens,
                          const QString &translationId, int verse,
                          std::optional<int> chapterVerseCount = std::nullopt) const;
    [[nodiscard]] QList<Markup> _marksAtToken(const QString &bookId, int chapter, int tokenIndex,
                                              const QList<VerseInteractiveToken> &tokens,
                                              const QString &translationId, int verse) const;

    [[nodiscard]] int _chapterVerseCountFor(const QString &bookId, int chapter) const;
    // Kept for the reader's life; a count equal to the stored one changes nothing.
    void _recordChapterVerseCount(const QString &bookId, int chapter, int count);
    [[nodiscard]] const QHash<QString, int> &_chapterVerseCounts() const { return _counts; }

    [[nodiscard]] const std::optional<QString> &selectedMarkId() const { return _selectedMarkId; }
    [[nodiscard]] const std::optional<MarkupAnimation> &markMotionPreview() const { return _markMotionPreview; }
    // The selected mark's clock; none before the first selection.
    [[nodiscard]] AnimationController *markAnimation() const { return _markAnimation; }
    void _setSelectedMark(const std::optional<QString> &markId);
    void setMarkMotionPreview(const std::optional<MarkupAnimation> &preview);

    [[nodiscard]] std::optional<Markup> _markToEditForVerse(const QString &bookId, int chapter,
                                                            const std::optional<Markup> &given, int verse,
                                                            const QString &translationId) const;
    void _selectMarkCoveringVerse(const QString &bookId, int chapter, const std::optional<Markup> &given, int verse,
                                  const QString &translationId);

Q_SIGNALS:
    // The selected mark or its preview changed: the chapter's decorations are stale.
    void selectionChanged();

private:
    [[nodiscard]] VerseMarkContext _context(const QString &bookId, int chapter, const QString &translationId,
                                            int verse, std::optional<int> chapterVerseCount = std::nullopt) const;

    ChapterMarks _chapterMarks;
    Theme _theme;
    QHash<QString, int> _counts;
    std::optional<QString> _selectedMarkId;
    std::optional<MarkupAnimation> _markMotionPreview;
    AnimationController *_markAnimation = nullptr;
};

// Book id and chapter joined by "|".
[[nodiscard]] QString chapterCountKey(const QString &bookId, int chapter);

} // namespace lectorio
