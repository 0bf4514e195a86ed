/*
 * Calls the free functions and static helpers behind the views directly, with small made-up verses
 * and word maps, so a failure points at a rule and not at loading or layout. The word rules share
 * one chain: a word's normalised form and its occurrence make a key, the key finds a Strong's
 * number, and the number decides whether the word can be studied. The other tests cover how a
 * verse range narrows a chapter, how many remarks a reader sees and which portrait sources are
 * accepted.
 */
#include "features/devotional/application/devotional_common_strongs.h"
#include "services/devotional/progress/devotional_passage_focus.h"
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"
#include "features/devotional/presentation/widgets/devotional_verse_list.h"
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Gives verses 1 to count with texts v1, v2 and so on; a count of 0 gives an empty list.
QList<BibleVerseData> numberedVerses(int count)
{
    QList<BibleVerseData> verses;
    for (int number = 1; number <= count; ++number)
        verses.push_back({.number = number, .text = QStringLiteral("v") + QString::number(number)});
    return verses;
}

// Reduces verses to their numbers, so a failed comparison is about which verses were kept and in
// what order, not about their text.
QList<int> numbersOf(const QList<BibleVerseData> &verses)
{
    QList<int> numbers;
    for (const BibleVerseData &verse : verses)
        numbers.push_back(verse.number);
    return numbers;
}

// The expected value for rows where the whole chapter must come back.
QList<int> oneToN(int n)
{
    QList<int> numbers;
    for (int i = 1; i <= n; ++i)
        numbers.push_back(i);
    return numbers;
}

} // namespace

