/*
 * Checks how highlight phrases are turned into character ranges of a text, and how RwOverlap
 * decides between phrases that cover the same characters. One table drives one slot: each row
 * gives a text, its phrases, the overlap rule and the expected ranges, and the slot then tests the
 * bounds of whatever came back. A range is a dimension, a start and an end, with the end one past
 * the last character.
 */
#include "models/analysis/rw_highlight_ranges.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

using Ranges = QList<RwHighlightRange>;
using Highlights = QList<ReferenceHighlight>;

// The offsets in the rows count from this sentence: Moses is 7 to 12, "lifted up" 13 to 22, "the
// serpent" 23 to 34, and "in" 35 to 37. Changing the words before "wilderness" shifts them.
// "lifted up" occurs twice on purpose.
const QString kLiftedText = QStringLiteral("And as Moses lifted up the serpent in the wilderness, even so must the Son of man be lifted up");

} // namespace

// These let the types travel through QVariant, which carries the table's cells. The macro
// specialises a Qt template and so stands outside the anonymous namespace.
Q_DECLARE_METATYPE(lectorio::RwHighlightRange)
Q_DECLARE_METATYPE(lectorio::ReferenceHighlight)
Q_DECLARE_METATYPE(lectorio::RwOverlap)

class RwHighlightRangesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ranges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Highlights>("highlights");
        QTest::addColumn<RwOverlap>("overlap");
        QTest::addColumn<Ranges>("expected");
        const QString text = kLiftedText;
        // The phrase is trimmed first. "MOSES" does not occur as written, so the search that
        // ignores case finds "Moses" at 7.
        QTest::newRow("found only ignoring case")
            << text << Highlights{{" MOSES ", "verbal"}} << RwOverlap::skip << Ranges{{"verbal", 7, 12}};
        // An exact match wins even when it comes later: "light" at 7 is chosen over "Light" at 0.
        QTest::newRow("the written case first")
            << QStringLiteral("Light, light") << Highlights{{"light", "theme"}} << RwOverlap::skip << Ranges{{"theme", 7, 12}};
        QTest::newRow("missing") << text << Highlights{{"brass", "verbal"}} << RwOverlap::carve << Ranges{};
        QTest::newRow("first occurrence only")
            << text << Highlights{{"lifted up", "typology"}} << RwOverlap::skip << Ranges{{"typology", 13, 22}};
        QTest::newRow("ranges in text order")
            << text << Highlights{{"serpent", "verbal"}, {"Moses", "theme"}} << RwOverlap::skip
            << Ranges{{"theme", 7, 12}, {"verbal", 27, 34}};
        // With equal spans the phrase listed first keeps the range, under skip and carve alike.
        QTest::newRow("the same phrase twice, skip")
            << text << Highlights{{"serpent", "verbal"}, {"serpent", "typology"}} << RwOverlap::skip << Ranges{{"verbal", 27, 34}};
        QTest::newRow("the same phrase twice, carve")
            << text << Highlights{{"serpent", "verbal"}, {"serpent", "typology"}} << RwOverlap::carve << Ranges{{"verbal", 27, 34}};
        // The longer phrase, 13 to 37, covers 23 to 34 and wins although it is listed second. The
        // shorter one is dropped whole.
        QTest::newRow("nested, skip: the longer wins")
            << text << Highlights{{"the serpent", "verbal"}, {"lifted up the serpent in", "typology"}} << RwOverlap::skip
            << Ranges{{"typology", 13, 37}};
        // Cutting 23 to 34 out of 13 to 37 leaves 13 to 23 and 34 to 37. Each piece has a space at
        // the cut, and trimming it gives 13 to 22 and 35 to 37.
        QTest::newRow("nested, carve: the inner keeps its span, the outer is split and trimmed")
            << text << Highlights{{"lifted up the serpent in", "typology"}, {"the serpent", "verbal"}} << RwOverlap::carve
            << Ranges{{"typology", 13, 22}, {"verbal", 23, 34}, {"typology", 35, 37}};
        // What remains of the outer phrase is ", " at 5 to 7, with no word in it, so theme gets no
        // range.
        QTest::newRow("a comma between two inner phrases gives no range")
            << QStringLiteral("grace, truth") << Highlights{{"grace, truth", "theme"}, {"grace", "verbal"}, {"truth", "verbal"}}
            << RwOverlap::carve << Ranges{{"verbal", 0, 5}, {"verbal", 7, 12}};
        QTest::newRow("no highlights") << text << Highlights{} << RwOverlap::carve << Ranges{};
        QTest::newRow("only blank phrases") << text << Highlights{{"  ", "verbal"}, {"", "theme"}} << RwOverlap::skip << Ranges{};
        // U+0130 lower-cases to two code units, so a lower-cased copy of this text is one longer
        // than the text itself. An offset taken from that copy would put "more" at 14 to 18, past
        // the end at 17; the expected 13 to 17 counts in the original text.
        QTest::newRow("a lower-casing that changes length stays inside the text")
            << QStringLiteral("\u0130stanbul and more") << Highlights{{"i\u0307stanbul", "verbal"}, {"MORE", "theme"}}
            << RwOverlap::carve << Ranges{{"theme", 13, 17}};
    }
    void ranges()
    {
        QFETCH(QString, text);
        QFETCH(Highlights, highlights);
        QFETCH(RwOverlap, overlap);
        QFETCH(Ranges, expected);
        const Ranges ranges = rwHighlightRanges(text, highlights, overlap);
        QCOMPARE(ranges, expected);
        // Whatever the row expects, a range must be non-empty and lie inside the text, so that it
        // can be used to cut the text directly.
        for (const RwHighlightRange &range : ranges)
            QVERIFY(range.start >= 0 && range.start < range.end && range.end <= text.size());
    }
};

LECTORIO_TEST(RwHighlightRangesTest)
#include "rw_highlight_ranges_test.moc"
