/*
 * Checks the translation between tokens on screen and word indexes, and the building of a stored
 * selection from a word range. Each slot makes its own GenesisWords, which registers three verses
 * and feeds ReaderMarkWords from a selection that the test can change at will. Selected ids have
 * the form verse id, a bar, then a token index, whereas ranges and quotes count words. A verse
 * that was not registered counts as unknown, and the calls then answer with an empty optional.
 */
#include "features/reader_core/application/reader_marks/reader_mark_words.h"
#include "features/reader_core/application/verse_interaction_id.h"
#include "features/reader_core/application/visible_verse_scopes.h"
#include "features/reader_core/reader_marks/reader_marks_fixtures.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Genesis 1:1-3 as the reader builds them from the built-in KJV, and a word selection to set.
struct GenesisWords {
    // Has to stay declared before words: members are initialised in declaration order, and words
    // is built from it.
    VisibleVerseScopes scopes;
    QStringList selected;
    // The lambda reads the selection at each call, so a test can assign a new one without
    // rebuilding anything. It captures this, so a copy of the struct would go on reading the
    // original's selection.
    ReaderMarkWords words{scopes, [this] { return selected; }};

    GenesisWords()
    {
        for (int verse = 1; verse <= 3; ++verse)
            put(QStringLiteral("genesis"), 1, verse, readerVerseText(QStringLiteral("kjv"), QStringLiteral("genesis"), 1, verse));
    }
    // Also lets a test add verses of its own later; words sees them at once.
    void put(const QString &book, int chapter, int verse, const QString &text)
    {
        scopes.put({.verseId = verseInteractionId(book, chapter, verse),
                    .translationId = QStringLiteral("kjv"),
                    .book = book,
                    .chapter = chapter,
                    .verse = verse,
                    .tokens = tokenizeVerseText(text)});
    }
    // Takes a token index and gives the word index, or nothing for a token that is not a word.
    [[nodiscard]] std::optional<int> wordAt(int token, int verse = 1) const
    {
        return words._wordIndexForToken(QStringLiteral("genesis"), 1, token, verse);
    }
};

const QString kGenesis = QStringLiteral("genesis");

} // namespace

class ReaderMarkWordsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRegistryGivesWordIndexes()
    {
        GenesisWords g;
        QCOMPARE(readerVerseText(QStringLiteral("kjv"), kGenesis, 1, 1),
                 QStringLiteral("In the beginning God created the heaven and the earth."));
        QCOMPARE(g.words._renderedWordCount(kGenesis, 1, 1), std::optional(10));
        QCOMPARE(g.wordAt(4), std::optional(2));   // "beginning"
        QCOMPARE(g.wordAt(0), std::optional(0));   // "In"
        QCOMPARE(g.wordAt(1), std::nullopt);       // a space
        // The full stop is a token of its own at the end of the verse, so the last index is a
        // valid token without being a word.
        const int stop = int(g.words.tokensOf(kGenesis, 1, 1)->size()) - 1;
        QCOMPARE(g.words.tokensOf(kGenesis, 1, 1)->at(stop).text, QStringLiteral("."));
        QCOMPARE(g.wordAt(stop), std::nullopt);    // the full stop
        QCOMPARE(g.wordAt(stop + 1), std::nullopt); // past the end
        QCOMPARE(g.wordAt(-1), std::nullopt);
        // Verse 31 was never built.
        QCOMPARE(g.wordAt(0, 31), std::nullopt);
        // An unregistered verse has no count at all, which is kept apart from a count of 0.
        QCOMPARE(g.words._renderedWordCount(kGenesis, 1, 31), std::nullopt);
    }

    void theSelectionGivesRangesAndBounds()
    {
        GenesisWords g;
        QCOMPARE(g.words._selectedWordRangeIn(kGenesis, 1, 1), std::nullopt);
        QCOMPARE(g.words._selectionWordBounds(), std::nullopt);

        // Out of order, and one id of another verse that must not count here.
        g.selected = {QStringLiteral("genesis:1:1|8"), QStringLiteral("genesis:1:1|4"), QStringLiteral("genesis:1:2|0")};
        // Tokens 4 and 8 are words 2 and 4, "beginning" and "created". The range runs from the
        // smallest to the largest index, whatever order the ids came in.
        QCOMPARE(g.words._selectedWordRangeIn(kGenesis, 1, 1), std::optional(MarkWordRange{2, 4}));
        QCOMPARE(g.words._selectedWordRangeIn(kGenesis, 1, 2), std::optional(MarkWordRange{0, 0}));
        // "genesis:1:1" is also the start of "genesis:1:10": only the verse itself counts.
        g.selected = {QStringLiteral("genesis:1:10|0")};
        QCOMPARE(g.words._selectedWordRangeIn(kGenesis, 1, 1), std::nullopt);

        g.selected = {QStringLiteral("genesis:1:1|4"), QStringLiteral("genesis:1:2|2"), QStringLiteral("genesis:1:3|7")};
        // The bounds read verse, word, verse, word. Token 4 of verse 1 is word 2; token 7 of verse
        // 3 is "Let", word 3, because the comma after "said" takes a token but no word.
        QCOMPARE(g.words._selectionWordBounds(), std::optional(SelectionWordBounds{1, 2, 3, 3}));
        // A selection ending on a space has no bounds.
        g.selected = {QStringLiteral("genesis:1:1|4"), QStringLiteral("genesis:1:3|1")};
        QCOMPARE(g.words._selectionWordBounds(), std::nullopt);
        // Across chapters: none.
        g.put(kGenesis, 2, 1, readerVerseText(QStringLiteral("kjv"), kGenesis, 2, 1));
        // Genesis 2:1 was registered first, so both ends are real words and the change of chapter
        // alone explains the missing bounds.
        g.selected = {QStringLiteral("genesis:1:3|0"), QStringLiteral("genesis:2:1|0")};
        QCOMPARE(g.words._selectionWordBounds(), std::nullopt);
    }

    void aQuoteKeepsTheStopAfterItsLastWord()
    {
        GenesisWords g;
        QCOMPARE(g.words._markQuoteFor(kGenesis, 1, 1, 1, 6, 9), QStringLiteral("heaven and the earth."));
        const std::optional<TextSelection> selection = g.words._buildMarkSelection(kGenesis, 1, 1, 1, 6, 9);
        QVERIFY(selection);
        QCOMPARE(selection->text, QStringLiteral("heaven and the earth."));
        // The character indexes refer to the quote and not to the verse: they run from 0 to its
        // length of 21, full stop included.
        QCOMPARE(selection->startIndex, 0);
        QCOMPARE(selection->endIndex, 21);
        QCOMPARE(selection->verseIndex, 1);
        // A selection within one verse leaves the end verse empty instead of repeating the start.
        QCOMPARE(selection->verseEndIndex, std::nullopt);
        QCOMPARE(selection->startWordIndex, std::optional(6));
        QCOMPARE(selection->endWordIndex, std::optional(9));
        QCOMPARE(selection->verseWordCounts, std::optional(QList<int>{10}));
    }

    // Punctuation is taken only when it touches the last word. The comma after "Holy " stands
    // behind a space and is left out, while the semicolon follows "holy" directly and is kept.
    void punctuationAfterASpaceIsNotTaken()
    {
        GenesisWords g;
        g.put(QStringLiteral("test"), 1, 1, QStringLiteral("Holy , holy; holy"));
        QCOMPARE(g.words._markQuoteFor(QStringLiteral("test"), 1, 1, 1, 0, 0), QStringLiteral("Holy"));
        QCOMPARE(g.words._markQuoteFor(QStringLiteral("test"), 1, 1, 1, 1, 1), QStringLiteral("holy;"));
        // A start past the verse's words gives nothing of it.
        QCOMPARE(g.words._markQuoteFor(QStringLiteral("test"), 1, 1, 1, 3, 5), QString());
    }

    // Missing bounds mean the first word of the first verse and the last word of the last one.
    void aRangeWithoutBoundsCoversWholeVerses()
    {
        GenesisWords g;
        const std::optional<TextSelection> selection =
            g.words._buildMarkSelection(kGenesis, 1, 1, 3, std::nullopt, std::nullopt);
        QVERIFY(selection);
        QCOMPARE(selection->verseIndex, 1);
        QCOMPARE(selection->verseEndIndex, std::optional(3));
        QCOMPARE(selection->startWordIndex, std::optional(0));
        // Counted from the plain verse texts, so the test also shows that counting by registered
        // tokens gives the same numbers, one per verse in order.
        const QList<int> counts{readerWordCount(readerVerseText(QStringLiteral("kjv"), kGenesis, 1, 1)),
                                readerWordCount(readerVerseText(QStringLiteral("kjv"), kGenesis, 1, 2)),
                                readerWordCount(readerVerseText(QStringLiteral("kjv"), kGenesis, 1, 3))};
        QCOMPARE(selection->verseWordCounts, std::optional(counts));
        QCOMPARE(selection->endWordIndex, std::optional(counts.at(2) - 1));
        QVERIFY(selection->text.startsWith(QStringLiteral("In the beginning")));
        QVERIFY2(selection->text.endsWith(QStringLiteral("and there was light.")), qPrintable(selection->text));
        QCOMPARE(selection->endIndex, int(selection->text.size()));
        // Out-of-range bounds are clamped to the verses' words.
        const std::optional<TextSelection> clamped = g.words._buildMarkSelection(kGenesis, 1, 1, 3, -4, 500);
        QVERIFY(clamped);
        QCOMPARE(clamped->startWordIndex, std::optional(0));
        QCOMPARE(clamped->endWordIndex, std::optional(counts.at(2) - 1));
    }

    // Verse 4 is not registered, so the whole selection is refused rather than cut to verses 2 and
    // 3. Otherwise the list of word counts would lack an entry.
    void aRangeWithAVerseNotBuiltStoresNothing()
    {
        GenesisWords g;
        QCOMPARE(g.words._buildMarkSelection(kGenesis, 1, 2, 4, std::nullopt, std::nullopt), std::nullopt);
        g.put(QStringLiteral("test"), 1, 1, QStringLiteral(" — "));
        // This verse is registered but has no words, so there is no word index to store.
        QCOMPARE(g.words._buildMarkSelection(QStringLiteral("test"), 1, 1, 1, 0, 0), std::nullopt);
    }
};

LECTORIO_TEST(ReaderMarkWordsTest)
#include "reader_mark_words_test.moc"
