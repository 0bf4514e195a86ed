// What the letter reader derives from a letter without drawing it: passage
// texts, contents entries, the narration queue mapping, drop caps, the
// section picker's lines, tag candidates and the contents geometry.

#include "features/letters/application/letter_reader_anchors.h"
#include "features/letters/application/letter_reader_load.h"
#include "features/letters/application/letter_scripture_refs.h"
#include "features/letters/application/letter_section_links.h"
#include "letters_env.h"
#include "shared/widgets/navigation/contents/letter_index_anchors.h"
#include "shared/widgets/navigation/contents/letter_index_views.h"
#include "support/test_registry.h"
#include "utils/book_name_format.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The start chapter is fixed at 3, so the arguments vary only the start verse and the end of the
// span. An empty optional stands for a part the citation does not give, which is not the same as
// giving the same verse again.
LetterScriptureRef johnRef(std::optional<int> verse, std::optional<int> endChapter, std::optional<int> endVerse)
{
    LetterScriptureRef ref;
    ref.bookId = QStringLiteral("john");
    ref.chapterStart = 3;
    ref.verseStart = verse;
    ref.chapterEnd = endChapter;
    ref.verseEnd = endVerse;
    return ref;
}

// Each paragraph's text carries its number and section id, so no two in a section are equal. The
// label is passed on untouched, which lets tests hand in padded or blank ones, and a count of 0
// gives a section with no paragraphs.
LetterSection section(const QString &id, std::optional<QString> label, int paragraphs)
{
    LetterSection s{id, std::move(label), {}};
    for (int i = 0; i < paragraphs; ++i)
        s.paragraphs.append(QStringLiteral("Paragraph %1 of %2.").arg(i + 1).arg(id));
    return s;
}

// Every body gets the id "b", so a track id made from it matches any body built here and differs
// from "letter:other".
LetterBody bodyOf(QList<LetterSection> sections)
{
    LetterBody body;
    body.id = QStringLiteral("b");
    body.sections = std::move(sections);
    return body;
}

QStringList labelsOf(const LetterReaderAnchors &anchors)
{
    QStringList labels;
    for (const LetterAnchorEntry &entry : anchors.anchors)
        labels.append(entry.label);
    return labels;
}

} // namespace

// Qt Test runs the private slots as test cases. Because a Q_OBJECT class sits in a .cpp file, the
// moc output has to be included at the end, after the class is complete.
class LetterReaderTextTest final : public QObject {
    Q_OBJECT
private slots:
    // The _data suffix makes Qt Test call this first and then run the test of the same name once
    // per row. The column names and types must agree with the QFETCH lines there.
    void passagesAreWrittenByTheirSpan_data()
    {
        QTest::addColumn<LetterScriptureRef>("ref");
        QTest::addColumn<QString>("text");
        QTest::newRow("one verse") << johnRef(16, {}, {}) << QStringLiteral("John 3:16");
        QTest::newRow("same verse twice") << johnRef(16, 3, 16) << QStringLiteral("John 3:16");
        QTest::newRow("within the chapter") << johnRef(16, {}, 18) << QStringLiteral("John 3:16\u201318");
        // A span across chapters repeats the book and puts spaces around the dash, while a span
        // inside one chapter adds just the end verse with an unspaced dash.
        QTest::newRow("across chapters") << johnRef(16, 4, 2) << QStringLiteral("John 3:16 \u2013 John 4:2");
        // An end chapter without an end verse is dropped: chapter 4 does not show, and the text
        // falls back to the start verse.
        QTest::newRow("end chapter without end verse") << johnRef(16, 4, {}) << QStringLiteral("John 3:16");
        QTest::newRow("whole chapter") << johnRef({}, {}, {}) << QStringLiteral("John 3");
    }
    void passagesAreWrittenByTheirSpan()
    {
        QFETCH(LetterScriptureRef, ref);
        QFETCH(QString, text);
        QCOMPARE(formatScriptureRef(ref), text);
    }

    void bookNamesDifferBetweenChipsAndMessages()
    {
        QCOMPARE(formatBookName(QStringLiteral("song-of-solomon")), QStringLiteral("Song of Solomon"));
        // This form capitalises every word, "Of" included, while formatBookName keeps the small
        // word lower case. Swapping the two functions would change visible text.
        QCOMPARE(capitalizedBookName(QStringLiteral("song-of-solomon")), QStringLiteral("Song Of Solomon"));
        QCOMPARE(formatBookName(QStringLiteral("1-corinthians")), QStringLiteral("1 Corinthians"));
        QCOMPARE(letterLinkPassageText(QStringLiteral("1-corinthians"), 13, 4, 7), QStringLiteral("1 Corinthians 13:4\u20137"));
        QCOMPARE(letterLinkPassageText(QStringLiteral("romans"), 8, 28, 28), QStringLiteral("Romans 8:28"));
    }

