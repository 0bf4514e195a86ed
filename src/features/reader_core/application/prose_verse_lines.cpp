/*
 * Works out where poetic lines begin and how far they are indented. Line starts come from the
 * paragraph side-car as token index and level for one verse, and are shifted to item indices as
 * the verse joins a run. When the run is laid out, its collected starts become a plan with indents
 * and, for poetic books, a gutter. Throughout, an absent map means the chapter's lines are not
 * complete, while an empty one means there is nothing to break.
 */
#include "features/reader_core/application/prose_verse_lines.h"

#include "features/reader_core/application/verse_token_mappers.h"
#include "services/bible/original_text/verse_tokens.h"
#include "services/bible/sidecars/bible_paragraph_service.h"

namespace lectorio {

bool isPoeticBook(const QString &bookId)
{
    static const QStringList books{"psalms", "proverbs", "job", "song-of-solomon", "lamentations"};
    return books.contains(bookId);
}

VerseLinePlanner::VerseLinePlanner(BibleParagraphService &paragraphs, VerseLineSettings settings)
    : _paragraphs(paragraphs), _settings(settings)
{
}

// The shared core of both overloads and of addProseVerse. It reaches tokens only through the two
// callbacks and the count, so it serves verse tokens and flow items alike.
std::optional<QMap<int, int>> VerseLinePlanner::_completeLineStarts(const QString &bookId, int chapter,
                                                                    const QString &translationId, int verse,
                                                                    const TokenIsWord &isWord, const TokenText &text,
                                                                    int count) const
{
    // Asked before the side-car, so with poetry lines off the answer is an empty map even for a
    // chapter whose lines are incomplete.
    if (!_settings.poetryLines)
        return QMap<int, int>();
    if (!_paragraphs.hasCompleteLines(bookId, chapter, translationId))
        return std::nullopt;
    const QList<PoeticLine> &lines = _paragraphs.poeticLines(bookId, chapter, translationId, verse);
    if (lines.isEmpty())
        return QMap<int, int>();
    return completeLineStartTokens(!isPoeticBook(bookId), isWord, lines, text, count);
}

std::optional<QMap<int, int>> VerseLinePlanner::completeLineStarts(const QString &bookId, int chapter,
                                                                   const QString &translationId, int verse,
                                                                   const QString &text) const
{
    return completeLineStarts(bookId, chapter, translationId, verse, tokenizeVerseText(text));
}

std::optional<QMap<int, int>> VerseLinePlanner::completeLineStarts(const QString &bookId, int chapter,
                                                                   const QString &translationId, int verse,
                                                                   const QList<VerseInteractiveToken> &tokens) const
{
    return _completeLineStarts(
        bookId, chapter, translationId, verse, [&](int i) { return tokens.at(i).isWord; },
        [&](int i) { return tokens.at(i).text; }, int(tokens.size()));
}

std::optional<VerseLineStarts> VerseLinePlanner::flowLines(const std::optional<QMap<int, int>> &runStarts,
                                                           const QString &bookId, int chapter,
                                                           const QString &translationId, bool flowing) const
{
    const int deepest = _paragraphs.deepestLineLevel(bookId, chapter, translationId);
    // A gutter needs all of these at once. A single verse, passed with flowing false, does not
    // hang even in a poetic book.
    const bool hanging = _settings.poetryLines && flowing && deepest > 0 && isPoeticBook(bookId)
                         && _paragraphs.hasCompleteLines(bookId, chapter, translationId);
    if (!hanging && (!runStarts || runStarts->isEmpty()))
        return std::nullopt;
    // The plan always has a start at item 0, at the margin unless the run says otherwise: {7: 1}
    // becomes {0: 0, 7: 1}, while {0: 2, 7: 1} stays as it is.
    QMap<int, int> starts{{0, 0}};
    if (runStarts)
        for (auto it = runStarts->cbegin(); it != runStarts->cend(); ++it)
            starts.insert(it.key(), it.value());
    const double unit = _settings.lineIndent();
    // At font size 17 the unit is 23.8. A chapter whose deepest level is 2 or more gets an indent
    // of 47.6, a shallower one 23.8.
    return VerseLineStarts{.lineStarts = starts,
                           .levelIndent = unit,
                           .indent = deepest < 2 ? unit : 2 * unit,
                           .gutter = hanging ? unit : 0.0};
}

void VerseLinePlanner::addProseVerse(ProseRun &run, const QString &bookId, int chapter, const QString &translationId,
                                     int verse, QList<VerseFlowItem> items) const
{
    // Has to run before the items are moved into the run, because the callbacks read them by
    // index.
    const auto starts = _completeLineStarts(
        bookId, chapter, translationId, verse, [&](int i) { return items.at(i).isWord; },
        [&](int i) { return items.at(i).text; }, int(items.size()));
    // Taken before the append: in a run of 10 items, a verse's starts {0: 1, 5: 2} are stored as
    // {10: 1, 15: 2}.
    const int offset = int(run.items.size());
    if (starts && !starts->isEmpty()) {
        // Created only when a verse brings starts, so a run of plain prose keeps none and
        // flowLines can answer that there is no plan.
        if (!run.lineStarts)
            run.lineStarts.emplace();
        for (auto it = starts->cbegin(); it != starts->cend(); ++it)
            run.lineStarts->insert(offset + it.key(), it.value());
    } else if (run.lineStarts && !run.lineStarts->isEmpty() && run.lineStarts->last() > 0 && !items.isEmpty()) {
        // Prose after a poem in the same paragraph starts a line at the margin, not at the poem's indent.
        run.lineStarts->insert(offset, 0);
    }
    run.items.append(std::move(items));
}

// Passes flowing as true, so a poetic book with complete, indented lines gets its gutter even for
// a run without starts of its own.
VerseLineStarts VerseLinePlanner::proseRunLines(const ProseRun &run, const QString &bookId, int chapter,
                                                const QString &translationId) const
{
    return flowLines(run.lineStarts, bookId, chapter, translationId, true).value_or(VerseLineStarts{});
}

} // namespace lectorio
