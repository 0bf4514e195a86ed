/*
 * Checks the reading preview of the settings page: two verses laid out again whenever a reading
 * setting changes. PreviewRig stores the switches, loads the preferences store and builds the pane
 * on it; the tests then look into the sample's child widgets and compare their spans of text,
 * numbers and marks. The flow under a drop cap is split into chunks beside and below the numeral,
 * and most care goes into that split. Widgets are looked up again after a setting changes, since
 * the new layout may hold other ones.
 */
#include "features/reader_core/presentation/verse_text/bible_chapter_drop_cap.h"
#include "services/chronology/chronology_index.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"
#include "features/plates/presentation/widgets/plate_mark_glyph.h"
#include "services/settings/reading_preferences_store.h"
#include "features/settings/presentation/widgets/preview_rich_text.h"
#include "features/settings/presentation/widgets/settings_preview_composition.h"
#include "features/settings/presentation/widgets/settings_preview_pane.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// fromRgba() keeps the alpha of the constant; the QColor constructor that takes a QRgb would
// ignore it.
const QColor kRed = QColor::fromRgba(kPreviewRedLetter);

// The pane is built on the store and the store on the preferences, so the members stand in that
// order and are destroyed in the reverse one. A switch left out of the map keeps the default of
// the store.
struct PreviewRig {
    TempPreferences prefs;
    ReadingPreferencesStore store;
    std::unique_ptr<SettingsPreviewPane> pane;

    explicit PreviewRig(const QMap<QString, bool> &switches)
    {
        // Written before initialize() below, so that the pane's first layout already follows them.
        for (auto it = switches.begin(); it != switches.end(); ++it)
            prefs.store().setBool(it.key(), it.value());
        // The one-time migration would reset a stored pilcrow choice.
        prefs.store().setBool(QStringLiteral("reading_pilcrows_retired_v1"), true);
        runToEnd(store.initialize());
        pane = std::make_unique<SettingsPreviewPane>(store);
        pane->resize(900, 300);
        pane->show();
    }

    // Searches afresh on each call. Call it again after changing a setting instead of keeping the
    // pointers: verse by verse, for example, turns one text into two.
    [[nodiscard]] QList<PreviewRichText *> texts() const { return pane->sample()->findChildren<PreviewRichText *>(); }
    [[nodiscard]] BibleChapterDropCap *dropCap() const { return pane->sample()->findChild<BibleChapterDropCap *>(); }
};

QList<PreviewSpanKind> kindsOf(const QList<PreviewSpan> &spans)
{
    QList<PreviewSpanKind> kinds;
    for (const PreviewSpan &span : spans)
        kinds.append(span.kind);
    return kinds;
}

// Leaves out numbers, pilcrows and marks, so the result can be compared directly with the plain
// verse.
QString textOf(const QList<PreviewSpan> &spans)
{
    QString text;
    for (const PreviewSpan &span : spans)
        if (span.kind == PreviewSpanKind::text)
            text += span.text;
    return text;
}

} // namespace

class SettingsPreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theVersesAreTheKingJamesText()
    {
        // The preview carries its own copy of the two verses; this compares it with the loaded
        // translation so that the two cannot drift apart.
        auto &text = BibleJsonService::instance();
        runToEnd(text.loadBibleData(QStringLiteral("kjv")));
        const auto verses = runToEnd(text.getChapterVerses(QStringLiteral("mark"), 9, QStringLiteral("kjv")));
        // Guards the indexing below. Index 0 is verse 1 of the chapter and index 1 is verse 2.
        QVERIFY(verses.size() >= 2);
        QCOMPARE(previewVerses()[0].text, verses[0].text);
        QCOMPARE(previewVerses()[1].text, verses[1].text);
    }

    void anEmptyMarkerLeavesTheFlowPlain()
    {
        // With neither number nor pilcrow the marker of verse 2 is empty, so nothing shows where a
        // mark would go. Plate marks are switched on to prove that they stay out in this case.
        PreviewRig rig({{"reading_verse_numbers", false}, {"reading_pilcrows", false}, {"reading_plate_marks", true}});
        BibleChapterDropCap *dropCap = rig.dropCap();
        QVERIFY(dropCap);
        QVERIFY(rig.texts().isEmpty());
        QVERIFY(rig.pane->sample()->findChildren<PlateMarkGlyph *>().isEmpty());
        const auto &verses = previewVerses();
        // The split eats the space at the break.
        QCOMPARE(dropCap->besideText() + " " + dropCap->belowText(), verses[0].text + " " + verses[1].text);
        QCOMPARE(flowMarker(verses[1], PreviewSettings::of(rig.store)), QString());

        // With red letters the whole text, verse 2 included, takes the red.
        runToEnd(rig.store.setRedLetters(true));
        // Red letters alone do not call for rich text either: with no marker there is no point in
        // the flow where the colour would change.
        QVERIFY(rig.texts().isEmpty());
        QVERIFY(rig.dropCap());
    }

    void redLettersStopAtVerseTwosMarker()
    {
        PreviewRig rig({{"reading_red_letters", true}, {"reading_plate_marks", true}});
        QList<PreviewSpan> spans;
        // Either chunk, beside the numeral or below it, can hold the marker, depending on where
        // the lines break. So the one with the verse number is searched for.
        for (PreviewRichText *text : rig.texts())
            if (kindsOf(text->spans()).contains(PreviewSpanKind::verseNumber))
                spans = text->spans();
        QVERIFY2(!spans.isEmpty(), "no chunk holds verse 2's marker");
        const QList<PreviewSpanKind> kinds = kindsOf(spans);
        const qsizetype number = kinds.indexOf(PreviewSpanKind::verseNumber);
        QCOMPARE(spans[number].text, QStringLiteral("2"));
        QCOMPARE(spans[number].colour, AppColors::primary());
        // The mark of verse 1 comes before verse 2's number.
        QCOMPARE(kinds[number - 1], PreviewSpanKind::plateMark);
        // The mark sits directly before the number. At index 1 the chunk opens with that mark and
        // has no text of verse 1 to check; from index 2 on, its first span is the end of verse 1,
        // in red.
        if (number >= 2) {
            QCOMPARE(spans[0].kind, PreviewSpanKind::text);
            QCOMPARE(spans[0].colour, kRed);
        }
        QCOMPARE(spans.last().kind, PreviewSpanKind::text);
        QCOMPARE(spans.last().colour, AppColors::text());
        // The last span may be the start of verse 2, if the chunk breaks off there, or run to its
        // end. Both are accepted, as the break depends on the font.
        QVERIFY(previewVerses()[1].text.endsWith(spans.last().text) || previewVerses()[1].text.startsWith(spans.last().text));
        QCOMPARE(rig.dropCap()->findChild<PreviewRichText *>()->style().color, kRed);
    }

    void aMarkerCutAcrossChunksStaysPlain()
    {
        // The fields not named here keep their defaults, which matters for the picture mark
        // expected further down.
        const PreviewSettings settings{.pilcrows = true, .verseNumbers = true};
        const PreviewColours colours{Qt::black, Qt::blue, Qt::gray};
        const PreviewVerse &second = previewVerses()[1];
        const QString marker = flowMarker(second, settings);
        // A pilcrow, a space, the number and another space. The trailing space belongs to the
        // marker, which is why the text after it starts cleanly with "And after".
        QCOMPARE(marker, QStringLiteral("\u00B6 2 "));
        // These two chunks each hold one half of the marker: the pilcrow at the end of one, the
        // number at the start of the other. Neither contains it whole, so no spans come back.
        QVERIFY(!flowChunkSpans(QStringLiteral("power. \u00B6 "), Qt::black, marker, second, settings, colours));
        QVERIFY(!flowChunkSpans(QStringLiteral("2 And after"), Qt::black, marker, second, settings, colours));
        // The marker is found after "power. " and divides the chunk in two. The picture mark has
        // no character in the input; it is added between the verse 1 text and the pilcrow.
        const auto whole = flowChunkSpans(QStringLiteral("power. \u00B6 2 And after"), Qt::red, marker, second, settings, colours);
        QVERIFY(whole);
        // Picture marks are on by default: verse 1's mark comes before verse 2's pilcrow.
        QCOMPARE(kindsOf(*whole), (QList<PreviewSpanKind>{PreviewSpanKind::text, PreviewSpanKind::plateMark,
                                                          PreviewSpanKind::pilcrow, PreviewSpanKind::verseNumber,
                                                          PreviewSpanKind::text}));
        QCOMPARE(whole->at(0).text, QStringLiteral("power. "));
        QCOMPARE(whole->at(4).text, QStringLiteral("And after"));
    }

    void noWordIsLostBesideTheNumeral_data()
    {
        QTest::addColumn<bool>("pilcrows");
        QTest::addColumn<bool>("justify");
        QTest::newRow("number and mark") << false << false;
        QTest::newRow("pilcrow, number and mark") << true << false;
        QTest::newRow("justified") << true << true;
    }
    void noWordIsLostBesideTheNumeral()
    {
        QFETCH(bool, pilcrows);
        QFETCH(bool, justify);
        PreviewRig rig({{"reading_verse_numbers", true},
                        {"reading_plate_marks", true},
                        {"reading_pilcrows", pilcrows},
                        {"reading_justify_text", justify}});
        BibleChapterDropCap *dropCap = rig.dropCap();
        QVERIFY(dropCap);
        const QString whole = dropCapFlowText(PreviewSettings::of(rig.store));
        // Counts the chunks drawn with marks, so the loop cannot pass merely because there were
        // none to measure.
        int richChunksSeen = 0;
        // Steps of 6 give 174 widths, from 240 to 1278, so the line breaks and the end of the
        // numeral's area fall at many different words.
        for (int width = 240; width <= 1280; width += 6) {
            dropCap->resize(width, dropCap->heightForWidth(width));
            // The split drops one space, so joining the parts with a space must give the whole
            // flow back. A word lost or drawn twice at the break shows up here.
            QCOMPARE(dropCap->besideText() + " " + dropCap->belowText(), whole);
            // A chunk drawn with marks takes the room it needs: no line is cut off.
            for (PreviewRichText *chunk : dropCap->findChildren<PreviewRichText *>()) {
                ++richChunksSeen;
                QVERIFY2(chunk->height() >= chunk->heightForWidth(chunk->width()),
                         qPrintable(QStringLiteral("chunk clipped at width %1").arg(width)));
                // bottom() is the last row inside the chunk, so being less than the height means
                // that it ends within the drop cap.
                QVERIFY(chunk->geometry().bottom() < dropCap->height());
            }
        }
        QVERIFY(richChunksSeen > 0);
    }

    void verseByVerseUnderTheDropCap()
    {
        PreviewRig rig({{"reading_verse_by_verse", true}, {"reading_pilcrows", true}, {"reading_plate_marks", true}});
        BibleChapterDropCap *dropCap = rig.dropCap();
        QVERIFY(dropCap);
        // Joined without a space, unlike in the flow tests. A split would drop one, so this also
        // requires verse 1 to lie wholly on one side of the break at this width.
        QCOMPARE(dropCap->besideText() + dropCap->belowText(), previewVerses()[0].text);
        // Only verse 2's row draws marks, with its own number beside it.
        const QList<PreviewRichText *> texts = rig.texts();
        QCOMPARE(texts.size(), 1);
        // The number is missing from the spans because each verse row has a separate widget for
        // it, checked below. Verse 1 has no such row, as the drop cap draws it.
        QCOMPARE(kindsOf(texts[0]->spans()),
                 (QList<PreviewSpanKind>{PreviewSpanKind::pilcrow, PreviewSpanKind::text, PreviewSpanKind::plateMark}));
        QCOMPARE(textOf(texts[0]->spans()), previewVerses()[1].text);
        QWidget *row = rig.pane->sample()->findChild<QWidget *>(QStringLiteral("PreviewVerseRow:2"));
        QVERIFY(row);
        QVERIFY(row->findChild<QWidget *>(QStringLiteral("PreviewVerseNumber")));
        QVERIFY(!rig.pane->sample()->findChild<QWidget *>(QStringLiteral("PreviewVerseRow:1")));
    }

    void plainLayoutsMarkBothVerses()
    {
        // Without the drop cap a chapter heading takes its place, and both verses run on in a
        // single text.
        PreviewRig rig({{"reading_chapter_drop_cap", false}, {"reading_plate_marks", true}});
        QVERIFY(!rig.dropCap());
        QVERIFY(rig.pane->sample()->findChild<QWidget *>(QStringLiteral("PreviewChapterHeading")));
        QList<PreviewRichText *> texts = rig.texts();
        QCOMPARE(texts.size(), 1);
        // The text span between the first mark and the second number is what keeps the verses
        // apart.
        QCOMPARE(kindsOf(texts[0]->spans()),
                 (QList<PreviewSpanKind>{PreviewSpanKind::verseNumber, PreviewSpanKind::text, PreviewSpanKind::plateMark,
                                         PreviewSpanKind::text, PreviewSpanKind::verseNumber, PreviewSpanKind::text,
                                         PreviewSpanKind::plateMark}));
        runToEnd(rig.store.setVerseByVerse(true));
        texts = rig.texts();
        // One text for each verse now, each closing with its own mark.
        QCOMPARE(texts.size(), 2);
        for (PreviewRichText *text : texts)
            QCOMPARE(text->spans().last().kind, PreviewSpanKind::plateMark);
    }

    void theRailKeepsItsRoomUntilTheChronologyLoads()
    {
        PreviewRig rig({{"reading_passage_headings", true}});
        QVERIFY(rig.pane->rail()->isHidden());
        runToEnd(rig.store.setChronologyRail(true));
        QVERIFY(rig.pane->rail()->isVisibleTo(rig.pane.get()));
        // The same height is checked again after the chronology has loaded: the rail reserves its
        // room beforehand, so the preview does not jump when the strip appears.
        QCOMPARE(rig.pane->rail()->height(), 51);
        QCOMPARE(rig.pane->box()->height(), SettingsPreviewPane::kBoxHeight);
        // Once loaded: the real strip at Mark 9:1's passage, and its heading over the verses.
        QTRY_VERIFY(rig.pane->railView());
        // Asked for only after the rail has its view, which shows that the index is loaded.
        // value() throws if no passage covers the verse.
        const Pericope mark9 = ChronologyIndex::instance().forVerse(QStringLiteral("mark"), 9, 1).value();
        QCOMPARE(rig.pane->rail()->height(), 51);
        QCOMPARE(rig.pane->railView()->pericope()->title, mark9.title);
        QCOMPARE(rig.pane->railView()->dateText(), mark9.dateLabel());
        QVERIFY(rig.pane->railView()->cursorX());
        QVERIFY(!rig.pane->railView()->showsMeanwhile());
        // The heading is waited for separately from the strip, as it belongs to the sample and not
        // to the rail.
        QTRY_VERIFY(rig.pane->sample()->findChild<PericopeHeading *>());
        QCOMPARE(rig.pane->sample()->findChild<PericopeHeading *>()->pericope().title, mark9.title);
        runToEnd(rig.store.setPassageHeadings(false));
        QVERIFY(!rig.pane->sample()->findChild<PericopeHeading *>());
    }

    void glyphBoxFollowsTheSize_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("box");
        QTest::newRow("small") << 10.0 << 13.0;
        // 18.4 is 0.92 of 20. The same ratio would give 9.2 for 10 and 36.8 for 40, so the box is
        // larger than that at the small size and smaller at the large one.
        QTest::newRow("middle") << 20.0 << 18.4;
        QTest::newRow("large") << 40.0 << 24.0;
    }
    void glyphBoxFollowsTheSize()
    {
        QFETCH(double, size);
        QFETCH(double, box);
        QCOMPARE(PlateMarkGlyph::boxFor(size), box);
        const QSizeF outer = PlateMarkGlyph::outerSizeFor(size);
        // The outer size adds room around the box. At size 20 the box of 18.4 gives 23.92 by
        // 18.768. QCOMPARE allows for rounding in doubles, so the sums need not match to the last
        // bit.
        QCOMPARE(outer.width(), box * (0.82 + 0.48));
        QCOMPARE(outer.height(), box * (0.82 + 0.2));
    }
};

LECTORIO_TEST(SettingsPreviewTest)
#include "settings_preview_test.moc"