// The rules under the devotional Scripture views, without widgets.
class DevotionalScriptureRulesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
    // each row. The column names and types must match the QFETCH lines there.
    void focusVersesNarrowTheChapter_data()
    {
        QTest::addColumn<std::optional<int>>("first");
        QTest::addColumn<std::optional<int>>("last");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("5-8 of 20") << std::optional(5) << std::optional(8) << QList<int>{5, 6, 7, 8};
        QTest::newRow("5 alone") << std::optional(5) << std::optional<int>() << QList<int>{5};
        // A start past the chapter's last verse gives the whole chapter instead of an empty view.
        QTest::newRow("30 of 20") << std::optional(30) << std::optional<int>() << oneToN(20);
        // A reversed range is not swapped: 8 to 5 falls back to all 20 verses.
        QTest::newRow("end below start") << std::optional(8) << std::optional(5) << oneToN(20);
        QTest::newRow("no start") << std::optional<int>() << std::optional(5) << oneToN(20);
        // The start is valid here, so the range is clipped rather than dropped: 18 to 40 of 20
        // leaves 18, 19 and 20.
        QTest::newRow("range past the end") << std::optional(18) << std::optional(40) << QList<int>{18, 19, 20};
    }
    void focusVersesNarrowTheChapter()
    {
        QFETCH(std::optional<int>, first);
        QFETCH(std::optional<int>, last);
        QFETCH(QList<int>, expected);
        QCOMPARE(numbersOf(focusVerses(numberedVerses(20), first, last)), expected);
    }

    void theRouteVerseValueGivesTheRange()
    {
        // A single verse is a range with equal ends, so 16 becomes 16 to 16.
        QCOMPARE(focusRangeFromRoute(QStringLiteral("16")), (DevotionalFocusRange{16, 16}));
        QCOMPARE(focusRangeFromRoute(QStringLiteral("16-20")), (DevotionalFocusRange{16, 20}));
        // An unreadable end doesn't spoil a readable start: the range shrinks to the start verse.
        QCOMPARE(focusRangeFromRoute(QStringLiteral("16-x")), (DevotionalFocusRange{16, 16}));
        // Empty text and a word such as "all" both give the default range, which stands for no
        // focus.
        QCOMPARE(focusRangeFromRoute(QString()), DevotionalFocusRange{});
        QCOMPARE(focusRangeFromRoute(QStringLiteral("all")), DevotionalFocusRange{});
    }

    void commonStrongsAreOneSetInEitherSpelling()
    {
        // Letter case and leading zeros don't count: G3588 and g3588 match, and so do G846 and
        // G0846. The second argument of QVERIFY2 names the spelling that failed.
        for (const char *common : {"G3588", "g3588", "G846", "G0846", "H853", "H0853", "H413", "H3808", "G4771"})
            QVERIFY2(isCommonStrongs(QString::fromLatin1(common)), common);
        // Padding must not turn a studiable number into a common one either, so G25 is tried with
        // G0025.
        for (const char *studiable : {"G25", "G0025", "H3068", "G2316", "H430", "G38"})
            QVERIFY2(!isCommonStrongs(QString::fromLatin1(studiable)) && isStudiableStrongs(QString::fromLatin1(studiable)),
                     studiable);
        // A blank number is not studiable, though it is not a common number either; without this
        // rule a word with no number could be offered for study.
        QVERIFY(!isStudiableStrongs(QString()));
        QVERIFY(!isStudiableStrongs(QStringLiteral("  ")));
    }

    void versePiecesKeyEachOccurrence()
    {
        // Two different numbers on the two "Lord"s; a common number stays plain.
        const QList<DevotionalVersePiece> pieces =
            devotionalVersePieces(QStringLiteral("The LORD said unto my Lord,"),
                                  {{"lord|0", "H3068"}, {"lord|1", "H113"}, {"unto", "H413"}, {"said|0", "H559"},
                                   {"unto|0", "H413"}},
                                  1);
        // Six words give six pieces; the spaces are not pieces of their own.
        QCOMPARE(pieces.size(), 6);
        QVERIFY(!pieces[0].word);
        // The key is lower case whatever the text has: LORD is found under lord|0 and the later
        // "Lord," under lord|1, each with its own number.
        QCOMPARE(pieces[1].word->key, QStringLiteral("lord|0"));
        QCOMPARE(pieces[1].word->strong, QStringLiteral("H3068"));
        QCOMPARE(pieces[2].word->strong, QStringLiteral("H559"));
        // "unto" is in the map, with and without an occurrence, but H413 is a common number, so
        // the piece carries no word.
        QVERIFY(!pieces[3].word);
        QCOMPARE(pieces[5].text, QStringLiteral("Lord,"));
        QCOMPARE(pieces[5].word->key, QStringLiteral("lord|1"));
        QCOMPARE(pieces[5].word->occurrence, 1);
        QCOMPARE(pieces[5].word->strong, QStringLiteral("H113"));

        // Only grace|0 in the map: both graces link to its number.
        const QList<DevotionalVersePiece> grace =
            devotionalVersePieces(QStringLiteral("grace for grace."), {{"grace|0", "G5485"}}, 16);
        QCOMPARE(grace[0].word->strong, QStringLiteral("G5485"));
        // The second grace has no grace|1 entry and borrows the number of grace|0. Its occurrence
        // stays 1, so a lookup still knows which of the two was tapped.
        QCOMPARE(grace[2].word->strong, QStringLiteral("G5485"));
        QCOMPARE(grace[2].word->occurrence, 1);
        // The word keeps its full stop; the punctuation is dropped for the key alone.
        QCOMPARE(grace[2].word->word, QStringLiteral("grace."));

        // No map: all plain.
        for (const DevotionalVersePiece &piece : devotionalVersePieces(QStringLiteral("grace for grace"), {}, 1))
            QVERIFY(!piece.word);
    }

    // Each row holds a piece as it is drawn and the part of it that gets the line.
    void theUnderlineRunsUnderTheWordOnly_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("underlined");
        QTest::newRow("comma after") << QStringLiteral("world,") << QStringLiteral("world");
        QTest::newRow("full stop") << QStringLiteral("saved.") << QStringLiteral("saved");
        QTest::newRow("quotes around") << QStringLiteral("\u201CFor") << QStringLiteral("For");
        QTest::newRow("apostrophe inside") << QStringLiteral("Lord's;") << QStringLiteral("Lord's");
        QTest::newRow("bare word") << QStringLiteral("grace") << QStringLiteral("grace");
        // A dash has no letters to underline, so the span must cover no text.
        QTest::newRow("punctuation alone") << QStringLiteral("\u2014") << QString();
    }
    void theUnderlineRunsUnderTheWordOnly()
    {
        QFETCH(QString, piece);
        QFETCH(QString, underlined);
        // The span is a start and a length within the piece: an opening quote before "For" moves
        // the start to 1 and leaves a length of 3.
        const auto [start, length] = devotionalUnderlineSpan(piece);
        QCOMPARE(piece.mid(start, length), underlined);
    }

    // The chips are stricter than the verse pieces above: a number given for one occurrence is not
    // lent to another.
    void wordChipsTakeOnlyTheirOwnKey()
    {
        const QList<DevotionalWordChip> chips = DevotionalWordStudyView::chipsOf(
            {.text = QStringLiteral("love, love \u2014 and"), .words = {{"love|1", "G25"}, {"and|0", "G2532"}}});
        // The text splits at spaces into "love,", "love", the dash and "and". The map has love|1,
        // so the first chip stays plain and the second can be chosen.
        QCOMPARE(chips.size(), 4);
        QVERIFY(!chips[0].studiable());
        QVERIFY(chips[1].studiable());
        QCOMPARE(chips[1].selectionKey(), QStringLiteral("love|1"));
        QVERIFY(chips[2].strong.isEmpty()); // the dash has no normalised form
        QVERIFY(!chips[3].studiable());     // a common number
    }

    // The level sets a ceiling and the number of remarks at hand limits it.
    void commentaryIsCutByFamiliarity()
    {
        QCOMPARE(DevotionalCommentaryView::keptCount(ScriptureFamiliarity::beginner, 4), 1);
        // The middle level keeps three: five remarks are cut to 3, while two stay 2. A beginner
        // gets one of four, and a seasoned reader all seven.
        QCOMPARE(DevotionalCommentaryView::keptCount(ScriptureFamiliarity::some, 5), 3);
        QCOMPARE(DevotionalCommentaryView::keptCount(ScriptureFamiliarity::some, 2), 2);
        QCOMPARE(DevotionalCommentaryView::keptCount(ScriptureFamiliarity::seasoned, 7), 7);
        // With no remarks the count is 0, not the beginner's 1, so a caller can't be sent to an
        // entry that isn't there.
        QCOMPARE(DevotionalCommentaryView::keptCount(ScriptureFamiliarity::beginner, 0), 0);
    }

    // An empty kind means the source is refused. The flag decides what can be accepted: with true
    // an https address gives "network", with false a path under the portraits assets gives
    // "asset".
    void portraitsLoadOnlyFromSafePlaces()
    {
        QCOMPARE(DevotionalCommentaryAvatar::sourceKind(QStringLiteral("https://example.org/a.png"), true),
                 QStringLiteral("network"));
        // Plain http is refused although the flag allows the network.
        QCOMPARE(DevotionalCommentaryAvatar::sourceKind(QStringLiteral("http://example.org/a.png"), true), QString());
        // An asset path is refused while the flag is true, so one kind is not taken for the other.
        QCOMPARE(DevotionalCommentaryAvatar::sourceKind(QStringLiteral("assets/portraits/x.png"), true), QString());
        QCOMPARE(DevotionalCommentaryAvatar::sourceKind(QStringLiteral("/etc/passwd"), true), QString());
        QCOMPARE(DevotionalCommentaryAvatar::sourceKind(QStringLiteral("/etc/passwd"), false), QString());
        // Host and share paths are refused in both slash styles, as is an absolute local path.
        QCOMPARE(DevotionalCommentaryAvatar::sourceKind(QStringLiteral("\\\\host\\share\\a.png"), false), QString());
        QCOMPARE(DevotionalCommentaryAvatar::sourceKind(QStringLiteral("//host/share/a.png"), false), QString());
        QCOMPARE(DevotionalCommentaryAvatar::sourceKind(QString(), false), QString());
        QCOMPARE(DevotionalCommentaryAvatar::sourceKind(QStringLiteral("assets/commentary/portraits/henry.png"), false),
                 QStringLiteral("asset"));
    }
};

// The class has Q_OBJECT in a .cpp file, so the .moc include has to come after the class, where
// moc's output can see its full definition.
LECTORIO_TEST(DevotionalScriptureRulesTest)
#include "devotional_scripture_rules_test.moc"