    void aPassageCitedTwiceShowsOnce()
    {
        // The middle passage lies inside the span 16 to 18 but is a different citation, so it
        // stays. Only the repeated span goes, leaving two, with the first occurrence still in
        // front.
        const QList<LetterScriptureRef> refs{johnRef(16, {}, 18), johnRef(16, {}, {}), johnRef(16, {}, 18)};
        const QList<LetterScriptureRef> kept = dedupeLetterRefs(refs);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(formatScriptureRef(kept[0]), QStringLiteral("John 3:16\u201318"));
    }

    void unlabelledLettersGetAnEntryPerParagraph()
    {
        // Numbering runs through the whole letter and does not restart per section: the first
        // paragraph of B is number 4, after the three of A.
        const LetterBody body = bodyOf({section(QStringLiteral("A"), {}, 3), section(QStringLiteral("B"), {}, 2)});
        const LetterReaderAnchors anchors = buildLetterReaderAnchors(body);
        QCOMPARE(labelsOf(anchors), (QStringList{"Paragraph 1 of 5", "Paragraph 2 of 5", "Paragraph 3 of 5",
                                                 "Paragraph 4 of 5", "Paragraph 5 of 5"}));
        QVERIFY(anchors.headingKeys.isEmpty());
        QCOMPARE(anchors.paragraphKeys.size(), 5);
        // Paragraph keys are looked up by "section:paragraph", both counted from 0. Entry 3
        // follows the three paragraphs of A, so it is "1:0".
        QCOMPARE(anchors.anchors[3].key, anchors.paragraphKeys.value(QStringLiteral("1:0")));
        QCOMPARE(letterAnchorQueueIndexes(body), (QList<int>{0, 1, 2, 3, 4}));
    }

    void labelledLettersGetAnEntryPerLabelledSection()
    {
        // One real label switches the whole letter to section entries. The unlabelled section a
        // and the blank-labelled c then get none, and " Intro " is trimmed.
        const LetterBody mixed = bodyOf({section(QStringLiteral("a"), {}, 2), section(QStringLiteral("b"), QStringLiteral(" Intro "), 3),
                                         section(QStringLiteral("c"), QStringLiteral("   "), 1)});
        const LetterReaderAnchors anchors = buildLetterReaderAnchors(mixed);
        QCOMPARE(labelsOf(anchors), QStringList{QStringLiteral("Intro")});
        // Heading keys go by the section's place in the body, not by the entry's place in the
        // contents: Intro is entry 0 but section 1.
        QCOMPARE(anchors.headingKeys.keys(), QList<int>{1});
        // The narration's queue index of the entry counts the paragraphs before it.
        QCOMPARE(letterAnchorQueueIndexes(mixed), QList<int>{2});
        // A labelled section without paragraphs still gets an entry. Its queue index is 2, the
        // count of paragraphs before it, which is one past the last queue index, 1.
        const LetterBody emptyLast = bodyOf({section(QStringLiteral("a"), QStringLiteral("One"), 2),
                                             section(QStringLiteral("b"), QStringLiteral("Two"), 0)});
        QCOMPARE(letterAnchorQueueIndexes(emptyLast), (QList<int>{0, 2}));
        // Labels made only of spaces count as no labels, so the letter falls back to an entry per
        // paragraph.
        const LetterBody blanks = bodyOf({section(QStringLiteral("a"), QStringLiteral("  "), 2)});
        QVERIFY(!letterHasHeadings(blanks));
        QCOMPARE(labelsOf(buildLetterReaderAnchors(blanks)), (QStringList{"Paragraph 1 of 2", "Paragraph 2 of 2"}));
    }

