/*
 * Checks how an interpretive-weight answer becomes a board of at most three senses, which of its
 * phrases the board highlights, and in what order its colours are offered. The sample helpers
 * build an answer from compact strings, InterpretiveWeight parses it, and the selection reads the
 * verse, the parsed weight and an optional tradition. The chosen senses are turned back into
 * strings so that a table row can state its expectation. No widget and no request is involved.
 */
#include "features/synthesis/application/synthesis_board.h"
#include "features/synthesis/application/synthesis_game_model.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "support/test_registry.h"
#include "synthesis_samples.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class SynthesisBoardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot first, then the slot of the same name without "_data" once per row.
    // Column names and types must match the QFETCH calls there. Senses read "key:percent", phrases
    // "key=phrase", traditions "tradition/key:percent".
    void theBoardTakesVisibleSensesOfDistinctColours_data()
    {
        QTest::addColumn<QStringList>("senses");
        QTest::addColumn<QStringList>("phrases");
        QTest::addColumn<QStringList>("traditions");
        QTest::addColumn<QString>("tradition");
        QTest::addColumn<QStringList>("board");
        const QStringList three{"literal:60", "typological:25", "symbolic:15"};
        const QStringList threePhrases{"literal=loved", "typological=only begotten Son", "symbolic=the world"};
        QTest::newRow("three visible, in order") << three << threePhrases << QStringList{} << QString()
                                                 << QStringList{"literal:60", "typological:25", "symbolic:15"};
        QTest::newRow("four senses: the first three")
            << QStringList{"literal:50", "typological:20", "symbolic:20", "poetic:10"}
            << (threePhrases + QStringList{"poetic=everlasting life"}) << QStringList{} << QString()
            << QStringList{"literal:50", "typological:20", "symbolic:20"};
        // The limit of three counts senses that survive, not senses looked at: typological drops
        // out because its phrase is not in the verse, so poetic, fourth in the answer, still gets
        // a place.
        QTest::newRow("an invisible one lets the fourth move up")
            << QStringList{"literal:50", "typological:20", "symbolic:20", "poetic:10"}
            << QStringList{"literal=loved", "typological=not in this verse", "symbolic=the world", "poetic=everlasting life"}
            << QStringList{} << QString() << QStringList{"literal:50", "symbolic:20", "poetic:10"};
        // The player tells senses apart by colour alone, so two senses of one colour could not be
        // matched. The earlier one keeps the colour.
        QTest::newRow("two unknown keys share grey: only the first")
            << QStringList{"moral:70", "anagogic:30"} << QStringList{"moral=loved", "anagogic=the world"}
            << QStringList{} << QString() << QStringList{"moral:70"};
        QTest::newRow("an absent phrase drops its sense")
            << three << QStringList{"literal=loved", "typological=a lamb", "symbolic=the world"} << QStringList{}
            << QString() << QStringList{"literal:60", "symbolic:15"};
        QTest::newRow("a phrase found ignoring case")
            << QStringList{"literal:60", "symbolic:40"} << QStringList{"literal=LOVED", "symbolic=The World"}
            << QStringList{} << QString() << QStringList{"literal:60", "symbolic:40"};
        // "loved the world" is in the verse, but "loved" and "the world" belong to other senses
        // and cover its words. Nothing is left to show in the literal colour, so the largest sense
        // is the one that goes.
        QTest::newRow("swallowed by a shorter phrase of another sense")
            << QStringList{"literal:60", "symbolic:40", "typological:10"}
            << QStringList{"literal=loved the world", "symbolic=loved", "typological=the world"} << QStringList{}
            << QString() << QStringList{"symbolic:40", "typological:10"};
        // Selection itself sets no minimum and returns a board of one. Refusing such a board is
        // left to the loader.
        QTest::newRow("one sense left") << three << QStringList{"literal=loved"} << QStringList{} << QString()
                                        << QStringList{"literal:60"};
        // The tradition changes the percentages, not the choice or order of senses: symbolic has
        // no modern row, yet it stays on the board with 0.
        QTest::newRow("hard: the modern percentages, 0 where it omits a sense")
            << three << threePhrases << QStringList{"modern/literal:30", "modern/typological:70"} << "modern"
            << QStringList{"literal:30", "typological:70", "symbolic:0"};
        // Only a lutheran row exists here, so asking for modern falls back to 60, 25 and 15
        // instead of giving three zeros.
        QTest::newRow("hard without that tradition: the overall percentages")
            << three << threePhrases << QStringList{"lutheran/literal:30"} << "modern"
            << QStringList{"literal:60", "typological:25", "symbolic:15"};
    }
    void theBoardTakesVisibleSensesOfDistinctColours()
    {
        QFETCH(QStringList, senses);
        QFETCH(QStringList, phrases);
        QFETCH(QStringList, traditions);
        QFETCH(QString, tradition);
        QFETCH(QStringList, board);
        const InterpretiveWeight weight = InterpretiveWeight::fromJson(synthesisAnswer(senses, phrases, traditions));
        // An empty cell in the table means that no tradition is asked for, which the selection
        // expects as nullopt and not as an empty name.
        const std::optional<QString> chosen = tradition.isEmpty() ? std::nullopt : std::optional<QString>(tradition);
        QCOMPARE(boardText(selectSynthesisBoardSenses(kJohn316Text, weight, chosen)), board);
    }

    void boardHighlightsKeepTheBoardsSensesInTheAnswersOrder()
    {
        // The phrases are deliberately out of the senses' order, with literal twice and poetic not
        // among the senses, so that filtering and ordering can both be seen.
        const InterpretiveWeight weight = InterpretiveWeight::fromJson(
            synthesisAnswer({"literal:50", "typological:30", "symbolic:20"},
                            {"symbolic=the world", "literal=loved", "poetic=life", "typological=Son", "literal=gave"}));
        // Typological is left off this board although the answer has a phrase for it. Of the five
        // phrases, "life" and "Son" must go and three remain.
        const QList<DevotionalSenseItem> senses{{QStringLiteral("literal"), QStringLiteral("Literal"), 50},
                                                {QStringLiteral("symbolic"), QStringLiteral("Symbolic"), 20}};
        const QList<ReferenceHighlight> expected{{QStringLiteral("the world"), QStringLiteral("symbolic")},
                                                 {QStringLiteral("loved"), QStringLiteral("literal")},
                                                 {QStringLiteral("gave"), QStringLiteral("literal")}};
        QCOMPARE(synthesisBoardHighlights(senses, weight.highlights), expected);
        // Visibility is a set of keys: literal's two phrases count once, and order plays no part.
        QCOMPARE(synthesisVisibleSenses(kJohn316Text, senses, weight.highlights),
                 (QSet<QString>{QStringLiteral("literal"), QStringLiteral("symbolic")}));
    }

    void thePaletteOfOnePassageKeepsOneOrder()
    {
        const QList<quint32> first = synthesisPalette(threeJohnSenses(), QStringLiteral("John 3:16"));
        // The model must offer the same order as the free function, since the widget takes its
        // swatches from the model.
        QCOMPARE(SynthesisGameModel(threeJohnSenses(), QStringLiteral("John 3:16")).palette(), first);
        // The order every machine shows for John 3:16 (FNV-1a of the reference seeding SplitMix64).
        QCOMPARE(first, (QList<quint32>{interpretiveSenseColor(QStringLiteral("symbolic")),
                                        interpretiveSenseColor(QStringLiteral("literal")),
                                        interpretiveSenseColor(QStringLiteral("typological"))}));
        QList<quint32> sorted = first;
        std::sort(sorted.begin(), sorted.end());
        // Written as plain numbers, because the comparison above would follow a change in the
        // colour table unnoticed. Both lists are sorted, so this checks only that each sense's
        // colour occurs exactly once.
        QList<quint32> own{0xFF3B82F6, 0xFFF59E0B, 0xFFA855F7};
        std::sort(own.begin(), own.end());
        QCOMPARE(sorted, own);
    }
};

LECTORIO_TEST(SynthesisBoardTest)
#include "synthesis_board_test.moc"
