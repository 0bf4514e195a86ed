/*
 * Checks the parser that turns a lexicon definition into an outline of sections, summaries and
 * senses, along with the markup helpers for normalizing, decoding entities, plain text and styled
 * spans. Outline results are flattened to one string per item so that a row can state kind, depth,
 * label and text together. A definition with too little structure gives no outline at all, which
 * the rows write as "none".
 */
#include "services/bible/original_text/lexicon_markup.h"
#include "features/lexicon_text/application/lexicon_outline.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// One row per item: kind letter, depth, label and text ("s0 1) a").
QStringList outlineRows(const QString &text)
{
    const std::optional<QList<LexiconOutlineItem>> outline = parseLexiconOutline(text);
    // Keeps a missing outline apart from an empty list, which would give no rows.
    if (!outline)
        return {QStringLiteral("none")};
    QStringList rows;
    for (const LexiconOutlineItem &item : *outline) {
        const char kind = item.kind == LexiconOutlineKind::sense ? 's' : item.kind == LexiconOutlineKind::summary ? 'm' : 'h';
        // Label and text are filled in by one call, so a percent sign with a digit in the label is
        // not taken for the next placeholder.
        rows << QStringLiteral("%1%2 %3|%4").arg(QLatin1Char(kind)).arg(item.depth).arg(item.label(), item.text);
    }
    return rows;
}

} // namespace

class LexiconOutlineTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void outlines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one line") << "1) only" << QStringList{"none"};
        // A single marked line is not enough, even when unmarked text follows it.
        QTest::newRow("one marked sense") << "1) first\nmore words" << QStringList{"none"};
        QTest::newRow("two compound senses") << "1) a\n2) b" << QStringList{"s0 1)|a", "s0 2)|b"};
        // Depth follows the alternating digits and letters of the marker: "1" has one part and
        // sits at 0, "1a1" has three and sits at 2. The last marker has nine parts, which would
        // give 8, but its depth stops at 6.
        QTest::newRow("compound depths") << "1) x\n1a1) y\n1a1b2c3d4) z"
                                         << QStringList{"s0 1)|x", "s2 1a1)|y", "s6 1a1b2c3d4)|z"};
        // A parent without text gets no row. Its number goes in front of each child's letter, and
        // the children move up to its depth.
        QTest::newRow("empty parent folds") << "1.\na. x\nb. y" << QStringList{"s0 1a.|x", "s0 1b.|y"};
        // A leading colon marks a summary, and a line with nothing but the colon is dropped.
        QTest::newRow("summary and dropped colon") << ": to love\n:\n1. x\n2. y"
                                                   << QStringList{"m0 |to love", "s0 1.|x", "s0 2.|y"};
        QTest::newRow("sections") << "<b>A</b> one\n<b>B</b> two"
                                  << QStringList{"h0 |<b>A</b> one", "h0 |<b>B</b> two"};
        QTest::newRow("an indented line cancels sections")
            << "<b>A</b> one\n<b>B</b> two\n_ plain" << QStringList{"none"};
        // The section stays at depth 0 and the numbered senses under it start at 1 instead of 0.
        QTest::newRow("after a section one level deeper")
            << "<b>A</b> one\n1. x\n2. y" << QStringList{"h0 |<b>A</b> one", "s1 1.|x", "s1 2.|y"};
        // A marker style not yet open goes one level deeper, and one seen before returns to its
        // level, so "2." is back at 0. The nesting stops at 4, which is why "(a)" shares a depth
        // with "(1)".
        QTest::newRow("classes stack and pop") << "1. a\na. b\nI. c\nA. d\n(1) e\n(a) f\n2. g"
                                               << QStringList{"s0 1.|a", "s1 a.|b", "s2 I.|c", "s3 A.|d", "s4 (1)|e",
                                                              "s4 (a)|f", "s0 2.|g"};
        // Two leading underscores still give depth 0, and the line with three comes one below.
        QTest::newRow("step senses") << "__(a) first\n__(b) second\n___1. deeper"
                                     << QStringList{"s0 (a)|first", "s0 (b)|second", "s1 1.|deeper"};
        // A line without a marker becomes a sense with an empty label at the depth of the line
        // before it.
        QTest::newRow("unmarked lines keep the depth") << "1. a\na. b\nmore"
                                                       << QStringList{"s0 1.|a", "s1 a.|b", "s1 |more"};
        // The next line is a sibling, not a child, so the empty sense has nothing to fold into and
        // keeps its row.
        QTest::newRow("a marker alone") << "B.\nC. x" << QStringList{"s0 B.|", "s0 C.|x"};
    }
    void outlines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QCOMPARE(outlineRows(text), rows);
    }

    void stepSenseMarkers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("key");
        // The key names the style of the marker, not its value, so "(a)" and "(b)" would share
        // one.
        QTest::newRow("parenthesised letter") << "(a) to go" << "(a)" << "(low)";
        QTest::newRow("roman in parentheses") << "(II) x" << "(II)" << "(rom)";
        QTest::newRow("greek in parentheses") << "(β) x" << "(β)" << "(gk)";
        // The stop is left out of the marker and shows in the key instead.
        QTest::newRow("dotted number") << "12. x" << "12" << "num.";
        QTest::newRow("bare greek") << "α to go" << "α" << "gk";
        QTest::newRow("no marker") << "to go" << "" << "";
    }
    void stepSenseMarkers()
    {
        QFETCH(QString, line);
        QFETCH(QString, marker);
        QFETCH(QString, key);
        const std::optional<StepSenseMarker> parsed = parseStepSense(line);
        QCOMPARE(parsed ? parsed->marker : QString(), marker);
        QCOMPARE(parsed ? parsed->depthKey : QString(), key);
    }

    void normalizing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("tags and spaces") << "<b> word </b> , more" << "<b>word</b>, more";
        QTest::newRow("break tags") << "a<br/>b<BR>c< br / >d" << "a\nb\nc\nd";
        // Breaks at either end are dropped, and a longer run inside shrinks to two, so at most one
        // blank line stands between paragraphs.
        QTest::newRow("blank runs") << "<br><br>a<br><br><br><br>b<br><br>" << "a\n\nb";
        QTest::newRow("trailing source tag") << "love (AS)" << "love";
        QTest::newRow("trailing ML tag") << "love(ML)" << "love";
        QTest::newRow("inner source tag stays") << "love (AS) and more" << "love (AS) and more";
        QTest::newRow("single stop") << "word ." << "word.";
        // Only a lone stop is pulled up to its word.
        QTest::newRow("double stop keeps its space") << "word .." << "word ..";
        QTest::newRow("semicolon") << "a ; b" << "a; b";
        // The word becomes a plain "c" inside parentheses, but "c." with a stop after "ll.".
        QTest::newRow("with as c") << "__ (with) x; ll.with cit" << "__ (c) x; ll.c. cit";
    }
    void normalizing()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(normalizeLexiconHtml(text), normalized);
    }

    void entities_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("ampersand first") << "&amp;lt;" << "<";
        QTest::newRow("decimal") << "&#945;" << "α";
        QTest::newRow("hexadecimal") << "&#x3b1;" << "α";
        // 1114112 is hexadecimal 110000, one past the last Unicode code point, so the reference
        // stays as written. The surrogate, zero and overflow rows are left alone in the same way.
        QTest::newRow("outside the plane of characters") << "a &#1114112; b" << "a &#1114112; b";
        QTest::newRow("surrogate") << "&#xD800;x" << "&#xD800;x";
        QTest::newRow("zero") << "&#0;" << "&#0;";
        QTest::newRow("digits that overflow") << "&#99999999999999999999999;!" << "&#99999999999999999999999;!";
        // This character takes two UTF-16 units, so it can't be made from a single QChar.
        QTest::newRow("outside the basic plane") << "&#x1F600;" << QString::fromUtf8("😀");
        QTest::newRow("named") << "&quot;a&#39;&apos;&nbsp;&gt;" << "\"a'' >";
    }
    void entities()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(decodeLexiconEntities(text), decoded);
    }

    void plainText()
    {
        // The break becomes a space and the indenting underscores go, while the sense marker stays
        // as part of the text.
        QCOMPARE(lexiconPlainText("<ref=\"G26\">love</ref>, <i>charity</i><br>__1. x &amp; y"),
                 QStringLiteral("love, charity 1. x & y"));
        // Entities are decoded after the tags went, so an escaped tag shows.
        QCOMPARE(lexiconPlainText("&lt;b&gt; bold"), QStringLiteral("<b> bold"));
    }

    void richSpans()
    {
        // Bold and italic are switched separately, so closing bold inside italic leaves italic on
        // even though the tags overlap. Other tags change no style but still split the text, which
        // is why the space before "end" is a span of its own.
        const QList<LexiconTextSpan> spans = lexiconRichSpans("plain <b>bold <i>both</b> italic</i> <span>end</span>");
        QCOMPARE(spans, (QList<LexiconTextSpan>{{"plain ", false, false},
                                                {"bold ", true, false},
                                                {"both", true, true},
                                                {" italic", false, true},
                                                {" ", false, false},
                                                {"end", false, false}}));
        // An unclosed bold runs to the end.
        QCOMPARE(lexiconRichSpans("a <b>b &amp; c").back(), (LexiconTextSpan{"b & c", true, false}));
    }
};

LECTORIO_TEST(LexiconOutlineTest)
#include "lexicon_outline_test.moc"