    void theNarratedParagraphFollowsTheQueue()
    {
        const LetterBody body = bodyOf({section(QStringLiteral("A"), {}, 3), section(QStringLiteral("B"), {}, 2)});
        const std::optional<QString> track = letterTrackId(body.id);
        QCOMPARE(letterNarratedPosition(body, track, 0), (std::pair{0, 0}));
        // Queue index 3 less the three paragraphs of A leaves 0, so the position is section 1,
        // paragraph 0.
        QCOMPARE(letterNarratedPosition(body, track, 3), (std::pair{1, 0}));
        QCOMPARE(letterNarratedPosition(body, track, 4), (std::pair{1, 1}));
        // Five paragraphs give the indexes 0 to 4; an index outside them yields no position
        // instead of the nearest one.
        QVERIFY(!letterNarratedPosition(body, track, 5));
        QVERIFY(!letterNarratedPosition(body, track, -1));
        // An index within range is not enough: the playing track must belong to this letter, and
        // with no track there is no position.
        QVERIFY(!letterNarratedPosition(body, QStringLiteral("letter:other"), 1));
        QVERIFY(!letterNarratedPosition(body, std::nullopt, 1));
    }

    // The contents entry of the narrated paragraph: its own without labels, its section's with them.
    void theNarratedEntryHoldsTheNarratedParagraph()
    {
        const LetterBody plain = bodyOf({section(QStringLiteral("A"), {}, 3), section(QStringLiteral("B"), {}, 2)});
        const std::optional<QString> plainTrack = letterTrackId(plain.id);
        QCOMPARE(letterNarratedAnchor(plain, plainTrack, 0), std::optional<int>(0));
        QCOMPARE(letterNarratedAnchor(plain, plainTrack, 3), std::optional<int>(3));
        QCOMPARE(letterNarratedAnchor(plain, plainTrack, 4), std::optional<int>(4));
        QVERIFY(!letterNarratedAnchor(plain, plainTrack, 5));
        QVERIFY(!letterNarratedAnchor(plain, QStringLiteral("letter:other"), 1));

        // The queue runs 0 and 1 for the unlabelled section, 2 to 4 for Intro, 5 and 6 for Close.
        // The result is an index into the contents entries, so Intro is 0 although it is section
        // 1.
        const LetterBody labelled = bodyOf({section(QStringLiteral("a"), {}, 2), section(QStringLiteral("b"), QStringLiteral("Intro"), 3),
                                            section(QStringLiteral("c"), QStringLiteral("Close"), 2)});
        const std::optional<QString> track = letterTrackId(labelled.id);
        // Read before the first heading: no entry holds it.
        QVERIFY(!letterNarratedAnchor(labelled, track, 1));
        QCOMPARE(letterNarratedAnchor(labelled, track, 2), std::optional<int>(0));
        QCOMPARE(letterNarratedAnchor(labelled, track, 4), std::optional<int>(0));
        QCOMPARE(letterNarratedAnchor(labelled, track, 5), std::optional<int>(1));
        QCOMPARE(letterNarratedAnchor(labelled, track, 6), std::optional<int>(1));
        QVERIFY(!letterNarratedAnchor(labelled, track, 7));
    }

    void onlyALetterOpensWithADropCap()
    {
        QCOMPARE(letterDropCap(QStringLiteral("I am")), std::optional<QChar>(QLatin1Char('I')));
        // The letter is returned in its own case, not raised to a capital.
        QCOMPARE(letterDropCap(QStringLiteral("paul")), std::optional<QChar>(QLatin1Char('p')));
        QVERIFY(!letterDropCap(QStringLiteral("\u201cGrace be")));
        QVERIFY(!letterDropCap(QStringLiteral("\"Grace be")));
        QVERIFY(!letterDropCap(QStringLiteral("1 Grace")));
        QVERIFY(!letterDropCap(QString()));
        // É is a letter in Unicode and still gets no drop cap, so a test with QChar::isLetter
        // alone would fail here.
        QVERIFY(!letterDropCap(QStringLiteral("\u00c9cole")));
    }

    void theSectionPickerNamesAndCutsSections()
    {
        // The index passed in counts from 0 and the shown number from 1. A blank label is treated
        // like a missing one.
        QCOMPARE(letterSectionPickerLabel(section(QStringLiteral("x"), QStringLiteral("  "), 1), 1), QStringLiteral("Section 2"));
        QCOMPARE(letterSectionPickerLabel(section(QStringLiteral("x"), {}, 1), 0), QStringLiteral("Section 1"));
        QCOMPARE(letterSectionPickerLabel(section(QStringLiteral("x"), QStringLiteral(" Greeting "), 1), 0),
                 QStringLiteral("Greeting"));
        // 89 + 2 + 29 makes 120 characters. The cut after 90 falls in the gap between the words,
        // and the space left at the end is removed before the ellipsis is added.
        LetterSection longOne{QStringLiteral("l"), {}, {QString(89, QLatin1Char('a')) + QStringLiteral("  ") + QString(29, QLatin1Char('b'))}};
        QCOMPARE(longOne.paragraphs.first().size(), 120);
        const QString snippet = letterSectionSnippet(longOne);
        QCOMPARE(snippet, QString(89, QLatin1Char('a')) + QChar(0x2026));
        LetterSection exact{QStringLiteral("e"), {}, {QString(120, QLatin1Char('c'))}};
        // With no space at the cut, 90 characters stay and the ellipsis makes 91.
        QCOMPARE(letterSectionSnippet(exact).size(), 91);
        QVERIFY(letterSectionSnippet(exact).endsWith(QChar(0x2026)));
        QCOMPARE(letterSectionSnippet(LetterSection{}), QString());
    }

