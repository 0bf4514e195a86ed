/*
 * Pins the exact wording of the texts on the edition map and its cards, by calling the text
 * functions directly with small payloads, without a widget or a fixture. The cases sit at the
 * points where the wording turns: one or several, none or some, base or other reading. Two helpers
 * fill just the fields a sentence depends on, and the reading sentences run from a data table.
 */
#include "features/insights/application/edition_orbit_card_texts.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Sets the label alone, since the unplaced line is built from the names of the rows.
EditionWitness labelled(const QString &label)
{
    EditionWitness row;
    row.label = label;
    return row;
}

// The base label and the count of five verses are fixed, so the length of the list decides the
// result: two disagreements give "3 of 5".
EditionFamilyPayload familyPayload(bool isBase, QList<int> disagreements)
{
    EditionFamilyPayload payload;
    payload.isBase = isBase;
    payload.baseLabel = QStringLiteral("SBLGNT");
    payload.disagreements = std::move(disagreements);
    payload.verseCount = 5;
    return payload;
}

} // namespace

class EditionOrbitCardTextsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unplacedRowsAreNamedInTheirNumber()
    {
        // One name takes "carries" and "it is"; two are joined with a comma and take "carry" and
        // "they are".
        QCOMPARE(editionUnplacedLine({labelled("DSS")}),
                 QStringLiteral("DSS carries the verses in another language or as scrolls, so it is not placed."));
        QCOMPARE(editionUnplacedLine({labelled("ONK"), labelled("DSS")}),
                 QStringLiteral("ONK, DSS carry the verses in another language or as scrolls, so they are not placed."));
    }

    void familyCardsSayHowAnEditionReadsWithTheBase()
    {
        // For the base the sentence explains the map's distances and gives no count of verses.
        QCOMPARE(editionFamilySentence(familyPayload(true, {}), 1),
                 QStringLiteral("The base for this map. Every other edition sits as far away as the number of verses it "
                                "reads differently."));
        // Without disagreements the sentence stops after the count. The 1 passed here is the
        // chapter, which the next case puts before each verse: 3 and 4 become 1:3 and 1:4.
        QCOMPARE(editionFamilySentence(familyPayload(false, {}), 1), QStringLiteral("Reads with SBLGNT in 5 of 5 verses."));
        QCOMPARE(editionFamilySentence(familyPayload(false, {3, 4}), 1),
                 QStringLiteral("Reads with SBLGNT in 3 of 5 verses \u2014 departs at 1:3, 1:4."));
        // A distance of zero reads "identical", not "0 apart".
        QCOMPARE(editionNearestLabel({QStringLiteral("srgnt"), QStringLiteral("SR"), 0}), QStringLiteral("SR \u00B7 identical"));
        QCOMPARE(editionNearestLabel({QStringLiteral("wh"), QStringLiteral("WH"), 1}), QStringLiteral("WH \u00B7 1 apart"));
        EditionProfile profile;
        profile.date = QStringLiteral("1881");
        // With no editors set, the separator is dropped as well, so the date stands alone.
        QCOMPARE(editionProfileMeta(profile), QStringLiteral("1881"));
        profile.editors = QStringLiteral("Westcott and Hort");
        QCOMPARE(editionProfileMeta(profile), QStringLiteral("1881 \u00B7 Westcott and Hort"));
    }

    void verseMapCardsCountInTheirNumber()
    {
        EditionVersePayload verse{QStringLiteral("1:4"), {}, QStringLiteral("SBL"), 1, {"SBL", "WH"}};
        QCOMPARE(editionVerseMeta(verse),
                 QStringLiteral("1 variation unit \u00B7 witnesses SBL, WH. Tap a hub for its readings."));
        verse.unitCount = 2;
        QVERIFY(editionVerseMeta(verse).startsWith(QStringLiteral("2 variation units \u00B7")));
        // The noun follows the total, not the number of agreements: "1 of 1 unit", but "0 of 3
        // units".
        QCOMPARE(editionWitnessSentence({QStringLiteral("WH"), {}, 1, 1}),
                 QStringLiteral("Here it reads with the base in 1 of 1 unit."));
        QCOMPARE(editionWitnessSentence({QStringLiteral("WH"), {}, 0, 3}),
                 QStringLiteral("Here it reads with the base in 0 of 3 units."));
    }

    // Qt Test pairs this with the test of the same name without "_data", and runs that test once
    // for each row.
    void readingCardsSayWhatTheReadingDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isBase");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("base") << QStringLiteral("ζωὴ ἦν") << true << QString() << QStringLiteral("The base reading.");
        // A lone en dash stands for an omission, and a leading "+ " for an addition. The
        // addition's sentence drops the plus sign and quotes the base words it follows.
        QTest::newRow("omission") << QStringLiteral("\u2013") << false << QString()
                                  << QStringLiteral("Omits \u201Cζωὴ ἦν\u201D.");
        QTest::newRow("addition") << QStringLiteral("+ καὶ") << false << QStringLiteral("and")
                                  << QStringLiteral("Adds καὶ after \u201Cζωὴ ἦν\u201D. In English: \u201Cand\u201D.");
        QTest::newRow("other words") << QStringLiteral("ζωὴ ἐστιν") << false << QString()
                                     << QStringLiteral("Read instead of \u201Cζωὴ ἦν\u201D.");
    }

    void readingCardsSayWhatTheReadingDoes()
    {
        // QFETCH looks a column up by the variable's name, so these names and types must match
        // those added above.
        QFETCH(QString, text);
        QFETCH(bool, isBase);
        QFETCH(QString, english);
        QFETCH(QString, sentence);
        // An empty cell becomes nullopt, which stands for a reading without a translation, and the
        // sentence then has no "In English" part.
        const EditionReadingPayload payload{0, text, QStringLiteral("ζωὴ ἦν"), isBase, {QStringLiteral("WH")},
                                            english.isEmpty() ? std::nullopt : std::optional<QString>(english)};
        QCOMPARE(editionReadingSentence(payload), sentence);
    }
};

LECTORIO_TEST(EditionOrbitCardTextsTest)
#include "edition_orbit_card_texts_test.moc"
