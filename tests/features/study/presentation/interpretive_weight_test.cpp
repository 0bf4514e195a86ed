/*
 * Checks the interpretive analysis from its plain functions up to the widgets: shares, text
 * splitting, highlight runs and radar geometry first, then the sources, the study's tab, the panel
 * and the animations. sampleWeight() feeds most of it; its Reformation shares differ from its own
 * shares, so a test can tell which set was used. The widget tests build InterpretiveBackend before
 * the rig, open a tab or panel in the rig's window, and get a result from a streamed generation, a
 * seeded memory cache or a saved note. Cache, activity store and motion preference belong to the
 * process, so tests clear, restore or compare with an earlier state.
 */
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "services/study/bible_study_store.h"
#include "features/study_detail/application/interpretive_weight_parts.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_previews.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_sources.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_views.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_panel.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_section.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/icons/kit_icon.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "utils/frame_ticker.h"
#include "interpretive_rig.h"
#include "models/commentary/commentary.h"
#include "platform/motion_preference.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/manual_animation_clock.h"
#include "support/queued_work.h"
#include "support/requests_answered.h"
#include "services/analysis/analysis_activity_store.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/state_error.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

SenseWeight sense(const char *key, const char *label, int percent, const char *note = "")
{
    return {QString::fromLatin1(key), QString::fromLatin1(label), percent, QString::fromLatin1(note)};
}

// Three senses, Reformation shares without "literal", two highlights and evidence.
InterpretiveWeight sampleWeight()
{
    InterpretiveWeight weight;
    weight.primaryReading = QStringLiteral("God so loved the world");
    weight.senses = {sense("literal", "Literal", 60, "The plain sense."), sense("typological", "Typological", 30),
                     sense("metaphorical", "Metaphorical", 10)};
    // The Reformation entry gives typological 45 instead of the sense's own 30, gives metaphorical
    // 0 and leaves literal out, so the shares shown become 0, 45 and 0. The eastern entry has a
    // literal share that must not slip in.
    weight.traditions = {{QStringLiteral("reformation"), {{QStringLiteral("typological"), 45}, {QStringLiteral("metaphorical"), 0}}},
                         {QStringLiteral("eastern"), {{QStringLiteral("literal"), 40}}}};
    weight.highlights = {{QStringLiteral("loved"), QStringLiteral("typological")},
                         {QStringLiteral("the world"), QStringLiteral("metaphorical")}};
    // The rows cover the cases of the evidence view: a genre with its explanation in parentheses,
    // four cross-references, which is enough for bullets, and two rows without a value.
    weight.evidence = {{QStringLiteral("Genre"), QStringLiteral("Narrative (a historical account).")},
                       {QStringLiteral("Grammar"), {}},
                       {QStringLiteral("Context"), QStringLiteral("Jesus speaks with Nicodemus.")},
                       {QStringLiteral("Cross-references"), QStringLiteral("Romans 5:8; 1 John 4:9; John 1:14; Genesis 22:2.")},
                       {QStringLiteral("OT / NT usage"), {}}};
    weight.explanation = QStringLiteral("Mostly the plain sense.");
    return weight;
}

const QString kJohn316 = QStringLiteral(
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, "
    "but have everlasting life.");

CrossReference crossRef(const char *book, int chapter, int first, int last, int votes)
{
    // The source verse is fixed because the tests look at targets and votes. A single verse has
    // the same first and last verse.
    return {.sourceVerse = 1, .targetBook = QString::fromLatin1(book), .targetChapter = chapter, .targetVerseStart = first,
            .targetVerseEnd = last, .votes = votes};
}

// The index is taken by value, so it lives in the coroutine's frame and no caller has to keep it.
QCoro::Task<QList<CommentaryCompactIndex>> interpretiveConcise(CommentaryCompactIndex index) { co_return {index}; }

QCoro::Task<bool> interpretiveFailingAppend(QPointer<BibleStudyStore>, QList<NoteBlock>, QString, QString)
{
    // The co_return below is never reached, but it makes this function a coroutine. The error
    // therefore arrives where the task is awaited, as that of a real append would, and not at the
    // call.
    throw StateError(QStringLiteral("disk full"));
    co_return false;
}

// The highlight runs of a text as (tinted text, faint) pairs.
QList<QPair<QString, bool>> tintedRuns(const QString &text, const InterpretiveWeight &weight)
{
    QList<QPair<QString, bool>> tinted;
    // A run with a background is a highlight; a run without one is the plain text in between and
    // is skipped. Regular weight marks the faint kind, used for a sense whose share is 0.
    for (const AnalysisTextRun &run : interpretiveHighlightRuns(text, weight, interpretiveSensePercents(weight)))
        if (run.background)
            tinted.append({run.text, run.regularWeight});
    return tinted;
}

InterpretiveWeightTab &openTab(StudyDetailRig &rig, const QString &passageId, InterpretiveAppendBlocks append = {})
{
    // The window's layout takes ownership of the tab. A test that opens a second tab deletes the
    // first, so that just one fills the window. With no append given, the tab saves into the
    // study's own store.
    auto *tab = new InterpretiveWeightTab(passageId, rig.services, std::move(append));
    rig.studies.window.layout()->addWidget(tab);
    rig.studies.window.show();
    // QVERIFY returns without a value, which a function that returns a reference cannot do, so a
    // failure here ends the program.
    if (!QTest::qWaitForWindowExposed(&rig.studies.window))
        qFatal("the interpretive tab was not shown");
    return *tab;
}

} // namespace

class InterpretiveWeightTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function, failed ones included, so that a seeded result cannot answer
    // the next test's lookup.
    void cleanup() { InterpretiveWeightService::clearMemoryCache(); }

    void sharesRowsAndSplits()
    {
        // The rows follow the order of the weight's senses, and each share is looked up in the
        // Reformation's entry. Literal has none there and counts as 0, not as its own 60.
        const QList<SensePercent> percents = interpretiveSensePercents(sampleWeight());
        QCOMPARE(percents.size(), 3);
        QCOMPARE(percents.at(0).sense, QStringLiteral("literal"));
        QCOMPARE(percents.at(0).percent, 0);
        QCOMPARE(percents.at(1).percent, 45);
        InterpretiveWeight own = sampleWeight();
        // Without any traditions the senses' own shares are used, so literal is back at 60.
        own.traditions.clear();
        QCOMPARE(interpretiveSensePercents(own).at(0).percent, 60);

        // Before there is an analysis the legend still has its four standard rows, all at 0.
        const QList<SenseRow> rows = interpretiveRows(std::nullopt);
        QStringList labels;
        for (const SenseRow &row : rows) {
            labels.append(row.label);
            QCOMPARE(row.percent, 0);
        }
        QCOMPARE(labels, (QStringList{"Literal / Historical", "Metaphorical", "Typological", "Allegorical"}));
        // The radar has little room, so an axis takes just the part before the slash.
        QCOMPARE(sensesRadarAxisLabel(rows.at(0).label), QStringLiteral("Literal"));

        // The text is split at the opening parenthesis. The label loses its trailing blanks; the
        // rest loses the closing parenthesis and full stop and starts with a capital. Text without
        // parentheses is all label, and a single letter before the parenthesis is too little for a
        // label, so that text stays whole.
        const struct {
            const char *text;
            const char *label;
            const char *rest;
        } genres[] = {{"Narrative (a historical account).", "Narrative", "A historical account"},
                      {"Prose", "Prose", ""},
                      {"N(too short).", "N(too short).", ""},
                      {"Gospel discourse   (words of Jesus)", "Gospel discourse", "Words of Jesus"}};
        for (const auto &genre : genres) {
            const EvidenceGenreSplit split = splitEvidenceGenre(QString::fromUtf8(genre.text));
            QCOMPARE(split.label, QString::fromUtf8(genre.label));
            QCOMPARE(split.rest, QString::fromUtf8(genre.rest));
        }
        // Split at semicolons, each part is trimmed and loses its final full stop. The blank part
        // between the two semicolons is dropped, which leaves two.
        QCOMPARE(evidenceCrossReferenceParts(QStringLiteral(" Romans 5:8.; ;1 John 4:9 ")),
                 (QStringList{"Romans 5:8", "1 John 4:9"}));
        // Up to three references stay one paragraph; the fourth, below, turns them into one bullet
        // each. The widgets come back without a parent, so the test deletes them.
        const QList<QWidget *> paragraph =
            interpretiveEvidenceDetail(QStringLiteral("Cross-references"), QStringLiteral("A 1:1; B 2:2; C 3:3"), {});
        QCOMPARE(paragraph.size(), 1);
        qDeleteAll(paragraph);
        const QList<QWidget *> bullets =
            interpretiveEvidenceDetail(QStringLiteral("Cross-references"), QStringLiteral("A 1:1; B 2:2; C 3:3; D 4:4."), {});
        QCOMPARE(bullets.size(), 4);
        qDeleteAll(bullets);
        // A genre with an explanation gives two widgets: the first holds the badge with the label,
        // the second is for the rest.
        const QList<QWidget *> genre = interpretiveEvidenceDetail(QStringLiteral("Genre"), QStringLiteral("Narrative (a historical account)."), {});
        QCOMPARE(genre.size(), 2);
        QCOMPARE(genre.at(0)->findChild<InterpretiveGenreBadge *>()->label(), QStringLiteral("Narrative"));
        qDeleteAll(genre);

        // Hyphens become blanks and each word gets a capital, small words included: "Of", not
        // "of".
        QCOMPARE(interpretiveBookName(QStringLiteral("song-of-solomon")), QStringLiteral("Song Of Solomon"));
        QCOMPARE(interpretiveBookName(QStringLiteral("1-samuel")), QStringLiteral("1 Samuel"));
        // The book id is the part before the first underscore, so its own hyphens survive. An id
        // without an underscore is taken whole.
        QCOMPARE(interpretiveBookIdOf(QStringLiteral("romans_8_28-30")), QStringLiteral("romans"));
        QCOMPARE(interpretiveBookIdOf(QStringLiteral("romans")), QStringLiteral("romans"));
        QCOMPARE(interpretiveSenseTint(QStringLiteral("typological")).rgba(), 0xFFF59E0Bu);
        QCOMPARE(interpretiveSenseTint(QStringLiteral("metaphorical")), AppColors::primary());
        // The error's own message is kept and the retry hint added. A message of blanks counts as
        // none and gives way to the general text.
        QCOMPARE(interpretiveGenerateErrorText(StateError(QStringLiteral("Sign in to use AI analysis."))),
                 QStringLiteral("Sign in to use AI analysis. Tap to retry."));
        QCOMPARE(interpretiveGenerateErrorText(StateError(QStringLiteral("  "))),
                 QStringLiteral("Couldn't generate the analysis \u2014 tap to retry."));
        // The line appears when the reader's translation is not the analysed one. Case does not
        // count: "bsb" and "BSB" are the same translation.
        QCOMPARE(interpretiveAnalyzedOnLine(QStringLiteral("bsb"), QStringLiteral("nasb")), std::optional<QString>("Analyzed on BSB"));
        QCOMPARE(interpretiveAnalyzedOnLine(QStringLiteral("bsb"), QStringLiteral("BSB")), std::nullopt);
    }

    void storedAnalysisMatchesReferenceAndTranslationIgnoringCase()
    {
        const AnalysisPassageInput input{.ref = QStringLiteral("John 3:16"), .text = kJohn316};
        // Goes the whole way of a save: the analysis becomes note blocks, the blocks are encoded
        // as the note's content, and the lookup reads that content back. "KJV" is written here and
        // "kjv" asked for.
        const NoteDocument note{interpretiveAnalysisBlocks(input, sampleWeight(), QStringLiteral("KJV"))};
        const std::optional<QString> content = note.encode();
        QVERIFY(storedInterpretiveFor(content, QStringLiteral("John 3:16"), QStringLiteral("kjv")));
        QCOMPARE(storedInterpretiveFor(content, QStringLiteral("John 3:16"), QStringLiteral("kjv"))->senses.size(), 3);
        QVERIFY(!storedInterpretiveFor(content, QStringLiteral("John 3:16"), QStringLiteral("bsb")));
        QVERIFY(!storedInterpretiveFor(content, QStringLiteral("John 3:17"), QStringLiteral("kjv")));
        // A passage without a note has no content, which is simply no stored analysis.
        QVERIFY(!storedInterpretiveFor(std::nullopt, QStringLiteral("John 3:16"), QStringLiteral("kjv")));
        // Saved from a sheet that names the range with an en dash, read by the study that writes a hyphen.
        const NoteDocument range{interpretiveAnalysisBlocks(
            {.ref = QStringLiteral("Romans 10:9\u201310"), .text = kJohn316}, sampleWeight(), QStringLiteral("kjv"))};
        QVERIFY(storedInterpretiveFor(range.encode(), QStringLiteral("Romans 10:9-10"), QStringLiteral("kjv")));
        // A stored range answers for the whole range, not for the verse it starts with.
        QVERIFY(!storedInterpretiveFor(range.encode(), QStringLiteral("Romans 10:9"), QStringLiteral("kjv")));
    }

    void highlightsTintOnceOnThePassagesOwnCharacters()
    {
        InterpretiveWeight weight = sampleWeight();
        const QString text = QStringLiteral("Loved ones: God so loved, loved the World.");
        // The text opens with "Loved", yet the exact "loved" further on is the one to tint. The
        // repeated entry must not move on to the next "loved", blanks around a phrase are ignored,
        // and a phrase that is not in the text adds no run.
        weight.highlights = {{QStringLiteral("loved"), QStringLiteral("typological")},
                             {QStringLiteral("loved"), QStringLiteral("typological")},
                             {QStringLiteral(" the world "), QStringLiteral("metaphorical")},
                             {QStringLiteral("absent"), QStringLiteral("literal")}};
        // The first "loved" as written, once; "the World" found ignoring case; metaphorical is at 0 %: faint.
        QCOMPARE(tintedRuns(text, weight),
                 (QList<QPair<QString, bool>>{{QStringLiteral("loved"), false}, {QStringLiteral("the World"), true}}));
        const QList<AnalysisTextRun> runs = interpretiveHighlightRuns(text, weight, interpretiveSensePercents(weight));
        QString joined;
        for (const AnalysisTextRun &run : runs)
            joined += run.text;
        // The runs, tinted or not, must add up to the passage character for character: a highlight
        // shows the passage's own "the World", not the "the world" of the analysis.
        QCOMPARE(joined, text);
        // A sense missing from the shares is faint too.
        weight.highlights = {{QStringLiteral("God"), QStringLiteral("literal")}};
        QCOMPARE(tintedRuns(text, weight), (QList<QPair<QString, bool>>{{QStringLiteral("God"), true}}));
    }

    void radarDrawsTheFirstFourAxesAndNothingOnASmallCanvas()
    {
        // Each picture starts from a clear canvas, so two pictures are equal exactly when the
        // radar painted the same pixels.
        const auto paint = [](QSize size, const QList<SenseRow> &rows) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            paintSensesRadar(painter, size, rows, true);
            return image;
        };
        const QList<SenseRow> four{{"A", 10, {}}, {"B", 20, {}}, {"C", 30, {}}, {"D", 40, {}}};
        QList<SenseRow> five = four;
        // The fifth share is larger than the other four, so it would also show if it merely took
        // part in scaling the shape.
        five.append({"E", 90, {}});
        QCOMPARE(paint({300, 280}, five), paint({300, 280}, four));
        QVERIFY(paint({300, 280}, four) != paint({300, 280}, four.mid(0, 3)));
        // 88 is the last height at which nothing is painted; one pixel more and the radar appears.
        QImage blank({200, 88}, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        QCOMPARE(paint({200, 88}, four), blank);
        QVERIFY(paint({200, 89}, four) != blank);

        InterpretiveSensesRadar radar(four, true);
        radar.resize(300, 280);
        // Rows count as the same when their shares agree, even if a label differs: "Other" at 10
        // matches "A" at 10. A different number of rows is never the same.
        QVERIFY(InterpretiveSensesRadar::sameRows(four, {{"Other", 10, {}}, {"B", 20, {}}, {"C", 30, {}}, {"D", 40, {}}}));
        QVERIFY(!InterpretiveSensesRadar::sameRows(four, four.mid(0, 3)));
    }

    void aRadarLabelStaysInsideItsCanvas()
    {
        // Axes up, right, down, left; "Metaphorical" on the right of a 300-wide card passes the edge.
        const struct {
            // The point the label hangs on. An upward label sits centred above it, a downward one
            // centred below it, and the side ones beside it, centred on its height.
            QPointF anchor;
            int axis;
            QSizeF text;
            QSizeF canvas;
            QPointF topLeft;
        } cases[] = {
            {{354, 140}, 1, {80, 30}, {500, 280}, {354, 125}}, // fits: beside its anchor
            {{254, 140}, 1, {80, 30}, {300, 280}, {220, 125}}, // right edge: moved in
            {{46, 140}, 3, {80, 30}, {300, 280}, {0, 125}},    // left edge: moved in
            {{150, 36}, 0, {80, 30}, {300, 280}, {110, 6}},    // fits above
            {{150, 20}, 0, {80, 30}, {300, 280}, {110, 0}},    // top edge: moved down
            {{150, 260}, 2, {80, 30}, {300, 280}, {110, 250}}, // bottom edge: moved up
            {{30, 140}, 1, {80, 30}, {60, 280}, {0, 125}},     // wider than the canvas: from its left
        };
        // In the second case the text would run from 254 to 334 on a canvas 300 wide, so its left
        // edge moves to 300 - 80 = 220; its top is 140 - 15 = 125. In the third, 46 - 80 = -34
        // becomes 0. In the last, 60 - 80 is negative too, and the left edge wins over the right
        // one.
        for (const auto &c : cases)
            QCOMPARE(sensesRadarLabelTopLeft(c.anchor, c.axis, c.text, c.canvas), c.topLeft);
    }

    void sourceGroupsListEightCrossReferencesAndCountTheRest()
    {
        InterpretiveSourceLists lists;
        // Exactly as many references as a group lists, so nothing is left to count yet. The votes
        // fall from 8 to 1, and the best one comes first.
        for (int i = 0; i < 8; ++i)
            lists.crossReferences.append(crossRef("1-john", 4, 9 + i, 9 + i, 8 - i));
        QList<InterpretiveSourceGroup> groups = interpretiveSourceGroups(lists);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.at(0).rows.size(), 8);
        QCOMPARE(groups.at(0).more, 0);
        QCOMPARE(groups.at(0).rows.at(0).title, QStringLiteral("1 John 4:9"));
        QCOMPARE(groups.at(0).rows.at(0).subtitle, QStringLiteral("8 votes"));
        // The ninth reference is counted in "more" instead of getting a row.
        lists.crossReferences.append(crossRef("romans", 5, 8, 10, 0));
        groups = interpretiveSourceGroups(lists);
        QCOMPARE(groups.at(0).rows.size(), 8);
        QCOMPARE(groups.at(0).more, 1);
        QCOMPARE(InterpretiveSourceGroupCard(groups.at(0)).moreLine(), QStringLiteral("+1 more"));
        // Built directly, because this reference is past the eight that have rows. It covers a
        // verse range, a count of 0 votes, which gives no subtitle, and a row without detail,
        // which cannot unfold.
        const InterpretiveSourceRow ranged = interpretiveCrossRefRow(lists.crossReferences.last());
        QCOMPARE(ranged.title, QStringLiteral("Romans 5:8-10"));
        QVERIFY(ranged.subtitle.isEmpty());
        QVERIFY(!ranged.expandable());

        ConfessionSection cited;
        cited.title = QStringLiteral(" Of God ");
        cited.text = QStringLiteral(" There is but one only. ");
        ConfessionSection untitled;
        untitled.text = QStringLiteral("Loved in Christ.");
        ConfessionDocument creed;
        creed.meta.title = QStringLiteral("A Confession");
        // Three sections: one with title and text, one with text alone, one empty. The empty one
        // still counts in "3 section(s)" but adds nothing to the detail, not even a blank line.
        // Titles and texts are trimmed, and a blank line parts the sections.
        lists.confessions = {{creed, {cited, untitled, ConfessionSection{}}}};
        lists.commentaries = {CommentaryEntry{.author = QStringLiteral("Matthew Henry"), .text = QStringLiteral("A remark.")}};
        groups = interpretiveSourceGroups(lists);
        QStringList titles;
        for (const InterpretiveSourceGroup &group : groups)
            titles.append(group.title);
        // The groups keep this order however the lists were filled; here the confessions were set
        // before the commentaries.
        QCOMPARE(titles, (QStringList{"Scripture", "Fathers & commentators", "Creeds"}));
        QCOMPARE(groups.at(1).rows.at(0).subtitle, QString());
        QCOMPARE(groups.at(2).rows.at(0).subtitle, QStringLiteral("3 section(s)"));
        QCOMPARE(*groups.at(2).rows.at(0).detail, QStringLiteral("Of God\nThere is but one only.\n\nLoved in Christ."));

        InterpretiveSourceRowTile tile(groups.at(1).rows.at(0));
        QVERIFY(tile.chevron());
        tile.toggle();
        QVERIFY(tile.isExpanded());
        // Without detail there is no chevron, and toggling does nothing.
        InterpretiveSourceRowTile plain(groups.at(0).rows.at(0));
        QVERIFY(!plain.chevron());
        plain.toggle();
        QVERIFY(!plain.isExpanded());
    }

    void sourcesOfAVerseWithTheInstalledCommentary()
    {
        InterpretiveBackend backend;
        Json rows = Json::array();
        // Nine references from the verse looked up below, one more than a group shows, with votes
        // from 20 down to 12.
        for (int i = 0; i < 9; ++i)
            rows.push_back(Json{{"source_book", "john"}, {"source_chapter", 3}, {"source_verse", 1},
                                {"target_book", "romans"}, {"target_chapter", 5}, {"target_verse_start", i + 1},
                                {"target_verse_end", i + 1}, {"votes", 20 - i}});
        backend.server.seedRows(QStringLiteral("cross_references"), rows);
        StudyDetailRig rig({1280, 800});
        // The commentary is a real file whose path comes from the environment. Where the variable
        // is not set the file does not open and the test fails here.
        QFile file(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(json::parseObject(file.readAll()));
        rig.studies.store().setCommentaryLoader([index] { return interpretiveConcise(index); });
        // The loader just installed is run to its end, so that the remarks are in the store before
        // the widget looks for them.
        runWithin(rig.studies.store().hydrateCommentaries(), 10s);
        const QList<CommentaryEntry> remarks = rig.studies.store().getCommentariesForVerse(QStringLiteral("John"), 3, 1);
        // Without a remark there would be no second group to check, so this tells missing data
        // apart from a faulty widget.
        QVERIFY(!remarks.isEmpty());

        auto *sources = new InterpretiveSources(&rig.studies.store(), QStringLiteral("John"), QStringLiteral("john"), 3, 1, true);
        rig.studies.window.layout()->addWidget(sources);
        // The lookups are still open when the constructor returns; the groups can be read once
        // loading has ended.
        QVERIFY(sources->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!sources->isLoading(), 20000);
        QList<InterpretiveSourceGroupCard *> groups = sources->groups();
        QStringList titles;
        for (InterpretiveSourceGroupCard *group : groups)
            titles.append(group->title());
        // At least two, because the library may add creeds for this verse as a third group.
        QVERIFY2(groups.size() >= 2, qPrintable(titles.join(", ")));
        QCOMPARE(groups.at(0)->title(), QStringLiteral("Scripture"));
        QCOMPARE(groups.at(0)->tiles().size(), 8);
        QCOMPARE(groups.at(0)->moreLine(), QStringLiteral("+1 more"));
        QCOMPARE(groups.at(1)->title(), QStringLiteral("Fathers & commentators"));
        // The start of the remark is enough to show that the row belongs to it, whatever was done
        // to the rest of the text.
        QVERIFY(groups.at(1)->tiles().at(0)->row().detail->contains(remarks.first().text.left(40)));
        // The wide layout: first and third groups on the left.
        QCOMPARE(sources->columns().size(), 2);
        QCOMPARE(sources->columns().at(0).at(0), groups.at(0));
        delete sources;

        // A verse nothing cites: the lookups end, and the text says so.
        auto *none = new InterpretiveSources(&rig.studies.store(), QStringLiteral("Obadiah"), QStringLiteral("obadiah"), 1, 21, false);
        rig.studies.window.layout()->addWidget(none);
        QTRY_VERIFY_WITH_TIMEOUT(!none->isLoading(), 20000);
        // What the installed library holds decides whether this verse has sources, so the text is
        // checked just when there are no groups.
        if (none->groups().isEmpty())
            QCOMPARE(none->emptyText(), QStringLiteral("No sources found for this passage in your installed library."));
        delete none;
    }

    void streamedStatesOfTheTab()
    {
        InterpretiveBackend backend;
        // Generating needs a session; the next test shows what happens without one.
        backend.signIn();
        StudyDetailRig rig({420, 900});
        InterpretiveWeightTab &tab = openTab(rig, kFirstJohn);
        QVERIFY(!tab.isWide());
        InterpretiveWeightSection *section = tab.section();
        QVERIFY(section);
        QVERIFY(!section->result());
        auto *footer = section->findChild<InterpretiveWeightFooter *>();
        QVERIFY(footer);
        QCOMPARE(footer->buttonLabel(), QStringLiteral("Generate analysis"));
        QCOMPARE(footer->message(),
                 QStringLiteral("Generate an AI weighting of how this passage reads across the senses of Scripture, by tradition."));
        // Nothing generates by itself in the tab: no request was started.
        drainQueuedWork();
        // Waits for the queued work and for all open requests, because a generation started by
        // mistake might otherwise reach the backend after the count was read.
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);
        QCOMPARE(backend.aiCalls, 0);

        int streamedStacks = 0;
        // Connected before the tap, so that no part of the stream is missed. A change counts when
        // the section is generating, shows its analyzing row and already has a stack that is
        // streaming. The section is also the receiver, which ends the connection with it.
        connect(section, &InterpretiveWeightSection::shownChanged, section, [&] {
            InterpretiveHighlightStack *stack = section->stack();
            if (section->isGenerating() && section->showsAnalyzingRow() && stack && stack->isStreaming())
                ++streamedStacks;
        });
        // The tap starts the run at once: the checks that follow read the state without waiting.
        tap(footer->button());
        // "Analyzing this passage…" alone.
        QVERIFY(section->isGenerating() && section->showsAnalyzingRow());
        QVERIFY(!section->stack() && !section->findChild<InterpretiveWeightFooter *>());
        QTRY_VERIFY_WITH_TIMEOUT(section->result() && !section->isGenerating(), 20000);
        // More than one partial state was seen, so the result grew on screen and did not arrive in
        // one piece.
        QVERIFY(streamedStacks > 1);
        QVERIFY(!section->showsAnalyzingRow());
        QVERIFY(section->findChild<QWidget *>(QStringLiteral("InterpretiveWordMapCard")));
        QCOMPARE(section->findChild<KitText *>(QStringLiteral("InterpretiveSummary"))->text(), section->result()->explanation);
        QVERIFY(section->findChild<InterpretiveHighlightCard *>());
        QVERIFY(section->mapSpec());
        QTRY_VERIFY(tab.isReady());
        // The one tap made one request, although the section changed many times while the answer
        // came in.
        QCOMPARE(backend.aiCalls, 1);
        // The run is listed with the analyses the user ran.
        QTRY_VERIFY(!AnalysisActivityStore::instance().recent().isEmpty());
        const AnalysisActivityEntry ran = AnalysisActivityStore::instance().recent().first();
        QCOMPARE(ran.kind, QStringLiteral("interpretive"));
        QCOMPARE(ran.refs.first().c, 3);
        QCOMPARE(ran.refs.first().v, 16);
        // The entry ends up with the shares of the result, which an entry made before the answer
        // could not have.
        QVERIFY(!ran.shares.isEmpty());
    }

    void signedOutAsksToSignInAndACachedAnalysisShowsAtOnce()
    {
        InterpretiveBackend backend;
        StudyDetailRig rig({1280, 800});
        InterpretiveWeightTab &tab = openTab(rig, kFirstJohn);
        QVERIFY(tab.isWide());
        InterpretiveWeightSection *section = tab.section();
        QVERIFY(section->findChild<InterpretiveSensesRadarCard *>());
        // The comparison of traditions needs a result, while the radar card is there from the
        // start.
        QVERIFY(!section->findChild<InterpretiveTraditionCard *>());
        section->generate();
        QTRY_VERIFY_WITH_TIMEOUT(section->error().has_value(), 20000);
        QCOMPARE(*section->error(), QStringLiteral("Sign in to use AI analysis. Tap to retry."));
        auto *footer = section->findChild<InterpretiveWeightFooter *>();
        QCOMPARE(footer->buttonLabel(), QStringLiteral("Retry"));
        QCOMPARE(footer->message(), *section->error());
        // Deleted before the seeding, so that the next tab starts fresh and has to find the result
        // by itself.
        delete &tab;

        InterpretiveWeightService::seed(QStringLiteral("1 John 3:16"), sampleWeight(), QStringLiteral("kjv"));
        // The store outlives the tests, so the list may hold earlier runs; what matters is that it
        // does not grow.
        const QList<AnalysisActivityEntry> ranBefore = AnalysisActivityStore::instance().recent();
        InterpretiveWeightTab &cached = openTab(rig, kFirstJohn);
        QVERIFY(cached.section()->result());
        // The comparison starts after the first frame.
        QVERIFY(!cached.isReady());
        QTRY_VERIFY(cached.isWide());
        QVERIFY(cached.section()->findChild<InterpretiveTraditionCard *>());
        QVERIFY(cached.section()->findChild<QWidget *>(QStringLiteral("InterpretiveEvidencePanel")));
        QTRY_VERIFY(cached.isReady());
        // Still none after both tabs: the signed-out attempt ended before it reached the function,
        // and the second tab read the cache.
        QCOMPARE(backend.aiCalls, 0);
        // A result read back is no new run.
        drainQueuedWork();
        QCOMPARE(AnalysisActivityStore::instance().recent().size(), ranBefore.size());
    }

    void savingIntoTheStudy()
    {
        InterpretiveBackend backend;
        StudyDetailRig rig({420, 900});
        InterpretiveWeightTab &tab = openTab(rig, kFirstJohn);
        // There is no result anywhere yet, so the save is refused with a hint and both flags stay
        // down.
        tab.save();
        QTRY_COMPARE(interpretiveSnackText(&tab), QStringLiteral("Generate the analysis first, then save it here."));
        QVERIFY(!tab.isSaving() && !tab.isSaved());

        // Seeded while the tab is already open: the save looks the result up anew and does not
        // depend on what the tab found when it was built.
        InterpretiveWeightService::seed(QStringLiteral("1 John 3:16"), sampleWeight(), QStringLiteral("kjv"));
        tab.save();
        // The second call comes while the first is still running and must not add another block,
        // hence the single stored analysis below.
        tab.save();
        QTRY_VERIFY(tab.isSaved());
        QCOMPARE(interpretiveSnackText(&tab), QStringLiteral("Saved to this study"));
        QVERIFY(tab.header()->saveButton()->isSaved());
        QCOMPARE(tab.header()->saveButton()->label(), QStringLiteral("Saved"));
        const std::optional<StudyNote> note = rig.studies.store().getNoteForPassage(kFirstJohn);
        QVERIFY(note);
        QCOMPARE(StoredAnalysis::inNote(note->content).size(), 1);
        // What is saved is what the tab shows: each sense as the Reformation reads it.
        QStringList savedLines;
        // A sense's line holds its label and share with a dot between them, and its note may
        // follow on further lines, so only the first line is compared. Embedded blocks are no text
        // and are passed over.
        for (const NoteBlock &block : NoteDocument::decode(note->content).blocks)
            if (!block.isEmbed && block.text.contains(QStringLiteral(" \u00B7 ")))
                savedLines << block.text.section(QLatin1Char('\n'), 0, 0);
        QStringList shownLines;
        // The legend and highlight card draw these shares.
        const InterpretiveWeight shown = sampleWeight();
        // Builds the expected lines in the order of the shares and finds each label by its key:
        // "Typological · 45%", not the sense's own 30.
        for (const SensePercent &percent : interpretiveSensePercents(shown))
            for (const SenseWeight &sense : shown.senses)
                if (sense.key == percent.sense)
                    shownLines << sense.label + QStringLiteral(" \u00B7 ") + QString::number(percent.percent) + QLatin1Char('%');
        QCOMPARE(savedLines, shownLines);
        QCOMPARE(savedLines.at(1), QStringLiteral("Typological \u00B7 45%"));
        // The activity entry is written on its own path and may come later than the note. Its
        // second share must be the Reformation's 45 as well.
        QTRY_VERIFY(std::ranges::any_of(AnalysisActivityStore::instance().saved(), [](const AnalysisActivityEntry &entry) {
            return entry.kind == QStringLiteral("interpretive") && entry.shares.size() > 1 && entry.shares.at(1).p == 45;
        }));
        delete &tab;

        // Saved in the note: a fresh tab shows it without the caches, opens as Saved, and saves nothing again.
        InterpretiveWeightService::clearMemoryCache();
        InterpretiveWeightTab &again = openTab(rig, kFirstJohn);
        QVERIFY(again.section()->result());
        QVERIFY(again.isSaved());
        QCOMPARE(again.header()->saveButton()->label(), QStringLiteral("Saved"));
        again.save();
        QVERIFY(!again.isSaving());
        QCOMPARE(StoredAnalysis::inNote(rig.studies.store().getNoteForPassage(kFirstJohn)->content).size(), 1);
        delete &again;

        // This tab gets an append that throws, for a passage the test has not saved before.
        InterpretiveWeightTab &failing = openTab(rig, kGenesis1, &interpretiveFailingAppend);
        InterpretiveWeightService::seed(QStringLiteral("Genesis 1:1"), sampleWeight(), QStringLiteral("kjv"));
        failing.save();
        // The reader sees the general message; the error's own "disk full" is not shown.
        QTRY_COMPARE(interpretiveSnackText(&failing), QStringLiteral("Couldn't save to this study."));
        // The running flag must come down after a failure as well, otherwise later saves would be
        // turned away as repeats.
        QVERIFY(!failing.isSaving());
        QVERIFY(!failing.isSaved());
        QVERIFY(!failing.header()->saveButton()->isSaved());
    }

    void panelSectionsAndVoices()
    {
        InterpretiveBackend backend;
        backend.signIn();
        StudyDetailRig rig({800, 900});
        int toggles = 0;
        // The reader's translation differs from the analysed one, which calls for the "Analyzed
        // on" line. Generating by itself is off, so that the previews can be checked before there
        // is a result.
        auto *panel = new InterpretiveWeightPanel({.reference = QStringLiteral("John 3:16"),
                                                  .text = kJohn316,
                                                  .analysisTranslation = QStringLiteral("bsb"),
                                                  .readerTranslation = QStringLiteral("nasb"),
                                                  .expanded = false,
                                                  .onToggleExpand = [&toggles] { ++toggles; },
                                                  .autoGenerate = false,
                                                  .passage = {QStringLiteral("John 3:16"), QStringLiteral("john"), 3, 16, 16}});
        rig.studies.window.layout()->addWidget(panel);
        rig.studies.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.studies.window));
        QVERIFY(panel->analyzedOn());
        QCOMPARE(panel->analyzedOn()->text(), QStringLiteral("Analyzed on BSB"));
        QCOMPARE(rwSegmentShares(InterpretiveWeightPanel::kTabs), (QList<int>{14, 12, 7, 10}));
        QVERIFY(panel->section()->findChild<InterpretivePassagePreview *>());
        QVERIFY(panel->section()->findChild<InterpretivePassagePreview *>()->wash().isRunning());

        // A press in the collapsed body expands it.
        QTest::mousePress(panel->tabs(), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseRelease(panel->tabs(), Qt::LeftButton, {}, QPoint(4, 4));
        // The callback merely counts here; the panel does not expand itself, so the test does it
        // in the next step.
        QTRY_VERIFY(toggles >= 1);
        panel->setExpanded(true);

        panel->selectSection(InterpretiveSection::map);
        QVERIFY(panel->section()->findChild<InterpretiveMapPreview *>());
        auto *footer = panel->section()->findChild<InterpretiveWeightFooter *>();
        // The footer explains the section that is selected, so its text changes with the tab.
        QCOMPARE(footer->message(), InterpretiveEmptyStateCard::hintFor(InterpretiveSection::map));
        panel->section()->handleGenerateTap();
        QVERIFY(panel->section()->isGenerating());
        // The voices keep the running generation alive behind them.
        panel->openVoices();
        QVERIFY(panel->voicesOpen());
        // The section is hidden, not destroyed; its generation goes on, and the result waited for
        // below arrives while it is out of sight.
        QVERIFY(!panel->section()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(panel->section()->result(), 20000);
        QTRY_VERIFY(panel->isReady());
        // Choosing a section, even the one that was selected before, leaves the voices.
        panel->selectSection(InterpretiveSection::map);
        QVERIFY(!panel->voicesOpen());
        QVERIFY(panel->section()->findChild<QWidget *>(QStringLiteral("InterpretiveWordMap")));
        // Kept as a pointer: after switching away and back the address must be the same, which
        // shows that the map was not built a second time.
        const AnalysisOrbitSpec *spec = panel->section()->mapSpec();
        // The picture needs the app's background behind the panel, which the bare window does not
        // paint.
        QPalette page = rig.studies.window.palette();
        page.setColor(QPalette::Window, AppColors::background());
        rig.studies.window.setPalette(page);
        rig.studies.window.setAutoFillBackground(true);
        // Three things can still be moving: the fills of the tabs, a flight of the map's camera
        // and the map's frame ticker. The picture waits for all of them and for the reveals.
        const auto tabsSettled = [panel] {
            for (AnimationController *fill : panel->tabs()->findChildren<AnimationController *>())
                if (fill->isAnimating())
                    return false;
            for (OrbitMapView *map : panel->findChildren<OrbitMapView *>())
                if (map->camera().flight() || map->frameTicker().isRunning())
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(tabsSettled() && interpretiveRevealsSettled(&rig.studies.window), 15000);
        QVERIFY(saveSettledShot(rig.studies.window, QStringLiteral("interpretive-panel-800x900.png")));
        panel->selectSection(InterpretiveSection::highlights);
        panel->selectSection(InterpretiveSection::map);
        QCOMPARE(panel->section()->mapSpec(), spec);
        delete panel;

        // Evidence all empty.
        InterpretiveWeight bare = sampleWeight();
        // The rows stay and just lose their values, so the panel has to look at the values and not
        // at the length of the list.
        for (EvidenceRow &row : bare.evidence)
            row.value.clear();
        InterpretiveWeightService::seed(QStringLiteral("John 3:17"), bare, QStringLiteral("kjv"));
        // "kjv" and "KJV" are one translation, so no line appears. The result is already in the
        // cache, and the panel is ready without a wait.
        auto *same = new InterpretiveWeightPanel({.reference = QStringLiteral("John 3:17"),
                                                 .text = QStringLiteral("For God sent not his Son"),
                                                 .analysisTranslation = QStringLiteral("kjv"),
                                                 .readerTranslation = QStringLiteral("KJV"),
                                                 .passage = {QStringLiteral("John 3:17"), QStringLiteral("john"), 3, 17, 17}});
        rig.studies.window.layout()->addWidget(same);
        QVERIFY(!same->analyzedOn());
        QVERIFY(same->isReady());
        same->selectSection(InterpretiveSection::evidence);
        auto *hint = same->section()->findChild<InterpretiveCenteredHint *>();
        QVERIFY(hint);
        QCOMPARE(hint->text(), QStringLiteral("No supporting evidence for this verse yet."));
        drainQueuedWork();
        // A cached result leaves nothing to fetch ahead. The queue is emptied first, so that a
        // prefetch put off until later would be counted.
        QCOMPARE(same->prefetches(), 0);
        delete same;
    }

    void aSourceUnfoldsAndTheTeaserCrossFadesToTheHighlights()
    {
        // Animation time moves just when the test advances this clock, which makes the values
        // between start and end exact.
        ManualAnimationClock clock;
        QWidget host;
        host.resize(420, 700);
        auto *column = new QVBoxLayout(&host);
        auto *tile = new InterpretiveSourceRowTile(
            {.title = QStringLiteral("Matthew Henry"), .subtitle = {}, .detail = QStringLiteral("  A remark that unfolds.  ")});
        auto *card = new InterpretiveEmptyStateCard(InterpretiveSection::highlights,
                                                    QStringLiteral("For God so loved the world."), true, std::nullopt,
                                                    [] {}, std::nullopt);
        column->addWidget(tile);
        column->addWidget(card);
        column->addStretch(1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        AnimatedHeightBox *unfold = tile->unfold();
        // A box that is folded away may be hidden, so hidden counts as height 0.
        const auto shown = [unfold] { return unfold->isVisible() ? unfold->heightForWidth(unfold->width()) : 0; };
        tile->toggle();
        // Toggling starts the animation, but no time has passed yet, so the height is still 0.
        QCOMPARE(shown(), 0);
        clock.advance(100ms);
        const int half = shown();
        // Less than half of the 210 ms has gone by, yet the chevron is past a quarter turn: the
        // curve moves fastest at the start. Its end is half a turn.
        QVERIFY(tile->chevron()->turns() > 0.25 && tile->chevron()->turns() < 0.5);
        clock.advance(110ms);
        QVERIFY(half > 0 && half < shown());
        QCOMPARE(tile->chevron()->turns(), 0.5);
        // Folding takes the same time and brings height and chevron back to exactly 0.
        tile->toggle();
        clock.advance(210ms);
        QCOMPARE(shown(), 0);
        QCOMPARE(tile->chevron()->turns(), 0.0);

        AnalyzeSwitcher *highlights = card->highlights();
        QCOMPARE(highlights->key(), QStringLiteral("teaser"));
        InterpretiveWeight partial = sampleWeight();
        partial.highlights = {{QStringLiteral("loved"), QStringLiteral("typological")}};
        // The first partial result with a highlight replaces the teaser. The switcher fades
        // because its key changes from "teaser" to "live".
        card->setPartial(partial);
        QCOMPARE(highlights->key(), QStringLiteral("live"));
        QVERIFY(highlights->isFading());
        // The fade is still running at 300 ms and over at 410 ms.
        clock.advance(300ms);
        QVERIFY(highlights->isFading());
        clock.advance(110ms);
        QVERIFY(!highlights->isFading());
        // Later parts of the stream change the highlights in place.
        card->setPartial(partial);
        // The key stays "live", so no new fade starts, which would otherwise flicker with each
        // part of the stream.
        QVERIFY(!highlights->isFading());
        QVERIFY(highlights->content()->isVisible());
    }

    void previewsRunOnlyWhileShownAndAnimationsAreOn()
    {
        QWidget host;
        auto *preview = new InterpretivePassagePreview(QStringLiteral("  "), &host);
        auto *map = new InterpretiveMapPreview(&host);
        // Blanks are no words, yet the wash still runs once the preview is shown.
        QCOMPARE(preview->wordCount(), 0);
        // Being built is not enough to animate: the host has not been shown yet.
        QVERIFY(!preview->wash().isRunning());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(preview->wash().isRunning());
        QVERIFY(map->pulse().isRunning());
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(!map->pulse().isRunning());
        // With animations off the pulse rests in the middle of its range, not wherever it happened
        // to stop.
        QCOMPARE(map->pulse().controller().value(), 0.5);
        // The preference belongs to the process, so it is switched back on for the checks below
        // and for later tests.
        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(map->pulse().isRunning());
        host.hide();
        QVERIFY(!preview->wash().isRunning());
        QVERIFY(!map->pulse().isRunning());
        // A phase wraps into the range from 0 up to but not including 1: -0.25 becomes 0.75, and
        // the whole number 2.0 becomes 0.
        QCOMPARE(interpretivePhase(-0.25), 0.75);
        QCOMPARE(interpretivePhase(2.0), 0.0);
        // The chip at index 0 is faintest at phase 0 with 0.2 and has twice that at half the
        // cycle.
        QCOMPARE(InterpretiveSensePalette::chipAlpha(0, 0.5), 0.4);
        QCOMPARE(InterpretiveSensePalette::chipAlpha(0, 0.0), 0.2);
    }
};

LECTORIO_TEST(InterpretiveWeightTest)

#include "interpretive_weight_test.moc"
