/*
 * Follows translators' notes from their text to the sentence shown above a chapter. Two note sets,
 * parsed from fixtures into the same type, are searched for witnesses that read against the
 * Masoretic Text; a chapter then gathers the notes of both sets for its verses, and the summary
 * counts verses per witness and names whose notes they are. The summary rows build their chapters
 * by hand, so they don't depend on the fixture files. The last checks cover how noted verses
 * change a row of witness readings and how sources are named.
 */
#include "editions_fixtures.h"
#include "features/insights/application/chapter_text_basis.h"
#include "features/insights/application/edition_text_basis_notes.h"
#include "features/insights/application/rotherham_notes.h"
#include "features/insights/application/synthetic_witness_rows.h"
#include "services/bible/bsb_text_basis.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Lets a whole chapter of notes be a column in the summary table.
Q_DECLARE_METATYPE(lectorio::ChapterTextBasis)

namespace {

BsbTextBasis bsbFixture()
{
    return BsbTextBasis::parse(QString::fromUtf8(editionsFixture(QStringLiteral("readings/bsb_text_basis.json"))));
}

// The 1902 notes have a parser of their own but end up in the same type as the BSB notes, so both
// sets can be asked for a verse in the same way and passed to a chapter together.
BsbTextBasis rotherhamFixture()
{
    return parseRotherhamNotes(QString::fromUtf8(editionsFixture(QStringLiteral("readings/rotherham_versions.json"))));
}

TextBasisNote bsbNote(const QString &text)
{
    // The source is left at its default, which the summaries below count as the BSB; a 1902 note
    // has to set it.
    TextBasisNote note;
    note.note = text;
    return note;
}

// One note on each listed verse.
ChapterTextBasis basisOf(const QList<std::pair<int, TextBasisNote>> &notes)
{
    // Each pair becomes an entry of its own, so a verse listed twice gives two entries with the
    // same number. The row "both in one verse" relies on this.
    ChapterTextBasis basis;
    for (const auto &[verse, note] : notes)
        basis.notes.append({verse, {note}});
    return basis;
}

} // namespace

class TextBasisNotesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notesNameTheWitnessesTheyReadAgainstTheMasoreticText_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QStringList>("named");
        const QString exodus = QStringLiteral("exodus");
        // In this table the last column holds the witnesses expected, in alphabetical order; an
        // empty list means that the note is there but names no witness that counts.
        QTest::newRow("MT clause skipped") << exodus << 1 << 1 << QStringList{"LXX"};
        QTest::newRow("other Hebrew manuscripts: only follows") << exodus << 1 << 2 << QStringList{"DSS"};
        QTest::newRow("in parentheses") << exodus << 1 << 3 << QStringList();
        QTest::newRow("in italics") << exodus << 1 << 4 << QStringList();
        QTest::newRow("not a whole word") << exodus << 1 << 5 << QStringList();
        QTest::newRow("two witnesses") << exodus << 1 << 6 << QStringList{"DSS", "LXX"};
        QTest::newRow("most Hebrew manuscripts skipped") << exodus << 1 << 7 << QStringList{"LXX"};
        QTest::newRow("lower case") << exodus << 1 << 8 << QStringList();
        QTest::newRow("other MT: follows counts") << exodus << 1 << 9 << QStringList{"LXX"};
        QTest::newRow("Masoretic Text clause") << exodus << 1 << 10 << QStringList();
        // The Septuagint has to be recognised here without the letters LXX in the note.
        QTest::newRow("1902 note without LXX") << exodus << 1 << 11 << QStringList{"LXX"};
        QTest::newRow("departs on the Septuagint") << QStringLiteral("genesis") << 1 << 3 << QStringList{"LXX"};
        QTest::newRow("departs on the scrolls") << QStringLiteral("genesis") << 31 << 55 << QStringList{"DSS"};
    }

    void notesNameTheWitnessesTheyReadAgainstTheMasoreticText()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QStringList, named);
        const BsbTextBasis bsb = bsbFixture();
        const BsbTextBasis rotherham = rotherhamFixture();
        // Both sets are asked for the same verse and their notes joined, so a row needn't say
        // which set its note comes from.
        QList<TextBasisNote> notes = bsb.notesFor(book, chapter, verse) + rotherham.notesFor(book, chapter, verse);
        // Exactly one note must be found across the two sets. With none, first() below would have
        // nothing to return; with two, the row would check whichever came first.
        QCOMPARE(notes.size(), 1);
        QStringList found = witnessesAgainstMt(notes.first()).values();
        // The witnesses come out of a set, whose order is not fixed, so they are sorted before the
        // comparison; that is why the rows list DSS before LXX.
        found.sort();
        QCOMPARE(found, named);
    }

    void italicsSpanLinesAndClausesMatchInAnyCase()
    {
        // The italics open on one line and close on the next, and the LXX within them must still
        // be ignored.
        QVERIFY(witnessesAgainstMt(bsbNote(QStringLiteral("Or <i>the\nLXX</i> reads"))).isEmpty());
        // The two lower-case clauses about the Masoretic Text are passed over up to their
        // semicolons, and the LXX after them still counts.
        QCOMPARE(witnessesAgainstMt(bsbNote(QStringLiteral("mt manuscripts; see the masoretic text; LXX"))),
                 QSet<QString>{QStringLiteral("LXX")});
        // LXX stands here as a whole word, outside brackets and italics, and still doesn't count
        // because of the "See Hebrew" before it.
        QVERIFY(witnessesAgainstMt(bsbNote(QStringLiteral("See Hebrew LXX"))).isEmpty());
        // "Other Hebrew" is skipped only in a departs note.
        QCOMPARE(witnessesAgainstMt(bsbNote(QStringLiteral("Other Hebrew manuscripts and DSS"))),
                 QSet<QString>{QStringLiteral("DSS")});
    }

    void aChapterGathersBothNoteSetsVerseByVerse()
    {
        const BsbTextBasis bsb = bsbFixture();
        const BsbTextBasis rotherham = rotherhamFixture();
        // The verses are given out of order, with two (12 and 40) that yield no entry. The result
        // keeps the order given, 11, 6, 1, and is not sorted.
        const ChapterTextBasis basis =
            ChapterTextBasis::of({&bsb, &rotherham}, QStringLiteral("exodus"), 1, {11, 12, 6, 1, 40});
        QCOMPARE(basis.notes.size(), 3);
        QCOMPARE(basis.notes[0].verse, 11);
        QCOMPARE(basis.notes[1].verse, 6);
        QCOMPARE(basis.count(), 3);
        // Rotherham comes first although the BSB set was passed first, so the order of the sets is
        // not what decides the order of the sources.
        QCOMPARE(basis.sources(), (QList<TextBasisSource>{TextBasisSource::rotherham, TextBasisSource::bsb}));
        // Verse 6 names both witnesses, so it appears in this list and in the next one, yet it is
        // one entry in the count of three above.
        QCOMPARE(basis.versesAgainstMt(QStringLiteral("LXX")), (QList<int>{11, 6, 1}));
        QCOMPARE(basis.versesAgainstMt(QStringLiteral("DSS")), QList<int>{6});
        QVERIFY(ChapterTextBasis::of({&bsb}, QStringLiteral("exodus"), 2, {1}).isEmpty());
    }

    void summaryCountsTheNotedVersesAndNamesWhoseNotes_data()
    {
        QTest::addColumn<ChapterTextBasis>("basis");
        // This is the number of verses in view, the "of 25" in the sentence, not the number of
        // noted ones.
        QTest::addColumn<int>("verses");
        QTest::addColumn<QString>("summary");
        const TextBasisNote lxx = bsbNote(QStringLiteral("LXX"));
        const TextBasisNote dss = bsbNote(QStringLiteral("DSS"));
        TextBasisNote rotherham = bsbNote(QStringLiteral("Sept."));
        // The text says "Sept." and the source is Rotherham; the rows below expect such a note to
        // count for the Septuagint just as one with LXX does.
        rotherham.source = TextBasisSource::rotherham;
        QTest::newRow("three BSB verses of 25")
            << basisOf({{2, lxx}, {9, lxx}, {14, lxx}}) << 25
            << QStringLiteral("The Septuagint reads against the Masoretic Text in 3 of 25 verses here \u2014 the hollow "
                              "dots on that row, per the BSB translators\u2019 notes.");
        // The note names no witness, so there is nothing to count and no dot to explain; the
        // sentence says just that the translators have a note.
        QTest::newRow("neither named")
            << basisOf({{2, bsbNote(QStringLiteral("Or <i>and</i>"))}}) << 25
            << QStringLiteral("The BSB translators note other witnesses reading against the Masoretic Text here.");
        // With a single verse in view the counts are dropped. Two witnesses are marked, so the
        // sentence speaks of dots on "those rows".
        QTest::newRow("both in one verse")
            << basisOf({{4, lxx}, {4, dss}}) << 1
            << QStringLiteral("The Septuagint and the Dead Sea Scrolls read against the Masoretic Text here \u2014 the "
                              "hollow dots on those rows, per the BSB translators\u2019 notes.");
        // One verse and one witness make one mark, hence "dot" in the singular. With more verses
        // in view the word is "dots", even where just one verse is noted, as in the last row.
        QTest::newRow("scrolls in one verse")
            << basisOf({{4, dss}}) << 1
            << QStringLiteral("The Dead Sea Scrolls reads against the Masoretic Text here \u2014 the hollow dot on that "
                              "row, per the BSB translators\u2019 notes.");
        // Verses 1 and 5 count for the Septuagint, one from each source, and verse 3 for the
        // scrolls, which gives 2 and 1 of 31. The BSB is named first although the first note is
        // Rotherham's.
        QTest::newRow("both witnesses, both sources")
            << basisOf({{1, rotherham}, {3, dss}, {5, lxx}}) << 31
            << QStringLiteral("The Septuagint reads against the Masoretic Text in 2 of 31 verses here, and the Dead Sea "
                              "Scrolls in 1 \u2014 the hollow dots on those rows, per the BSB translators\u2019 and "
                              "Rotherham\u2019s (1902) notes.");
        // When Rotherham is the sole source the year follows the word "notes"; beside the BSB it
        // stands before it.
        QTest::newRow("1902 notes only")
            << basisOf({{1, rotherham}}) << 10
            << QStringLiteral("The Septuagint reads against the Masoretic Text in 1 of 10 verses here \u2014 the hollow "
                              "dots on that row, per Rotherham\u2019s notes (1902).");
    }

    void summaryCountsTheNotedVersesAndNamesWhoseNotes()
    {
        QFETCH(ChapterTextBasis, basis);
        QFETCH(int, verses);
        QFETCH(QString, summary);
        QCOMPARE(EditionTextBasisNotes::summary(basis, verses), summary);
    }

    void notedVersesDifferUnlessTheWitnessLacksThem()
    {
        using R = WitnessReading;
        const QMap<int, R> readings{{1, R::agrees}, {2, R::absent}, {3, R::unavailable}, {4, R::present}, {5, R::agrees}};
        // Verses 1 to 4 are noted. Agreeing, unavailable and present all turn into differing,
        // since the note itself tells that the witness departs; absent stays, because a witness
        // without the verse has no reading to differ. Verse 5 is not noted and keeps its value.
        const QMap<int, R> noted = notedAsDiffering(readings, {1, 2, 3, 4});
        QCOMPARE(noted, (QMap<int, R>{{1, R::differs}, {2, R::absent}, {3, R::differs}, {4, R::differs}, {5, R::agrees}}));
    }

    void whoNamesTheSourcesPlainlyOrAsOwners()
    {
        const QList<TextBasisSource> both{TextBasisSource::rotherham, TextBasisSource::bsb};
        // Two sources together are not listed by name but share one general phrase.
        QCOMPARE(EditionTextBasisNotes::_who(both), QStringLiteral("the translator"));
        QCOMPARE(EditionTextBasisNotes::_who({TextBasisSource::rotherham}), QStringLiteral("Rotherham"));
        QCOMPARE(EditionTextBasisNotes::_who({TextBasisSource::bsb}), QStringLiteral("the BSB"));
        // The second argument asks for the owner's form, which names the notes as well as the
        // people.
        QCOMPARE(EditionTextBasisNotes::_who({TextBasisSource::bsb}, true), QStringLiteral("the BSB translators\u2019 notes"));
    }
};


LECTORIO_TEST(TextBasisNotesTest)
#include "text_basis_notes_test.moc"
