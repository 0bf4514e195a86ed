/*
 * Checks how reader marks on John 3:16 become decorations per token and how a token leads back to
 * its marks. Each slot splits the same verse text into tokens, builds marks with explicit ages and
 * word ranges, and looks up entries of the map that verseMarkDecorations returns, keyed by token
 * index. Marks count in words while the map counts in tokens, with spaces and punctuation as
 * tokens too, so expectations go through tokenOfWord. Nothing is shared between slots but the
 * constant verse text.
 */
#include "features/reader_core/application/reader_marks/verse_mark_decorations.h"
#include "features/reader_core/reader_marks/reader_marks_fixtures.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// "For God so loved the world, that he gave" — words 0..8; token 11 is the comma.
const QString kDecoratedVerse = QStringLiteral("For God so loved the world, that he gave");

// The verse number and translation are fixed, so a test mark needs verse 16 to show up at all.
// Without an argument no mark is selected.
VerseMarkContext decorationContext(std::optional<QString> selected = std::nullopt)
{
    return {.chapterVerseCount = 36,
            .translationId = QStringLiteral("kjv"),
            .verse = 16,
            .washOpacity = 0.24,
            .selectedMarkId = std::move(selected)};
}

// Converts a word index to its token index, since spaces and the comma take up tokens but not
// words. Word 5, "world", is token 10, which puts the comma at 11. The word has to exist, because
// at() does no recovery for an index out of range.
int tokenOfWord(const QList<VerseInteractiveToken> &tokens, int word)
{
    return verseWordTokens(tokens).at(word);
}

// Keeps the order of the list, so a comparison of ids also checks how the marks were sorted.
QStringList markIds(const QList<Markup> &marks)
{
    QStringList ids;
    for (const Markup &mark : marks)
        ids.append(mark.id);
    return ids;
}

} // namespace

class ReaderMarkDecorationsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noMarksOrNoWordsGiveNothing()
    {
        const auto tokens = tokenizeVerseText(kDecoratedVerse);
        QVERIFY(verseMarkDecorations({}, tokens, decorationContext()).isEmpty());
        const QList<Markup> marks{readerMark({.verse = 16})};
        // A lone dash between spaces yields tokens but no words, so a mark on the right verse
        // still has nothing to cover.
        QVERIFY(verseMarkDecorations(marks, tokenizeVerseText(QStringLiteral(" — ")), decorationContext()).isEmpty());
        QVERIFY(verseMarkDecorations({readerMark({.verse = 15})}, tokens, decorationContext()).isEmpty());
    }

    // The box is listed first but is newer (20 against 10), so the expected order wash, box can
    // only come from the creation times, not from the list. Later spans are painted over earlier
    // ones in this order of age.
    void highlightThenBoxOnOneWordPileUpOldestFirst()
    {
        const auto tokens = tokenizeVerseText(kDecoratedVerse);
        const QList<Markup> marks{
            readerMark({.id = QStringLiteral("box"), .type = MarkupType::box, .createdAt = 20, .verse = 16,
                        .startWord = 3, .endWord = 3}),
            readerMark({.id = QStringLiteral("wash"), .createdAt = 10, .verse = 16, .startWord = 2, .endWord = 4})};
        const auto decorations = verseMarkDecorations(marks, tokens, decorationContext());
        const VerseMarkDecoration loved = decorations.value(tokenOfWord(tokens, 3));
        QCOMPARE(loved.spans.size(), 2);
        QCOMPARE(loved.spans.at(0).kind, VerseMarkSpanKind::wash);
        QCOMPARE(loved.spans.at(1).kind, VerseMarkSpanKind::box);
        // The wash runs over the spaces between its words too, as one fragment per line.
        QCOMPARE(decorations.value(tokenOfWord(tokens, 3) + 1).spans.size(), 1);
        // Word 5 lies just past the wash's end word 4. An uncovered token has no key in the map,
        // which differs from having an empty decoration.
        QVERIFY(!decorations.contains(tokenOfWord(tokens, 5)));
    }

    // An underline has a single colour per token, so the newest mark decides it, whereas bold and
    // small caps accumulate. On word 1 rose (30) beats teal (10) although it is listed first, and
    // both flags are set; words 0 and 2 each get just the flag whose range reaches them.
    void newerUnderlineWinsAndFlagsAddUp()
    {
        const auto tokens = tokenizeVerseText(kDecoratedVerse);
        const QList<Markup> marks{
            readerMark({.id = QStringLiteral("rose"), .type = MarkupType::underline, .color = QStringLiteral("#D9503F"),
                        .createdAt = 30, .verse = 16, .startWord = 1, .endWord = 1}),
            readerMark({.id = QStringLiteral("teal"), .type = MarkupType::underline, .createdAt = 10, .verse = 16,
                        .startWord = 0, .endWord = 2}),
            readerMark({.id = QStringLiteral("bold"), .type = MarkupType::bold, .createdAt = 5, .verse = 16,
                        .startWord = 0, .endWord = 1}),
            readerMark({.id = QStringLiteral("caps"), .type = MarkupType::smallCaps, .createdAt = 40, .verse = 16,
                        .startWord = 1, .endWord = 2})};
        const auto decorations = verseMarkDecorations(marks, tokens, decorationContext());
        const VerseMarkDecoration god = decorations.value(tokenOfWord(tokens, 1));
        // The top byte is alpha, so the opaque form of #D9503F is 0xFFD9503F.
        QCOMPARE(god.underlineColor, std::optional<VerseRgba>(0xFFD9503Fu));
        QVERIFY(god.bold && god.smallCaps);
        QCOMPARE(decorations.value(tokenOfWord(tokens, 0)).underlineColor, std::optional<VerseRgba>(0xFF0E9490u));
        QVERIFY(decorations.value(tokenOfWord(tokens, 0)).bold);
        QVERIFY(!decorations.value(tokenOfWord(tokens, 0)).smallCaps);
        QVERIFY(decorations.value(tokenOfWord(tokens, 2)).smallCaps);
        QVERIFY(!decorations.value(tokenOfWord(tokens, 2)).bold);
    }

    // Punctuation directly after a mark's last word belongs to the mark. Two marks end at word 5
    // and both reach the comma at token 11; the space at token 12 stays bare.
    void aMarkEndingBeforeACommaCoversIt()
    {
        const auto tokens = tokenizeVerseText(kDecoratedVerse);
        const int comma = tokenOfWord(tokens, 5) + 1;
        QCOMPARE(tokens.at(comma).text, QStringLiteral(","));
        const QList<Markup> marks{
            readerMark({.id = QStringLiteral("older"), .createdAt = 1, .verse = 16, .startWord = 4, .endWord = 5}),
            readerMark({.id = QStringLiteral("newer"), .type = MarkupType::box, .createdAt = 2, .verse = 16,
                        .startWord = 5, .endWord = 5}),
            readerMark({.id = QStringLiteral("before"), .createdAt = 3, .verse = 16, .startWord = 0, .endWord = 1})};
        const auto decorations = verseMarkDecorations(marks, tokens, decorationContext());
        QCOMPARE(decorations.value(comma).spans.size(), 2);
        QVERIFY(!decorations.contains(comma + 1));
        // Marks at a token come newest first, the reverse of the span order, so the one on top
        // leads the list. The mark on words 0 to 1 is the newest of all but is left out, as it
        // does not reach the comma.
        QCOMPARE(markIds(marksAtToken(marks, comma, tokens, decorationContext())),
                 (QStringList{QStringLiteral("newer"), QStringLiteral("older")}));
        QVERIFY(marksAtToken(marks, comma + 1, tokens, decorationContext()).isEmpty());
    }

    // A connection draws nothing on the words, yet its tokens need a key in the map so that they
    // can still be recognised as marked. Hence contains() is true while the decoration itself is
    // empty.
    void aConnectionLeavesAnEmptyDecorationThatFindsIt()
    {
        const auto tokens = tokenizeVerseText(kDecoratedVerse);
        const QList<Markup> marks{readerMark({.id = QStringLiteral("link"), .type = MarkupType::connection,
                                              .verse = 16, .startWord = 6, .endWord = 7})};
        const auto decorations = verseMarkDecorations(marks, tokens, decorationContext());
        const int that = tokenOfWord(tokens, 6);
        QVERIFY(decorations.contains(that));
        QVERIFY(decorations.value(that).isEmpty());
        QCOMPARE(markIds(marksAtToken(marks, that, tokens, decorationContext())), QStringList{QStringLiteral("link")});
    }

    // Two marks with different animations show that a preview replaces the animation of the
    // selected mark alone.
    void theSelectedMarkCarriesItsOrThePreviewsAnimation()
    {
        const auto tokens = tokenizeVerseText(kDecoratedVerse);
        const QList<Markup> marks{
            readerMark({.id = QStringLiteral("a"), .type = MarkupType::box, .verse = 16, .startWord = 0, .endWord = 0,
                        .animation = MarkupAnimation::pulse}),
            readerMark({.id = QStringLiteral("b"), .type = MarkupType::circle, .verse = 16, .startWord = 2,
                        .endWord = 2, .animation = MarkupAnimation::glow})};
        VerseMarkContext context = decorationContext(QStringLiteral("a"));
        auto decorations = verseMarkDecorations(marks, tokens, context);
        VerseMarkSpanInfo a = decorations.value(tokenOfWord(tokens, 0)).spans.constFirst();
        VerseMarkSpanInfo b = decorations.value(tokenOfWord(tokens, 2)).spans.constFirst();
        QVERIFY(a.selected && !b.selected);
        QCOMPARE(a.animation, MarkupAnimation::pulse);
        QCOMPARE(b.animation, MarkupAnimation::glow);
        // The first round ran with no preview set, so both marks showed their own animation. Now
        // "a" turns from pulse to ants and "b" keeps glow.
        context.preview = MarkupAnimation::ants;
        decorations = verseMarkDecorations(marks, tokens, context);
        QCOMPARE(decorations.value(tokenOfWord(tokens, 0)).spans.constFirst().animation, MarkupAnimation::ants);
        QCOMPARE(decorations.value(tokenOfWord(tokens, 2)).spans.constFirst().animation, MarkupAnimation::glow);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp; without it the
// class's meta-object code would be missing at link time.
LECTORIO_TEST(ReaderMarkDecorationsTest)
#include "reader_mark_decorations_test.moc"
