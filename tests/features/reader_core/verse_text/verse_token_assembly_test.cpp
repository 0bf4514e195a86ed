/*
 * Checks how a verse's text becomes flow items carrying numbers, pilcrows, quotation weight, small
 * capitals, marks and flashes, and how a verse shown on its own gets its line plan. Side-car
 * chapters are written by hand into the shared services under one translation id, and the assembly
 * combines them with its settings and with the hooks a test supplies. Building a verse also
 * records its tokens in the visible scopes, which the tests read back. The side-cars count words
 * while items count tokens, so most expectations depend on that conversion.
 */
#include "features/reader_core/application/verse_token_assembly.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "utils/animation_controller.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Chapters of a translation no other test reads, filled in by hand.
const QString kFixture = QStringLiteral("fixture-assembly");

// The id is put together as book, chapter and number, for example "exodus:3:4". The scopes and the
// landing flash hook identify verses by this string, so its form must match what the tests compare
// with.
VerseTextSource verse(const QString &book, int chapter, int number, const QString &text)
{
    return {.bookId = book,
            .chapter = chapter,
            .translationId = kFixture,
            .verse = number,
            .verseId = QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(number),
            .text = text};
}

QStringList itemTexts(const QList<VerseFlowItem> &items)
{
    QStringList out;
    for (const auto &item : items)
        out.append(item.text);
    return out;
}

struct Assembly {
    explicit Assembly(VerseTokenAssembly::Settings settings = {}, VerseTokenAssembly::Hooks hooks = {})
        : tokens(scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
                 BibleSmallCapsService::instance(), settings, std::move(hooks))
    {
    }
    // Has to stay above tokens: members are constructed in declaration order and destroyed in
    // reverse, and tokens is handed the scopes in its constructor.
    VisibleVerseScopes scopes;
    VerseTokenAssembly tokens;
};

} // namespace

class VerseTokenAssemblyTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Exodus 3: quoted speech and small capitals; Psalm 5: lines, paragraph start.
        BibleQuotationService::instance().setOnlineChapter("exodus", 3, {{4, {{2, 4}}}}, kFixture);
        // The triple is word, start and end: word 0 with characters 1 to 3 in small capitals.
        BibleSmallCapsService::instance().setOnlineChapter("exodus", 3, {{4, {{0, 1, 4}}}}, kFixture);
        // Verse 1 starts a paragraph and has two level-1 lines, at words 0 and 4. Later tests take
        // their pilcrow and their line starts from this entry.
        BibleParagraphService::instance().setOnlineChapter("psalms", 5, true, {1}, {{1, {{1, 0}, {1, 4}}}}, {1},
                                                           kFixture);
    }

    void oneItemPerTokenGluedWhereNothingSeparates()
    {
        Assembly assembly;
        const QList<VerseFlowItem> items =
            assembly.tokens.buildVerseTokenChildren(verse("genesis", 1, 3, "said, \u201CLet"), std::nullopt);
        QCOMPARE(itemTexts(items), (QStringList{"said", ",", " ", "\u201C", "Let"}));
        QList<bool> glued, collapsible;
        for (const auto &item : items) {
            glued.append(item.glued);
            collapsible.append(item.collapsible);
        }
        // The comma is glued to "said" and "Let" to the opening quote. The quote itself follows a
        // space, so a line may break before it but not after it.
        QCOMPARE(glued, (QList<bool>{false, true, false, false, true}));
        QCOMPARE(collapsible, (QList<bool>{false, false, true, false, false}));
        // Spaces and punctuation count too, so "Let" is token 4 although it is only the second
        // word.
        QCOMPARE(items.at(4).tokenIndex, 4);
        QCOMPARE(items.at(4).verseId, QStringLiteral("genesis:1:3"));
    }

    void quotationsAndSmallCapsFromTheSideCars()
    {
        Assembly assembly;
        // Words: 0 LORD, 1 said, 2 Draw, 3 near.
        const QList<VerseFlowItem> items =
            assembly.tokens.buildVerseTokenChildren(verse("exodus", 3, 4, "LORD said, Draw near."), std::nullopt);
        QList<bool> quoted;
        for (const auto &item : items)
            quoted.append(item.quotation);
        // Words 2 and 3 are quoted, which are tokens 5 and 7. The space between them and the
        // closing full stop join in, but the space before "Draw" does not.
        QCOMPARE(quoted, (QList<bool>{false, false, false, false, false, true, true, true, true}));
        QCOMPARE(items.at(0).smallCaps, (QList<VerseCharRange>{{1, 4}}));
        // Verse 5 has no entry in either side-car, which gives empty results rather than those of
        // verse 4.
        const VerseTypography typography = assembly.tokens.verseTypography(
            verse("exodus", 3, 5, "x"), tokenizeVerseText("x"));
        QVERIFY(typography.quotation.isEmpty() && typography.smallCaps.isEmpty());
    }

    void sideCarsCountAfterTheSuperscription()
    {
        // Word 0 of the side-car is the first word after the psalm's title.
        BibleSmallCapsService::instance().setOnlineChapter("psalms", 3, {{1, {{0, 1, 4}}}}, kFixture);
        // The split takes away the brackets and the space after them, so the remaining text begins
        // exactly at word 0. Had the title stayed, word 0 would be "A" and the small capitals
        // would land there.
        const SplitVerseText split =
            splitVerseText("psalms", 3, kFixture, 1, QStringLiteral("[A Psalm of David.] LORD, how are they"));
        QCOMPARE(split.title, std::optional<QString>(QStringLiteral("A Psalm of David.")));
        QCOMPARE(split.source.text, QStringLiteral("LORD, how are they"));
        QCOMPARE(split.source.verseId, QStringLiteral("psalms:3:1"));
        Assembly assembly;
        const QList<VerseFlowItem> items = assembly.tokens.buildVerseTokenChildren(split.source, std::nullopt);
        QCOMPARE(items.at(0).text, QStringLiteral("LORD"));
        QCOMPARE(items.at(0).smallCaps, (QList<VerseCharRange>{{1, 4}}));

        // Text without a bracketed opening comes back unchanged, with no title set at all.
        const SplitVerseText plain = splitVerseText("psalms", 3, kFixture, 2, QStringLiteral("Many there be"));
        QVERIFY(!plain.title);
        QCOMPARE(plain.source.text, QStringLiteral("Many there be"));
    }

    void numberAndPilcrowLeadTheFirstToken()
    {
        // Both pieces are needed: the setting allows pilcrows, and the hook decides verse by verse
        // whether it is sounding.
        Assembly assembly({.pilcrows = true}, {.isSounding = [](const VerseTextSource &v) { return v.verse == 1; }});
        const QList<VerseFlowItem> items =
            assembly.tokens.buildVerseTokenChildren(verse("psalms", 5, 1, " Give ear"), 1);
        QCOMPARE(items.at(0).kind, VerseFlowItemKind::numberLead);
        QCOMPARE(items.at(0).number, QStringLiteral("1"));
        QVERIFY(items.at(0).pilcrow);
        QVERIFY(items.at(0).sounding);
        // A lead hangs only when it carries a number; the one further down with a pilcrow alone
        // does not.
        QVERIFY(items.at(0).hangs());
        // The lead keeps a leading space as its token, but never as collapsible whitespace.
        QCOMPARE(items.at(0).text, QStringLiteral(" "));
        QVERIFY(!items.at(0).collapsible);
        QCOMPARE(items.at(1).kind, VerseFlowItemKind::token);

        // The same paragraph start gives an ordinary token when pilcrows are left at their
        // default.
        Assembly noPilcrows;
        const QList<VerseFlowItem> plain =
            noPilcrows.tokens.buildVerseTokenChildren(verse("psalms", 5, 1, "Give ear"), std::nullopt);
        QCOMPARE(plain.at(0).kind, VerseFlowItemKind::token);
        const QList<VerseFlowItem> pilcrowOnly =
            assembly.tokens.buildVerseTokenChildren(verse("psalms", 5, 1, "Give ear"), std::nullopt);
        QCOMPARE(pilcrowOnly.at(0).kind, VerseFlowItemKind::numberLead);
        QVERIFY(!pilcrowOnly.at(0).hangs());
    }

    void marksDecorateTheirTokens()
    {
        // The decorations are keyed by token, so for "LORD God’s house" key 1 is the first space
        // and key 2 is "God’s".
        VerseMarkDecoration bold{.bold = true};
        VerseMarkDecoration small{.smallCaps = true, .spans = {{.id = "m", .color = 0xFFE74C3C, .kind = VerseMarkSpanKind::box}}};
        VerseMarkDecoration onSpace{.underlineColor = 0xFFFFE66D, .spans = {{.id = "m", .color = 0xFFE74C3C,
                                                                              .kind = VerseMarkSpanKind::box}}};
        // Never started here; only its address is compared. It is declared before the assembly
        // because the hook hands out a pointer to it.
        AnimationController clock(std::chrono::milliseconds(100), nullptr);
        Assembly assembly({}, {.markDecorations =
                                   [&](const VerseTextSource &, const QList<VerseInteractiveToken> &) {
                                       return QHash<int, VerseMarkDecoration>{{0, bold}, {1, onSpace}, {2, small}};
                                   },
                               .landingFlash = [&](const QString &id) -> std::optional<VerseLandingFlash> {
                                   // The hook is asked by verse id, and an empty answer means no
                                   // flash for that verse.
                                   if (id == QStringLiteral("exodus:3:4"))
                                       return VerseLandingFlash{.color = 0x47000000, .opacity = &clock};
                                   return std::nullopt;
                               }});
        const QList<VerseFlowItem> items =
            assembly.tokens.buildVerseTokenChildren(verse("exodus", 3, 4, "LORD God\u2019s house"), std::nullopt);
        // The side-car quotes words 2 and 3 only, so for word 0 the flag can come only from the
        // bold mark.
        QVERIFY(items.at(0).quotation);
        QCOMPARE(items.at(1).underlineColor, std::optional<VerseRgba>(0xFFFFE66D));
        // Set because this marked token is a blank; the marked word at index 2 does not get it.
        QVERIFY(items.at(1).markWhitespace);
        // A small-capitals mark changes the text itself to capitals. "G" stays full size, "OD" is
        // {1, 3}, the apostrophe at index 3 is left out, and "S" is {4, 5}.
        QCOMPARE(items.at(2).text, QStringLiteral("GOD\u2019S"));
        QCOMPARE(items.at(2).smallCaps, (QList<VerseCharRange>{{1, 3}, {4, 5}}));
        QVERIFY(items.at(2).markSpans.has_value());
        QVERIFY(!items.at(2).markWhitespace);
        // A token without a mark has no span list at all, rather than an empty one.
        QVERIFY(!items.at(3).markSpans.has_value());
        for (const auto &item : items)
            QCOMPARE(item.landingFlash->opacity, &clock);
    }

    void scopesFollowTheBuiltVerses()
    {
        Assembly assembly;
        (void)assembly.tokens.buildVerseTokenChildren(verse("john", 1, 2, "The same"), std::nullopt);
        (void)assembly.tokens.buildVerseTokenChildren(verse("john", 1, 1, "In the"), std::nullopt);
        (void)assembly.tokens.buildVerseTokenChildren(verse("john", 1, 2, "The same was"), std::nullopt);
        // Order follows the first time each verse was built. Building verse 2 again replaces its
        // tokens, from three to five, but leaves it in its place.
        QCOMPARE(assembly.scopes.order(), (QList<QString>{"john:1:2", "john:1:1"}));
        QCOMPARE(assembly.scopes.find("john:1:2")->tokens.size(), 5);
        QCOMPARE(assembly.scopes.find("john:1:2")->book, QStringLiteral("john"));
        // Empty text yields no items and also removes the verse from the scopes, so a verse that
        // is no longer shown doesn't linger there.
        QVERIFY(assembly.tokens.buildVerseTokenChildren(verse("john", 1, 2, ""), std::nullopt).isEmpty());
        QCOMPARE(assembly.scopes.order(), (QList<QString>{"john:1:1"}));
    }

    void omittedVersesAreWordedWordByWord()
    {
        // A given note replaces the standard sentence after trimming. One made up of blanks counts
        // as no note, so the reader never gets an empty line.
        QCOMPARE(omittedVerseWording(12, std::nullopt), QStringLiteral("This translation does not include verse 12."));
        QCOMPARE(omittedVerseWording(12, QStringLiteral("  See the note.  ")), QStringLiteral("See the note."));
        QCOMPARE(omittedVerseWording(12, QStringLiteral("  ")), QStringLiteral("This translation does not include verse 12."));
        // Item 0 is the number, so the words start at item 1. The double space in the note becomes
        // a single space item.
        const QList<VerseFlowItem> items =
            omittedVerseFlowItems(verse("acts", 8, 37, ""), QStringLiteral("Not in  this"), 37, false);
        QCOMPARE(items.at(0).kind, VerseFlowItemKind::verseNumber);
        QVERIFY(!items.at(0).hangs());
        QCOMPARE(itemTexts(items.mid(1)), (QStringList{"Not", " ", "in", " ", "this"}));
        QVERIFY(items.at(1).omitted);

        Assembly assembly;
        // Here empty text is worded as an omitted verse, whereas buildVerseTokenChildren returns
        // nothing for it.
        const InteractiveVerseText shown =
            assembly.tokens.buildInteractiveVerseText(verse("acts", 8, 37, ""), std::nullopt);
        QCOMPARE(itemTexts(shown.items).join(QString()), QStringLiteral("This translation does not include verse 37."));
    }

    void versesOnTheirOwnTakeTheirPoeticLines()
    {
        // Psalm 5 has complete lines: the side-car plan without gutter.
        Assembly assembly;
        const InteractiveVerseText psalm =
            assembly.tokens.buildInteractiveVerseText(verse("psalms", 5, 1, "Give ear to my words, O LORD"), std::nullopt);
        // Word 4 is "words", and four spaces come before it, so its line starts at token 8.
        QCOMPARE(psalm.lines.lineStarts, (QMap<int, int>{{0, 1}, {8, 1}}));
        QCOMPARE(psalm.lines.gutter, 0.0);
        // One level is 1.4 times the default size of 17, which is 23.8.
        QCOMPARE(psalm.lines.levelIndent, 17 * 1.4);
        // With an inline number the verse is plain.
        QCOMPARE(assembly.tokens.buildInteractiveVerseText(verse("psalms", 5, 1, "Give ear"), std::nullopt, 1).lines,
                 VerseLineStarts{});
        // Poetry without complete lines: the verse's own lines at 1.4 × the size.
        BibleParagraphService::instance().setOnlineChapter("isaiah", 2, false, {}, {{4, {{1, 2}}}}, {4}, kFixture);
        // Word 2 is "shall", token 4 after two spaces. The level stays at 1 on this path.
        const InteractiveVerseText poem =
            assembly.tokens.buildInteractiveVerseText(verse("isaiah", 2, 4, "And he shall judge"), std::nullopt);
        QCOMPARE(poem.lines.lineStarts, (QMap<int, int>{{4, 1}}));
        QCOMPARE(poem.lines.indent, 17 * 1.4);
        // A verse without lines of its own gets the default plan, even though verse 4 of the same
        // chapter has one.
        QCOMPARE(assembly.tokens.buildInteractiveVerseText(verse("isaiah", 2, 5, "Come ye"), std::nullopt).lines,
                 VerseLineStarts{});
    }
};

LECTORIO_TEST(VerseTokenAssemblyTest)
#include "verse_token_assembly_test.moc"
