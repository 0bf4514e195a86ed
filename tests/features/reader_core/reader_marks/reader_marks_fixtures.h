/*
 * Builds marks on John 3 from a small spec and works out verse text, verse counts and word counts
 * from the built-in Bible data. A MarkSpec lists what a test may vary, and readerMark copies it
 * into a Markup, filling in the book and chapter itself. The text and verse-count helpers share
 * the BibleJsonService instance and load the translation before they ask for a chapter, so a test
 * need not load it first. The word count works on plain text and touches no service.
 */
#pragma once

// Small builders for reader-mark tests, and John 3 as the reader shows it
// from the built-in KJV and WEB.

#include "features/reader_core/application/reader_marks/verse_mark_anchor.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "services/bible/original_text/verse_tokens.h"
#include "models/study/markup.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "support/run_task.h"

#include <QMetaType>

#include <algorithm>

// Lets these enums travel inside a QVariant, which is how QTest data columns hold their values.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(lectorio::MarkConfidence)
Q_DECLARE_METATYPE(lectorio::MarkupType)
Q_DECLARE_METATYPE(lectorio::MarkupAnimation)

namespace lectorio::test {

// Designated initializers must follow the order of declaration, so moving a field here breaks the
// callers that name it.
struct MarkSpec {
    QString id = QStringLiteral("m");
    MarkupType type = MarkupType::highlight;
    QString color = QStringLiteral("#0E9490");
    qint64 createdAt = 1;
    int verse = 1;
    std::optional<int> verseEnd;
    // Left empty, the two word bounds mean that the mark names no word range.
    std::optional<int> startWord;
    std::optional<int> endWord;
    std::optional<QList<int>> wordCounts;
    QString translationId = QStringLiteral("kjv");
    std::optional<int> chapterVerseCount;
    std::optional<MarkupAnimation> animation;
    bool fill = false;
    std::optional<QString> label;
};

inline Markup readerMark(const MarkSpec &spec)
{
    Markup mark;
    mark.id = spec.id;
    mark.type = spec.type;
    mark.color = spec.color;
    mark.createdAt = spec.createdAt;
    mark.selection = TextSelection{.verseIndex = spec.verse,
                                   .verseEndIndex = spec.verseEnd,
                                   .startWordIndex = spec.startWord,
                                   .endWordIndex = spec.endWord,
                                   .verseWordCounts = spec.wordCounts};
    mark.translationId = spec.translationId;
    // Fixed place: a lookup for another book or chapter should not return these marks.
    mark.bookId = QStringLiteral("john");
    mark.chapter = 3;
    mark.chapterVerseCount = spec.chapterVerseCount;
    mark.animation = spec.animation;
    mark.fill = spec.fill;
    mark.label = spec.label;
    return mark;
}

// A verse's display text as the reader lays it out.
inline QString readerVerseText(const QString &translation, const QString &book, int chapter, int verse)
{
    runToEnd(BibleJsonService::instance().loadBibleData(translation));
    const auto verses = runToEnd(BibleJsonService::instance().getChapterVerses(book, chapter, translation));
    // Matches on the verse's own number, not its position in the list.
    for (const BibleVerseData &data : verses)
        if (data.number == verse)
            return WordStudyService::cleanDisplayText(
                splitVerseText(book, chapter, translation, verse, data.text).source.text);
    // A verse number the chapter does not hold gives a null string, not a failure.
    return {};
}

inline int readerChapterVerseCount(const QString &translation, const QString &book, int chapter)
{
    runToEnd(BibleJsonService::instance().loadBibleData(translation));
    return int(runToEnd(BibleJsonService::instance().getChapterVerses(book, chapter, translation)).size());
}

inline int readerWordCount(const QString &text)
{
    // Tokens that are not words are skipped, so the result can be smaller than the token list.
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(text);
    return int(std::count_if(tokens.cbegin(), tokens.cend(), [](const auto &token) { return token.isWord; }));
}

} // namespace lectorio::test