    void tagCandidatesAreSortedAndFiltered()
    {
        const QList<Topic> topics{{.id = QStringLiteral("h"), .name = QStringLiteral("Hope")},
                                  {.id = QStringLiteral("g"), .name = QStringLiteral("Grace")},
                                  {.id = QStringLiteral("a"), .name = QStringLiteral("abide")}};
        QStringList names;
        for (const Topic &topic : letterTagCandidates(topics, {}))
            names.append(topic.name);
        // Sorting is case-sensitive, so capitals come before small letters and "abide" ends up
        // last.
        QCOMPARE(names, (QStringList{"Grace", "Hope", "abide"}));
        // The query is trimmed and matched without regard to case.
        const QList<Topic> grace = letterTagCandidates(topics, QStringLiteral(" GRACE "));
        QCOMPARE(grace.size(), 1);
        QCOMPARE(grace.first().id, QStringLiteral("g"));
        QVERIFY(letterTagCandidates(topics, QStringLiteral("zzz")).isEmpty());
    }

    void theAssociationMapDecidesTopics()
    {
        LetterLibrary library;
        library.topics.insert(QStringLiteral("l"), {QStringLiteral("grace")});
        QCOMPARE(letterReaderTopicIds(library, QStringLiteral("l"), std::nullopt), QStringList{QStringLiteral("grace")});
        // An empty map is treated like an absent one, and the library's own topics are used.
        QCOMPARE(letterReaderTopicIds(library, QStringLiteral("l"), QHash<QString, QStringList>{}),
                 QStringList{QStringLiteral("grace")});
        // Once the map has any entry it decides alone: a letter it does not list has no topics,
        // even though the library gives it one.
        const QHash<QString, QStringList> others{{QStringLiteral("other"), {QStringLiteral("hope")}}};
        QVERIFY(letterReaderTopicIds(library, QStringLiteral("l"), others).isEmpty());
    }

    void theCurrentAnchorIsTheLastReached()
    {
        // The missing third offset stands for an anchor without a known place; it is never
        // current, however far the scroll goes.
        const AnchorOffsets offsets{0.0, 101.0, std::nullopt};
        // An anchor counts as reached slightly early: the one at 101 is current at 99 but not yet
        // at 98.
        QCOMPARE(currentAnchorIndex(offsets, 3, 99), 1);
        QCOMPARE(currentAnchorIndex(offsets, 3, 98), 0);
        QCOMPARE(currentAnchorIndex(offsets, 3, 5000), 1);
        // Three offsets for four anchors do not fit together, so the result is 0 and not a guess
        // from the offsets at hand.
        QCOMPARE(currentAnchorIndex(offsets, 4, 5000), 0);
        QCOMPARE(currentAnchorIndex({}, 0, 10), 0);
        // Two missing offsets count as equal, but lists of different length never match.
        QVERIFY(anchorOffsetsMatch({1.0, std::nullopt}, {1.0, std::nullopt}));
        QVERIFY(!anchorOffsetsMatch({1.0}, {1.0, std::nullopt}));
        // The first argument is the whole range and the second the position. A range of 0 gives 0
        // instead of a division by zero, and 400 of 200 is held at 1.
        QCOMPARE(readingProgress(0, 50), 0.0);
        QCOMPARE(readingProgress(200, 50), 0.25);
        QCOMPARE(readingProgress(200, 400), 1.0);
        // The limit itself is excluded: the button stays hidden at exactly 500 and shows just
        // beyond it.
        QVERIFY(!LetterBackToTopFab::shownAt(500));
        QVERIFY(LetterBackToTopFab::shownAt(500.5));
    }
};

LECTORIO_TEST(LetterReaderTextTest)

#include "letter_reader_text_test.moc"
