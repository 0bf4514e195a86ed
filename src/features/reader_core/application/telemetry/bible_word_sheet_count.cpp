/*
 * Names the sheet that a word selection opens and passes the name to reader telemetry, which
 * counts it; a selection that opens none is not counted.
 */
#include "features/reader_core/application/telemetry/bible_word_sheet_count.h"

#include "features/reader_core/application/telemetry/bible_telemetry.h"

#include <algorithm>

namespace lectorio {

std::optional<QString> wordSheetOpened(const QList<SelectedReaderWord> &selections, bool surfaceWasOpen,
                                       const LexicalWordTest &isLexical)
{
    if (surfaceWasOpen || selections.isEmpty())
        return std::nullopt;
    // Without a lexical test a single word counts as "word_actions".
    if (selections.size() == 1)
        return isLexical && isLexical(selections.constFirst()) ? QStringLiteral("word")
                                                                : QStringLiteral("word_actions");
    const SelectedReaderWord &first = selections.constFirst();
    // Comparing with the first word is enough to prove one verse. Two words of Genesis 1:1 give
    // "word_actions"; one from 1:1 and one from 1:2 give "range".
    const bool oneVerse = std::all_of(selections.cbegin(), selections.cend(), [&first](const auto &word) {
        return word.bookId == first.bookId && word.chapter == first.chapter && word.verse == first.verse;
    });
    return oneVerse ? QStringLiteral("word_actions") : QStringLiteral("range");
}

void countWordSheetOpen(BibleTelemetry &telemetry, const QList<SelectedReaderWord> &selections,
                        bool surfaceWasOpen, const LexicalWordTest &isLexical)
{
    if (const std::optional<QString> name = wordSheetOpened(selections, surfaceWasOpen, isLexical))
        telemetry.sheetOpened(*name);
}

} // namespace lectorio
