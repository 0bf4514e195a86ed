/*
 * Checks where a mark lands in a verse, how sure that placement is, and which colours and effects
 * follow from it. A mark and a verse scope go into resolveMarkPlacement, and the resulting
 * placement goes into markEffects; colour parsing and the palette are tested on their own. Most
 * tests are table driven: Qt Test runs the slot ending in _data first, then the slot of the same
 * name once per row. The confidence and opacity tests share word counts taken from the built-in
 * texts of John 3, computed once and cached.
 */
#include "features/reader_core/application/reader_marks/mark_colors.h"
#include "features/reader_core/application/reader_marks/verse_mark_anchor.h"
#include "features/reader_core/application/reader_marks/verse_mark_style.h"
#include "features/reader_core/reader_marks/reader_marks_fixtures.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The hash is keyed by translation and verse number run together, for example "kjv16".
struct JohnThreeCounts {
    int kjvVerses = 0;
    int webVerses = 0;
    QHash<QString, int> words;
};

// The static local runs its lambda on the first call and hands out the same object afterwards, so
// the texts are read and counted once for the whole test run.
const JohnThreeCounts &johnThreeCounts()
{
    static const JohnThreeCounts counts = [] {
        JohnThreeCounts c;
        c.kjvVerses = readerChapterVerseCount(QStringLiteral("kjv"), QStringLiteral("john"), 3);
        c.webVerses = readerChapterVerseCount(QStringLiteral("web"), QStringLiteral("john"), 3);
        // Just verses 14 and 16 are counted, in two translations. A test that needs another verse
        // has to add it here first.
        for (const QString translation : {QStringLiteral("kjv"), QStringLiteral("web")})
            for (int verse : {14, 16})
                c.words.insert(translation + QString::number(verse),
                               readerWordCount(readerVerseText(translation, QStringLiteral("john"), 3, verse)));
        return c;
    }();
    return counts;
}

// A key that was not filled in gives 0 rather than an error, because QHash::value returns a
// default. Callers therefore must not pass a translation such as "vulgate".
int johnWords(const QString &translation, int verse)
{
    return johnThreeCounts().words.value(translation + QString::number(verse));
}

} // namespace

class ReaderMarkPlacementTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Guards the premises of the tables below: verse 16 has 25 words in both translations, while
    // verse 14 has 20 in one and 19 in the other. If a built-in text changes, this slot fails and
    // explains the failures of the others.
    void realCountsAreTheOnesTheChecksRelyOn()
    {
        QCOMPARE(johnThreeCounts().kjvVerses, 36);
        QCOMPARE(johnThreeCounts().webVerses, 36);
        QCOMPARE(johnWords(QStringLiteral("kjv"), 16), 25);
        QCOMPARE(johnWords(QStringLiteral("web"), 16), 25);
        QCOMPARE(johnWords(QStringLiteral("kjv"), 14), 20);
        QCOMPARE(johnWords(QStringLiteral("web"), 14), 19);
    }

    // Column names and types have to match the QFETCH calls in confidence(). String literals
    // streamed into a row are stored as QString, which is why the text columns are declared that
    // way.
    void confidence_data()
    {
        QTest::addColumn<QString>("madeIn");
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<int>("verse");
        QTest::addColumn<bool>("recordsWordCount");
        QTest::addColumn<bool>("chapterRecorded");
        QTest::addColumn<MarkConfidence>("expected");
        // Within the mark's own translation its word indexes hold as they are, so the result is
        // exact even with both counts absent.
        QTest::newRow("own translation, counts ignored") << "kjv" << "kjv" << 14 << false << false << MarkConfidence::exact;
        QTest::newRow("3:16 in web, words alike") << "kjv" << "web" << 16 << true << true << MarkConfidence::reanchored;
        // The recorded 20 words meet 19 in the shown text, so the indexes may no longer point at
        // the same words.
        QTest::newRow("3:14 in web, one word fewer") << "kjv" << "web" << 14 << true << true << MarkConfidence::unresolved;
        // Here the counts do agree, 25 and 25, so the translation alone causes the unresolved
        // result.
        QTest::newRow("from an unaligned translation") << "vulgate" << "web" << 16 << true << true
                                                       << MarkConfidence::unresolved;
        QTest::newRow("unaligned, shown in kjv") << "vulgate" << "kjv" << 16 << true << true << MarkConfidence::unresolved;
        QTest::newRow("no recorded word counts") << "kjv" << "web" << 16 << false << true << MarkConfidence::unresolved;
        QTest::newRow("chapter count not yet recorded") << "kjv" << "web" << 16 << true << false
                                                        << MarkConfidence::unresolved;
    }
    void confidence()
    {
        QFETCH(QString, madeIn);
        QFETCH(QString, shownIn);
        QFETCH(int, verse);
        QFETCH(bool, recordsWordCount);
        QFETCH(bool, chapterRecorded);
        QFETCH(MarkConfidence, expected);
        // The recorded count comes from the KJV text even in the "vulgate" rows, which keeps the
        // counts equal there and leaves the translation id as the one difference.
        const int madeWords = johnWords(QStringLiteral("kjv"), verse);
        const Markup mark = readerMark({.verse = verse,
                                        .wordCounts = recordsWordCount ? std::optional(QList<int>{madeWords})
                                                                       : std::nullopt,
                                        .translationId = madeIn,
                                        .chapterVerseCount = johnThreeCounts().kjvVerses});
        // A chapter count of 0 stands for one that is not recorded yet. It does not match the
        // mark's 36, so the mark cannot be re-anchored.
        const MarkVerseScope scope{.chapterVerseCount = chapterRecorded ? johnThreeCounts().webVerses : 0,
                                   .translationId = shownIn,
                                   .verse = verse,
                                   .wordCount = johnWords(shownIn == QStringLiteral("web") ? shownIn
                                                                                           : QStringLiteral("kjv"),
                                                          verse)};
        const std::optional<MarkPlacement> placement = resolveMarkPlacement(mark, scope);
        QVERIFY(placement);
        QCOMPARE(placement->confidence, expected);
    }

    // An unresolved mark keeps 0.42 of the wash opacity: 0.24 × 0.42 = 0.1008 on light and 0.38 ×
    // 0.42 = 0.1596 on dark.
    void unresolvedHighlightIsFainter_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("opacity");
        QTest::newRow("light") << false << 0.1008;
        QTest::newRow("dark") << true << 0.1596;
    }
    void unresolvedHighlightIsFainter()
    {
        QFETCH(bool, dark);
        QFETCH(double, opacity);
        // Verse 14 is chosen because its counts differ, 20 recorded against 19 shown, which makes
        // the placement unresolved.
        const Markup mark = readerMark({.verse = 14,
                                        .wordCounts = QList<int>{johnWords(QStringLiteral("kjv"), 14)},
                                        .chapterVerseCount = 36});
        const MarkVerseScope web{.chapterVerseCount = 36,
                                 .translationId = QStringLiteral("web"),
                                 .verse = 14,
                                 .wordCount = johnWords(QStringLiteral("web"), 14)};
        const auto placement = resolveMarkPlacement(mark, web);
        QVERIFY(placement);
        const VerseMarkEffects effects = markEffects(*placement, {.washOpacity = markWashOpacity(dark)});
        // The opacity is a product of doubles, so it is compared with a tolerance.
        QVERIFY(qAbs(effects.spanOpacity - opacity) < 1e-9);
        QVERIFY(effects.span && effects.span->unresolved);
        // The opacity is also baked into the colour's alpha byte, rounded: 0.1008 × 255 = 25.7
        // gives 26, and 0.1596 × 255 = 40.7 gives 41. The lower 24 bits keep the mark's own
        // colour.
        QCOMPARE(int(effects.span->color >> 24), int(std::lround(opacity * 255)));
        QCOMPARE(effects.span->color & 0xFFFFFFu, 0x0E9490u);
    }

    // The start word applies to the first verse of the range and the end word to the last; verses
    // between them are covered whole, which is 0 to 9 here.
    void placementAcrossVerses_data()
    {
        QTest::addColumn<int>("verse");
        QTest::addColumn<int>("verseIndex");
        QTest::addColumn<int>("verseEnd");
        QTest::addColumn<int>("startWord");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Verses 3 to 5 of 10 words each, from word 4 of 3 to word 2 of 5; -1: no placement.
        QTest::newRow("first verse from its start word") << 3 << 3 << 5 << 4 << 4 << 9;
        QTest::newRow("middle verse whole") << 4 << 3 << 5 << 4 << 0 << 9;
        QTest::newRow("last verse to its end word") << 5 << 3 << 5 << 4 << 0 << 2;
        QTest::newRow("outside the range") << 6 << 3 << 5 << 4 << -1 << -1;
        // Ten words have indexes 0 to 9, so a start at 10 leaves nothing to cover in that verse.
        QTest::newRow("start word beyond the verse") << 3 << 3 << 5 << 10 << -1 << -1;
        // When the verses come in reverse, they are put in order but the words are not swapped
        // with them: word 4 still opens verse 3 and word 2 still closes verse 5.
        QTest::newRow("reversed range, first verse") << 3 << 5 << 3 << 4 << 4 << 9;
        QTest::newRow("reversed range, middle") << 4 << 5 << 3 << 4 << 0 << 9;
        QTest::newRow("reversed range, last") << 5 << 5 << 3 << 4 << 0 << 2;
    }
    void placementAcrossVerses()
    {
        QFETCH(int, verse);
        QFETCH(int, verseIndex);
        QFETCH(int, verseEnd);
        QFETCH(int, startWord);
        QFETCH(int, first);
        QFETCH(int, last);
        const Markup mark = readerMark({.verse = verseIndex, .verseEnd = verseEnd, .startWord = startWord, .endWord = 2});
        const auto placement = resolveMarkPlacement(
            mark, {.chapterVerseCount = 36, .translationId = QStringLiteral("kjv"), .verse = verse, .wordCount = 10});
        // Rows without a placement stop here, as the checks below dereference the optional.
        if (first < 0) {
            QVERIFY(!placement);
            return;
        }
        QVERIFY(placement);
        QCOMPARE(placement->firstWord, first);
        QCOMPARE(placement->lastWord, last);
    }

    // A range wholly before the first word places nothing, and neither does a scope given without
    // a word count. A range that overlaps the words is cut to them instead: -2 to 40 becomes 0 to
    // 9.
    void syncedRangesOutsideTheWordsPlaceNothingOrClamp()
    {
        const MarkVerseScope scope{.chapterVerseCount = 36, .translationId = QStringLiteral("kjv"), .verse = 3,
                                   .wordCount = 10};
        QVERIFY(!resolveMarkPlacement(readerMark({.verse = 3, .startWord = -4, .endWord = -1}), scope));
        QVERIFY(!resolveMarkPlacement(readerMark({.verse = 3}), {.translationId = QStringLiteral("kjv"), .verse = 3}));
        const auto clamped = resolveMarkPlacement(readerMark({.verse = 3, .startWord = -2, .endWord = 40}), scope);
        QVERIFY(clamped);
        QCOMPARE(clamped->firstWord, 0);
        QCOMPARE(clamped->lastWord, 9);
    }

    // Placements are sorted by creation time, and marks of equal age keep their order in the list,
    // so the sort has to be stable. "elsewhere" is the oldest but sits on verse 9 and is filtered
    // out.
    void newerMarksComeAfterOlder()
    {
        const QList<Markup> marks{readerMark({.id = QStringLiteral("newest"), .createdAt = 30, .verse = 2}),
                                  readerMark({.id = QStringLiteral("elsewhere"), .createdAt = 5, .verse = 9}),
                                  readerMark({.id = QStringLiteral("oldest"), .createdAt = 10, .verse = 2}),
                                  readerMark({.id = QStringLiteral("tie-first"), .createdAt = 20, .verse = 2}),
                                  readerMark({.id = QStringLiteral("tie-second"), .createdAt = 20, .verse = 2})};
        QStringList order;
        for (const MarkPlacement &placement : placementsForVerse(
                 marks, {.chapterVerseCount = 36, .translationId = QStringLiteral("kjv"), .verse = 2, .wordCount = 5}))
            order.append(placement.mark.id);
        QCOMPARE(order, (QStringList{QStringLiteral("oldest"), QStringLiteral("tie-first"), QStringLiteral("tie-second"),
                                     QStringLiteral("newest")}));
    }

    // Accepted is an optional # followed by six hex digits in either case; anything else falls
    // back to 0xFFE0951F. The last five rows all have six characters after the optional leading #,
    // so a check of the length alone would let them through. Signs, spaces and a 0x prefix matter
    // because number parsers may tolerate them.
    void colourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("rgba");
        QTest::newRow("with #") << "#0E9490" << 0xFF0E9490u;
        QTest::newRow("without #") << "0E9490" << 0xFF0E9490u;
        QTest::newRow("lower case") << "#0e9490" << 0xFF0E9490u;
        QTest::newRow("short form") << "#FFF" << 0xFFE0951Fu;
        QTest::newRow("a name") << "blue" << 0xFFE0951Fu;
        QTest::newRow("empty") << "" << 0xFFE0951Fu;
        QTest::newRow("plus sign") << "#+1F2E3" << 0xFFE0951Fu;
        QTest::newRow("minus sign") << "#-0000F" << 0xFFE0951Fu;
        QTest::newRow("two #") << "##0E949" << 0xFFE0951Fu;
        QTest::newRow("a space") << "#0E949 " << 0xFFE0951Fu;
        QTest::newRow("0x prefix") << "0x0E94" << 0xFFE0951Fu;
    }
    void colourTexts()
    {
        QFETCH(QString, text);
        QFETCH(uint, rgba);
        QCOMPARE(markColorFromHex(text), VerseRgba(rgba));
    }

    // Besides the opacities, this pins the palette's order and ties each entry's colour to its hex
    // text. The first entry, amber, equals the fallback colour of the parser, so the two have to
    // change together.
    void paletteAndWashOpacity()
    {
        QCOMPARE(markWashOpacity(false), 0.24);
        QCOMPARE(markWashOpacity(true), 0.38);
        QStringList ids;
        for (const MarkColor &color : markColorPalette()) {
            ids.append(color.id);
            QCOMPARE(color.color(), markColorFromHex(color.hex));
        }
        QCOMPARE(ids, (QStringList{QStringLiteral("amber"), QStringLiteral("rose"), QStringLiteral("violet"),
                                   QStringLiteral("teal"), QStringLiteral("olive"), QStringLiteral("indigo")}));
        QCOMPARE(markColorPalette().constFirst().color(), 0xFFE0951Fu);
    }

    // The expected text lists the effects in the order styleTable() appends them, joined by
    // spaces, with the opacity after @. An empty text means that the type has no effect on the
    // words themselves.
    void styleTable_data()
    {
        QTest::addColumn<MarkupType>("type");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<bool>("unresolved");
        QTest::addColumn<QString>("expected");
        QTest::newRow("highlight") << MarkupType::highlight << false << false << "wash@0.24";
        QTest::newRow("box without fill") << MarkupType::box << false << false << "box";
        QTest::newRow("filled circle") << MarkupType::circle << true << false << "circle fill@0.24";
        // Being unresolved lowers the fill to 0.24 × 0.42 = 0.1008, but no opacity is listed for
        // the outline.
        QTest::newRow("filled box, unresolved") << MarkupType::box << true << true << "box fill@0.1008";
        QTest::newRow("underline") << MarkupType::underline << false << false << "underline@1";
        QTest::newRow("underline, unresolved") << MarkupType::underline << false << true << "underline@0.42";
        QTest::newRow("ink") << MarkupType::ink << false << false << "ink@1";
        QTest::newRow("bold") << MarkupType::bold << false << false << "bold";
        QTest::newRow("small caps") << MarkupType::smallCaps << false << false << "smallCaps";
        QTest::newRow("connection") << MarkupType::connection << false << false << "";
        QTest::newRow("label") << MarkupType::label << false << false << "";
    }
    void styleTable()
    {
        QFETCH(MarkupType, type);
        QFETCH(bool, fill);
        QFETCH(bool, unresolved);
        QFETCH(QString, expected);
        // The label is set in every row, so that box and circle can be checked for passing it on.
        const Markup mark = readerMark({.type = type, .fill = fill, .label = QStringLiteral("grace")});
        const MarkPlacement placement{.mark = mark,
                                      .confidence = unresolved ? MarkConfidence::unresolved : MarkConfidence::exact};
        const VerseMarkEffects effects = markEffects(placement, {.washOpacity = 0.24});
        // Turns the alpha byte back into an opacity of two decimals. For 0.42 the byte is 107, and
        // 107 / 2.55 = 41.96 rounds to 42, giving "0.42"; 255 gives "1".
        const auto alpha = [](VerseRgba rgba) { return QString::number(std::lround((rgba >> 24) / 2.55) / 100.0); };
        QStringList shown;
        // Wash, box and circle share the span field, so at most one of them can appear per mark;
        // underline, ink and the flags are separate fields tested one by one below.
        if (effects.span) {
            const VerseMarkSpanInfo &span = *effects.span;
            if (span.kind == VerseMarkSpanKind::wash)
                shown.append(QStringLiteral("wash@") + QString::number(effects.spanOpacity));
            else {
                shown.append(span.kind == VerseMarkSpanKind::box ? QStringLiteral("box") : QStringLiteral("circle"));
                // The outline is opaque; its 0.42 is applied when stroked.
                QCOMPARE(span.color, 0xFF0E9490u);
                QCOMPARE(span.label, std::optional<QString>(QStringLiteral("grace")));
                if (span.fillColor)
                    shown.append(QStringLiteral("fill@") + QString::number(effects.spanOpacity));
            }
            QCOMPARE(span.unresolved, unresolved);
        }
        if (effects.underlineColor)
            shown.append(QStringLiteral("underline@") + alpha(*effects.underlineColor));
        if (effects.textColor)
            shown.append(QStringLiteral("ink@") + alpha(*effects.textColor));
        if (effects.bold)
            shown.append(QStringLiteral("bold"));
        if (effects.smallCaps)
            shown.append(QStringLiteral("smallCaps"));
        QCOMPARE(shown.join(QLatin1Char(' ')), expected);
    }

    // The supplied function ignores its input and returns a fixed brown, so finding 0x806000 in
    // the result proves that it was used in place of the mark's yellow.
    void inkIsMadeReadableOnTheBackground()
    {
        const MarkPlacement placement{.mark = readerMark({.type = MarkupType::ink, .color = QStringLiteral("#FFFF00")}),
                                      .confidence = MarkConfidence::unresolved};
        const VerseMarkEffects effects =
            markEffects(placement, {.inkOn = [](VerseRgba) { return VerseRgba(0xFF806000u); }});
        QVERIFY(effects.textColor);
        QCOMPARE(*effects.textColor & 0xFFFFFFu, 0x806000u);
        // The fading comes after the adjustment: the function returned alpha 255, yet the result
        // holds 0.42 × 255 = 107.1, rounded to 107.
        QCOMPARE(int(*effects.textColor >> 24), int(std::lround(0.42 * 255)));
    }
};

LECTORIO_TEST(ReaderMarkPlacementTest)
#include "reader_mark_placement_test.moc"
