#pragma once

// The line side of the reader's text: a verse's poetic line starts where the
// side-car marks the lines of the whole chapter, a run's line plan (levels,
// hanging indent, gutter), and the growing runs of prose paragraphs.

#include "features/reader_core/application/verse_flow_item.h"
#include "features/reader_core/application/verse_line_starts.h"
#include "features/reader_core/application/verse_token_mappers.h"
#include "services/bible/original_text/verse_tokens.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace lectorio {

class BibleParagraphService;

// "psalms", "proverbs", "job", "song-of-solomon", "lamentations".
[[nodiscard]] bool isPoeticBook(const QString &bookId);

// What the line code reads of the reader's preferences.
struct VerseLineSettings {
    bool poetryLines = true;
    double fontSize = 17.0;
    // The line unit: font size × 1.4.
    [[nodiscard]] double lineIndent() const { return fontSize * 1.4; }
};

// One flowing paragraph: its items and, once a verse brought any, its line
// starts by item index.
struct ProseRun {
    QList<VerseFlowItem> items;
    std::optional<QMap<int, int>> lineStarts;
};

class VerseLinePlanner final {
public:
    VerseLinePlanner(BibleParagraphService &paragraphs, VerseLineSettings settings);

    // Token index → level of the verse's lines: empty with poetry lines off
    // or a verse without lines, none when the chapter's lines are not complete.
    [[nodiscard]] std::optional<QMap<int, int>> completeLineStarts(const QString &bookId, int chapter,
                                                                   const QString &translationId, int verse,
                                                                   const QString &text) const;
    [[nodiscard]] std::optional<QMap<int, int>> completeLineStarts(const QString &bookId, int chapter,
                                                                   const QString &translationId, int verse,
                                                                   const QList<VerseInteractiveToken> &tokens) const;
    // The plan of a run (or of one verse): none when nothing hangs and no
    // line starts were given. `flowing` runs of a poetic book with complete
    // lines hang their verse numbers in a gutter.
    [[nodiscard]] std::optional<VerseLineStarts> flowLines(const std::optional<QMap<int, int>> &runStarts,
                                                           const QString &bookId, int chapter,
                                                           const QString &translationId, bool flowing = false) const;
    // Appends a verse's items (one per token, as the token assembly makes
    // them) to the run, their line starts shifted by the items the run
    // already holds. The items stand for the verse's tokens, so it is not
    // cut again; an omitted verse's wording, which has no lines, is appended
    // to the run directly.
    void addProseVerse(ProseRun &run, const QString &bookId, int chapter, const QString &translationId, int verse,
                       QList<VerseFlowItem> items) const;
    // The plan a run is laid out with: the flowing plan, or the empty one.
    [[nodiscard]] VerseLineStarts proseRunLines(const ProseRun &run, const QString &bookId, int chapter,
                                                const QString &translationId) const;

private:
    [[nodiscard]] std::optional<QMap<int, int>> _completeLineStarts(const QString &bookId, int chapter,
                                                                    const QString &translationId, int verse,
                                                                    const TokenIsWord &isWord, const TokenText &text,
                                                                    int count) const;

    BibleParagraphService &_paragraphs;
    VerseLineSettings _settings;
};

} // namespace lectorio
