/*
 * Checks the wording of two notices on a word study: the line that says which translation's tags a
 * word came from, and the line that says the BSB departs from the Masoretic Text. Sentences and
 * labels come from static functions called with plain values; the last test builds a widget and
 * waits for its notes to load. The tables pair inputs with the full text expected, so a change of
 * wording has to be made here too. The notes for the lookup by word come from a small JSON basis
 * parsed in this file.
 */
#include "features/word_study/presentation/widgets/word_study_anchor_line.h"
#include "features/word_study/presentation/widgets/word_study_text_basis_line.h"
#include "features/reader_core/original_text/original_text_rigs.h"
#include "services/bible/bsb_text_basis.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// QTest handles table columns by their meta-type, so addColumn() and QFETCH need this one
// declared. The macro has to stand at global scope, ahead of the tests that use the type.
Q_DECLARE_METATYPE(std::optional<lectorio::WordAlignmentOutcome>)

namespace {

// Three notes on Exodus 1:5, nested by book, chapter and verse: a mere variant, a departure that
// gives the Masoretic word, and a departure where the Masoretic Text lacks the word. The static is
// parsed on the first call and lives until the program ends, so the reference stays valid.
const BsbTextBasis &exodusBasis()
{
    static const BsbTextBasis basis = BsbTextBasis::parse(QStringLiteral(
        "{\"books\": {\"exodus\": {\"1\": {\"5\": ["
        "{\"kind\": \"variant\", \"note\": \"Or seventy\", \"strong\": \"H7657\"},"
        "{\"kind\": \"departs\", \"note\": \"DSS and LXX; MT seventy\", \"strong\": \"H2568\", \"follows\": \"DSS and LXX\","
        " \"mt\": \"seventy\"},"
        "{\"kind\": \"departs\", \"note\": \"MT lacks and\", \"strong\": \"H3605\", \"mt\": \"and\", \"mtLacks\": true}"
        "]}}}}"));
    return basis;
}

} // namespace

class WordStudyNoticesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anchorLines_data()
    {
        using O = std::optional<WordAlignmentOutcome>;
        // `reading` is the translation on screen and `source` the one whose tags were used. In
        // `matched` and `inherited` an empty string stands for no value.
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("source");
        QTest::addColumn<O>("outcome");
        QTest::addColumn<QString>("matched");
        QTest::addColumn<QString>("inherited");
        QTest::addColumn<QString>("text");
        const O none;
        // Where reading and source differ, the line ends by saying that the reading has no tagged
        // edition.
        QTest::newRow("anchored exact") << "niv" << "kjv" << O(WordAlignmentOutcome::exact) << "loved" << ""
                                        << "Greek via KJV\u2019s \u201Cloved\u201D \u2014 NIV has no tagged edition";
        QTest::newRow("anchored untagged") << "niv" << "kjv" << O(WordAlignmentOutcome::untagged) << "" << ""
                                           << "KJV leaves this word untagged \u2014 NIV has no tagged edition";
        QTest::newRow("anchored absent") << "niv" << "kjv" << O(WordAlignmentOutcome::absent) << "" << ""
                                         << "No match in KJV \u2014 NIV has no tagged edition";
        // An inherited source is given but not named: with niv read through kjv the missing tagged
        // edition takes precedence, and noSource reads the same as absent.
        QTest::newRow("anchored no source") << "niv" << "kjv" << O(WordAlignmentOutcome::noSource) << "" << "bsb"
                                            << "No match in KJV \u2014 NIV has no tagged edition";
        QTest::newRow("anchored, no outcome") << "nasb" << "bsb" << none << "" << ""
                                              << "Greek via BSB \u2014 NASB has no tagged edition";
        // Reading and source agree here, so the inherited source decides the sentence, and BSB
        // gets the credit.
        QTest::newRow("inherited") << "web" << "web" << O(WordAlignmentOutcome::exact) << "" << "bsb"
                                   << "Greek inherited from BSB \u2014 WEB carries no tags of its own";
        // WEB and web count as one translation; otherwise this row would read as anchored. The
        // matched "x" is left out of an inherited line.
        QTest::newRow("inherited by stem") << "WEB" << "web" << O(WordAlignmentOutcome::stem) << "x" << "kjv"
                                           << "Greek inherited from KJV \u2014 WEB carries no tags of its own";
        QTest::newRow("stem") << "kjv" << "kjv" << O(WordAlignmentOutcome::stem) << "loved" << ""
                              << "Greek via KJV\u2019s \u201Cloved\u201D";
        // The literal "none" means that nothing was inherited and leads to the plain line. With no
        // matched word the quotation is dropped.
        QTest::newRow("stem, nothing inherited") << "kjv" << "kjv" << O(WordAlignmentOutcome::stem) << "" << "none"
                                                 << "Greek via KJV";
        QTest::newRow("untagged") << "kjv" << "kjv" << O(WordAlignmentOutcome::untagged) << "" << ""
                                  << "No Strong\u2019s tag for this word in KJV";
        QTest::newRow("absent") << "kjv" << "kjv" << O(WordAlignmentOutcome::absent) << "" << ""
                                << "No tag for this word in KJV";
        // An exact match in the translation being read does not quote the word, though one is
        // given, whereas the stem row does.
        QTest::newRow("exact") << "kjv" << "kjv" << O(WordAlignmentOutcome::exact) << "loved" << "none"
                               << "Greek aligned from KJV";
        QTest::newRow("no outcome") << "kjv" << "kjv" << none << "" << "" << "Greek aligned from KJV";
    }
    void anchorLines()
    {
        QFETCH(QString, reading);
        QFETCH(QString, source);
        QFETCH(std::optional<WordAlignmentOutcome>, outcome);
        QFETCH(QString, matched);
        QFETCH(QString, inherited);
        QFETCH(QString, text);
        // Turns the table's empty strings back into missing values, so the line sees nullopt and
        // not a present but empty word.
        const auto given = [](const QString &value) { return value.isEmpty() ? std::nullopt : std::optional(value); };
        const WordStudyAnchorInputs inputs{reading, source, outcome, given(matched), given(inherited),
                                           QStringLiteral("Greek")};
        QCOMPARE(WordStudyAnchorLine::text(inputs), std::optional<QString>(text));
    }

    void anchorHelpers()
    {
        QCOMPARE(WordStudyAnchorLine::_label(QStringLiteral("nasb")), QStringLiteral("NASB"));
        // An id need not be a known translation: zzz still gets a label, its own letters in
        // capitals.
        QCOMPARE(WordStudyAnchorLine::_label(QStringLiteral("zzz")), QStringLiteral("ZZZ"));
        // Letter case must not count as a difference, or a KJV reader would be told that KJV has
        // no tagged edition.
        QVERIFY(!WordStudyAnchorLine::_isAnchored(QStringLiteral("KJV"), QStringLiteral("kjv")));
        QVERIFY(WordStudyAnchorLine::_isAnchored(QStringLiteral("niv"), QStringLiteral("kjv")));
    }

    void witnesses_data()
    {
        QTest::addColumn<QString>("follows");
        QTest::addColumn<QString>("witness");
        // The names go into the middle of a sentence, so they start in lower case, with an article
        // or with the lowered first word.
        QTest::newRow("LXX") << "LXX" << "the Septuagint";
        QTest::newRow("MT manuscripts") << "Some MT manuscripts" << "some Masoretic manuscripts";
        QTest::newRow("DSS and LXX") << "DSS and LXX" << "the Dead Sea Scrolls and Septuagint";
        QTest::newRow("SP") << "SP" << "the Samaritan Pentateuch";
        QTest::newRow("MT alone") << "MT" << "the Masoretic Text";
        // MT is replaced as a whole word only. MTS is plain text, so its first letter alone is
        // lowered, which gives "mTS".
        QTest::newRow("not a whole word") << "MTS" << "mTS";
        QTest::newRow("Syriac") << "Syriac" << "the Syriac";
        QTest::newRow("other") << "One Hebrew manuscript" << "one Hebrew manuscript";
    }
    void witnesses()
    {
        QFETCH(QString, follows);
        QFETCH(QString, witness);
        QCOMPARE(WordStudyTextBasisLine::_witness(follows), witness);
    }

    void sentences()
    {
        // `follows` is not set, so the sentence says "another reading"; mtLacks makes `mt` the
        // word that the Masoretic Text does not have, not the one it reads.
        TextBasisNote lacks{.kind = TextBasisKind::departs, .mt = QStringLiteral("and"), .mtLacks = true,
                            .note = QStringLiteral("n")};
        QCOMPARE(WordStudyTextBasisLine::sentence(lacks),
                 QStringLiteral("BSB follows another reading here \u2014 the Masoretic Text lacks \u201Cand\u201D, so "
                                "the Hebrew above is the MT\u2019s word."));
        TextBasisNote reads{.kind = TextBasisKind::departs, .follows = QStringLiteral("LXX"),
                            .mt = QStringLiteral("seventy"), .note = QStringLiteral("n")};
        QCOMPARE(WordStudyTextBasisLine::sentence(reads),
                 QStringLiteral("BSB follows the Septuagint here \u2014 the Masoretic Text reads \u201Cseventy\u201D, "
                                "so the Hebrew above is the MT\u2019s word."));
        // Empty texts count as missing.
        TextBasisNote bare{.kind = TextBasisKind::departs, .follows = QString(), .mt = QString(),
                           .note = QStringLiteral("n")};
        // With neither a witness nor a Masoretic word the sentence drops its quoted part; a
        // present but empty string must not leave empty quotation marks.
        QCOMPARE(WordStudyTextBasisLine::sentence(bare),
                 QStringLiteral("BSB follows another reading here, not the Masoretic Text, so the Hebrew above is "
                                "the MT\u2019s word."));
    }

    void notesForAWord()
    {
        const BsbTextBasis &basis = exodusBasis();
        const auto note = [&basis](const QString &source, const QString &strong, int verse) {
            return WordStudyTextBasisLine::noteFor(basis, QStringLiteral("exodus"), 1, source, strong, verse);
        };
        // The source matches in capitals and the number without its letter: "2568" finds the note
        // stored under H2568.
        QCOMPARE(note("BSB", "2568", 5)->mt, std::optional<QString>(QStringLiteral("seventy")));
        QVERIFY(note("bsb", "H3605", 5)->mtLacks);
        // The notes concern the BSB, so the same verse and number give nothing for another source.
        QCOMPARE(note("kjv", "H2568", 5), std::nullopt);
        QCOMPARE(note("bsb", "H7657", 5), std::nullopt); // only a variant
        QCOMPARE(note("bsb", "H0001", 5), std::nullopt);
        QCOMPARE(note("bsb", "H2568", 6), std::nullopt);
    }

    void theLineShowsOnceTheNotesAreIn()
    {
        BuiltInBsbFixture bsb;
        // The readings fixture's departing note at Genesis 4:8 names no number.
        WordStudyTextBasisLine none(QStringLiteral("bsb"), QStringLiteral("H0559"), QStringLiteral("genesis"), 4, 8);
        // Loading ends in the event loop, which QTRY_VERIFY runs. After it, a missing sentence
        // means that no note fits H0559, not that the notes are still to come.
        QTRY_VERIFY(none.isLoaded());
        QCOMPARE(none.shownSentence(), std::nullopt);
        QVERIFY(none.isHidden());
    }
};

LECTORIO_TEST(WordStudyNoticesTest)
#include "word_study_notices_test.moc"
