/*
 * Checks the commentary card at two levels: the list of spans built for one voice, and the live
 * widget driven by pointer events. The span tests group entries into a voice, build its body spans
 * and compare the texts of one span kind at a time. The widget tests place a voice in a `CardRig`,
 * send taps or pulls, and read back its count of sheet toggles, its expanded state and the
 * rendered text. Time moves only where a test advances the rig's clock or timers. Tests that
 * replace the commentator directory or the link opener put back an empty one, since both outlive a
 * single test.
 */
#include "commentary_card_rig.h"
#include "commentary_voice_fixtures.h"
#include "features/commentaries/application/commentary_voice_body_spans.h"
#include "features/commentaries/presentation/widgets/commentary_citation_footer.h"
#include "features/commentaries/presentation/widgets/commentary_portrait.h"
#include "features/commentaries/presentation/widgets/commentary_variant_toggle.h"
#include "features/commentaries/presentation/widgets/commentary_voice_header.h"
#include "features/commentaries/application/commentary_gloss_marks.h"
#include "services/commentators/commentator_directory.h"
#include "services/commentators/commentator_lookup.h"
#include "services/links/external_link.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using commentary_fixtures::entry;
using Kind = CommentarySpan::Kind;

namespace {

// Keeps the spans of one kind in body order. Texts are trimmed, so layout whitespace around a
// heading does not affect a comparison.
QStringList spanTexts(const CommentarySpans &spans, Kind kind)
{
    QStringList texts;
    for (const CommentarySpan &span : spans)
        if (span.kind == kind)
            texts.append(span.text.trimmed());
    return texts;
}

// Uses a new `CommentaryGlossMarks` for each call and drops it afterwards, so glosses marked in
// one build cannot influence the next. `open` holds the indexes of opened introductions; by
// default all are closed and the modern variant is used.
CommentarySpans bodySpans(const CommentaryVoice &voice, const QSet<int> &open = {},
                          CommentaryTranslationVariant variant = CommentaryTranslationVariant::modern)
{
    CommentaryGlossMarks marks;
    return commentaryVoiceBodySpans(voice, variant, open, marks);
}

} // namespace

class CommentaryCardTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headingsFollowVersesAndWorks()
    {
        // Three remarks on verses 3, 3 and 4 give two headings, because neighbours on the same
        // verse share one. `first()` is copied into a value, as the grouped list is a temporary
        // that dies with this statement.
        const CommentaryVoice threeVerses = groupCommentaryVoices(
            {entry("Ann", CommentaryCategory::puritans, QStringLiteral("Sermons"), 3),
             entry("Ann", CommentaryCategory::puritans, QStringLiteral("Sermons"), 3),
             entry("Ann", CommentaryCategory::puritans, QStringLiteral("Sermons"), 4)}).first();
        const CommentarySpans spans = bodySpans(threeVerses);
        QCOMPARE(spanTexts(spans, Kind::verseHeading), (QStringList{"Verse 3", "Verse 4"}));
        // One work over two verses: verse headings only.
        QCOMPARE(spanTexts(spans, Kind::workHeading), QStringList{});
        // The heading must come before any prose, so the first span of the body is already a verse
        // heading.
        QCOMPARE(spans.first().kind, Kind::verseHeading);

        // The reverse case: one verse and two works give work headings only. Headings appear just
        // for the dimension that varies within the voice.
        const CommentaryVoice twoWorks = groupCommentaryVoices(
            {entry("Ann", CommentaryCategory::puritans, QStringLiteral("Sermons")),
             entry("Ann", CommentaryCategory::puritans, QStringLiteral("Lectures"))}).first();
        QCOMPARE(spanTexts(bodySpans(twoWorks), Kind::workHeading), (QStringList{"Sermons", "Lectures"}));
        QCOMPARE(spanTexts(bodySpans(twoWorks), Kind::verseHeading), QStringList{});
        // One work on one verse varies in neither dimension, so the body has no work heading.
        const CommentaryVoice single = groupCommentaryVoices({entry("Ann", CommentaryCategory::puritans, QStringLiteral("Sermons"))}).first();
        QCOMPARE(spanTexts(bodySpans(single), Kind::workHeading), QStringList{});

        // A remark on a run of verses is headed by its run, even alone.
        CommentaryEntry run = entry("Ann", CommentaryCategory::puritans, QStringLiteral("Sermons"), 9);
        // With start verse 9 and run end 21 the heading reads "Verses 9–21", joined by an en dash.
        run.runEnd = CommentaryRunEnd{1, 21};
        QCOMPARE(spanTexts(bodySpans(groupCommentaryVoices({run}).first()), Kind::verseHeading),
                 QStringList{"Verses 9\u201321"});
        const CommentaryEntry after = entry("Ann", CommentaryCategory::puritans, QStringLiteral("Sermons"), 9);
        // Both remarks start at verse 9, yet they get separate headings: the end of the run counts
        // in the comparison, not just the starting verse.
        QCOMPARE(spanTexts(bodySpans(groupCommentaryVoices({run, after}).first()), Kind::verseHeading),
                 (QStringList{"Verses 9\u201321", "Verse 9"}));

        // A remark that opens with its own run ("Verses 9-21 The earth...") says it once, in the heading.
        run.text = QStringLiteral("Verses 9-21 The earth was without form.");
        // The text writes the run with a hyphen and the heading with an en dash. They must still
        // be recognised as the same run for the prefix to be dropped from the prose.
        const CommentarySpans repeated = bodySpans(groupCommentaryVoices({run}).first());
        QCOMPARE(spanTexts(repeated, Kind::verseHeading), QStringList{"Verses 9\u201321"});
        QString prose;
        for (const CommentarySpan &span : repeated)
            if (span.kind != Kind::verseHeading)
                prose += span.text;
        QCOMPARE(prose.trimmed(), QStringLiteral("The earth was without form."));
        // Another run named at the start stays.
        run.text = QStringLiteral("Verses 1-3 come first.");
        // The remark covers 9–21 and its text names 1-3, so the prefix carries information the
        // heading lacks and has to survive.
        QVERIFY(bodySpans(groupCommentaryVoices({run}).first()).last().text.contains(QStringLiteral("Verses 1-3")));
    }

    void introductionsShowOnlyTheirHeadingUntilOpened()
    {
        const CommentaryVoice spurgeon = spurgeonOnPsalm23();
        // A closed introduction leaves its body out of the span list altogether, while the
        // headings of the other works are unaffected.
        const CommentarySpans closed = bodySpans(spurgeon);
        QCOMPARE(spanTexts(closed, Kind::introHeading), QStringList{"Introduction to Psalm 23"});
        QCOMPARE(spanTexts(closed, Kind::introBody), QStringList{});
        QCOMPARE(spanTexts(closed, Kind::workHeading), QStringList{"Exposition"});
        // The set contains introduction indexes, so `{0}` opens the first one and adds exactly one
        // body span.
        const CommentarySpans open = bodySpans(spurgeon, {0});
        QCOMPARE(spanTexts(open, Kind::introBody).size(), 1);
        QVERIFY(spanTexts(open, Kind::introBody).first().contains(QStringLiteral("Heavenly Pastoral")));
    }

    void variantsShowTheirEntries()
    {
        const CommentaryVoice origen = origenOnGenesis126();
        QVERIFY(origen.hasTranslationVariants());
        QCOMPARE(commentaryOriginalLabel(origen), QStringLiteral("Original"));
        CardRig rig(origen);
        // The rig starts on the modern variant, so the English text is present and the Latin
        // absent until the toggle is clicked.
        QVERIFY(rig.body()->variantToggle());
        QVERIFY(rig.text()->toPlainText().contains(QStringLiteral("God said")));
        QVERIFY(!rig.text()->toPlainText().contains(QStringLiteral("Dixit Deus")));
        QTest::mouseClick(rig.body()->variantToggle()->original(), Qt::LeftButton);
        QCOMPARE(rig.body()->variant(), CommentaryTranslationVariant::original);
        QVERIFY(rig.text()->toPlainText().contains(QStringLiteral("Dixit Deus")));
        // Repaired and without the translator's note.
        QVERIFY(rig.text()->toPlainText().contains(QStringLiteral("non in caf\u00E9 corporis")));
        QVERIFY(!rig.text()->toPlainText().contains(QStringLiteral("French")));
        // Changing the variant is handled inside the body and must not expand or collapse the
        // sheet.
        QCOMPARE(rig.toggles, 0);
    }

    void openingAnIntroductionExpandsACollapsedSheetOnce()
    {
        CardRig rig(spurgeonOnPsalm23());
        // The rectangle is in the coordinates of the text viewport, which is why the tap goes to
        // that widget. It depends on the current layout, so the test asks for it again after the
        // introduction has opened.
        const QRect heading = rig.text()->introductionRect(0);
        QVERIFY(!heading.isEmpty());
        rig.tap(rig.textViewport(), heading.center());
        QCOMPARE(rig.body()->openIntroductions(), QSet<int>{0});
        QCOMPARE(rig.toggles, 1);
        QVERIFY(rig.expanded);
        QVERIFY(rig.text()->toPlainText().contains(QStringLiteral("Heavenly Pastoral")));
        // Closing it again leaves the sheet expanded.
        rig.tap(rig.textViewport(), rig.text()->introductionRect(0).center());
        QCOMPARE(rig.body()->openIntroductions(), QSet<int>{});
        // Waits well past the 300 ms click delay, so a collapse still pending from the last tap
        // would show up in the count.
        rig.timers.advance(std::chrono::milliseconds(1000));
        QCOMPARE(rig.toggles, 1);
        QVERIFY(rig.expanded);
    }

    void pullingACollapsedCardPastItsEndExpandsOnce()
    {
        CardRig rig(spurgeonOnPsalm23());
        QScrollBar *bar = rig.cardBody()->scrollArea()->verticalScrollBar();
        // Pulling past the end needs content taller than the viewport. The layout may settle only
        // after events run, hence the retry before the bar is moved.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // The threshold is 48 px: a pull of 47 does nothing. The release ends that pull, so its 47
        // px are not added to the next one, which must reach 48 by itself.
        rig.pullUp(47);
        rig.release();
        QCOMPARE(rig.toggles, 0);
        rig.pullUp(48);
        QCOMPARE(rig.toggles, 1);
        QVERIFY(rig.expanded);
        // This continues the pull that has just expanded the sheet, as no release came between.
        // Another 100 px must not toggle it a second time.
        rig.pullUp(100);
        rig.release();
        QCOMPARE(rig.toggles, 1);

        // The direct toggle collapses the sheet and brings the count to 2, so the pull below
        // accounts for the third.
        rig.toggle();
        // Starting 30 px above the end, a pull of 78 spends 30 on scrolling and leaves 48 beyond
        // the end, exactly the threshold.
        bar->setValue(bar->maximum() - 30);
        // The first 30 px scroll; the rest pulls past the end.
        rig.pullUp(78);
        QCOMPARE(rig.toggles, 3);
        rig.release();
    }

    void expandedTapsCollapseOnlyWhenPlain()
    {
        CardRig rig(henryOnGenesis126());
        // Counts as toggle 1. From here each collapse is followed by a direct toggle that expands
        // the sheet again, so the expected totals include both.
        rig.toggle();
        QVERIFY(rig.expanded);
        const QPoint inText(60, 20);
        QWidget *view = rig.textViewport();

        // A touch tap collapses at once.
        rig.tap(view, inText, 40, true);
        QCOMPARE(rig.toggles, 2);
        rig.toggle();

        // A mouse click after 300 ms.
        rig.tap(view, inText);
        // The count is still 3 right after the click, since a mouse click has to wait in case a
        // second one makes it a double click. At 299 ms nothing has happened; one more millisecond
        // collapses the sheet and gives 4.
        QCOMPARE(rig.toggles, 3);
        rig.timers.advance(std::chrono::milliseconds(299));
        QCOMPARE(rig.toggles, 3);
        rig.timers.advance(std::chrono::milliseconds(1));
        QCOMPARE(rig.toggles, 4);
        rig.toggle();

        // A press held 500 ms does not.
        rig.tap(view, inText, 500);
        // Waits longer than the click delay before comparing, because a wrongly accepted press
        // would toggle late rather than at once. The cases below do the same.
        rig.timers.advance(std::chrono::milliseconds(1000));
        QCOMPARE(rig.toggles, 5);

        // Nor a press moved 19 px.
        rig.clock += 1000;
        // Events are sent one by one because `tap` presses and releases at a single point. The
        // release is at the moved position, as it would be in a real drag.
        rig.send(view, QEvent::MouseButtonPress, inText);
        rig.send(view, QEvent::MouseMove, inText + QPoint(0, 19));
        rig.send(view, QEvent::MouseButtonRelease, inText + QPoint(0, 19));
        rig.timers.advance(std::chrono::milliseconds(1000));
        QCOMPARE(rig.toggles, 5);

        // A double click that selects a word.
        rig.clock += 1000;
        // The first press and release alone would be a plain click that starts the 300 ms wait.
        // The double click arrives 100 ms after the first press and has to cancel that wait, or
        // the sheet would collapse under the new selection.
        rig.send(view, QEvent::MouseButtonPress, inText);
        rig.clock += 40;
        rig.send(view, QEvent::MouseButtonRelease, inText);
        rig.clock += 60;
        rig.send(view, QEvent::MouseButtonDblClick, inText);
        rig.clock += 40;
        rig.send(view, QEvent::MouseButtonRelease, inText);
        QVERIFY(rig.text()->hasSelectedText());
        rig.timers.advance(std::chrono::milliseconds(1000));
        QCOMPARE(rig.toggles, 5);

        // A tap while text is selected only clears the selection.
        rig.tap(view, inText + QPoint(40, 0));
        // Only this tap could still cause a toggle, and it is spent on clearing the selection. The
        // count therefore stays at 5 and the sheet remains expanded.
        rig.timers.advance(std::chrono::milliseconds(1000));
        QCOMPARE(rig.toggles, 5);
        QVERIFY(!rig.text()->hasSelectedText());

        // Copy, the source link and the frame's controls keep their taps.
        QTest::mouseClick(rig.card->header()->copyButton(), Qt::LeftButton);
        rig.timers.advance(std::chrono::milliseconds(1000));
        QCOMPARE(rig.toggles, 5);
        QVERIFY(rig.expanded);
    }

    void innerControlsKeepTheirTapsOnTheExpandedText()
    {
        // The stub reports success without starting a browser, so the tap on the citation link has
        // no effect outside the test.
        setExternalLinkOpenerForTesting([](const QUrl &) { return true; });
        CommentaryVoice voice = spurgeonOnPsalm23();
        for (CommentaryEntry &each : voice.entries)
            each.sourceUrl = QStringLiteral("https://www.example.org/treasury");
        voice.sourceUrl = QStringLiteral("https://www.example.org/treasury");
        CardRig rig(voice);
        rig.toggle();
        // The introduction heading, inside the text.
        rig.tap(rig.textViewport(), rig.text()->introductionRect(0).center());
        // The count stays at 1, the direct toggle above. The heading claims the tap, so it opens
        // the introduction and does not also collapse the expanded sheet.
        rig.timers.advance(std::chrono::milliseconds(1000));
        QCOMPARE(rig.toggles, 1);
        QCOMPARE(rig.body()->openIntroductions(), QSet<int>{0});
        // The citation's link, under the text.
        auto *footer = qobject_cast<CommentaryCitationFooter *>(rig.cardBody()->footer());
        QVERIFY(footer && footer->link());
        QCOMPARE(footer->link()->label(), QStringLiteral("example.org"));
        rig.tap(footer->link(), QPoint(4, 4));
        rig.timers.advance(std::chrono::milliseconds(1000));
        QCOMPARE(rig.toggles, 1);
        setExternalLinkOpenerForTesting({});
    }

    void citationFooterOpensOnlyWebLinks()
    {
        const CommentaryCardTapClaim none;
        // With neither citation nor URL the footer is pending: it shows the fixed message and
        // offers no link.
        CommentaryCitationFooter pending(std::nullopt, std::nullopt, none);
        QVERIFY(pending.isPending());
        QCOMPARE(pending.citation(), kCitationPendingMessage);
        QVERIFY(!pending.link());
        // The citation is trimmed and still shown, but a URL with the ftp scheme yields no link.
        CommentaryCitationFooter ftp(QStringLiteral(" Works "), QUrl(QStringLiteral("ftp://example.org/x")), none);
        QCOMPARE(ftp.citation(), QStringLiteral("Works"));
        QVERIFY(!ftp.link());
        QStringList opened;
        // The opener captures `opened` by reference, so it must be replaced before this function
        // returns; the reset further down does that.
        setExternalLinkOpenerForTesting([&](const QUrl &url) {
            opened.append(url.toString());
            return true;
        });
        CommentaryCitationFooter web(QStringLiteral("Works"), QUrl(QStringLiteral("https://www.example.org/a")), none);
        QVERIFY(web.link());
        QCOMPARE(web.link()->accessibleName(), QStringLiteral("Open the source at example.org"));
        web.resize(300, 80);
        web.show();
        QTest::mouseClick(web.link(), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(opened, QStringList{"https://www.example.org/a"});
        setExternalLinkOpenerForTesting({});
        QCOMPARE(CommentaryCitationFooter::hostLabel(QUrl(QStringLiteral("http://www.site.org"))), QStringLiteral("site.org"));
    }

    void headerLinksOnlyKnownCommentators()
    {
        // A directory that knows another commentator only.
        CommentatorLookup::setDirectory({{QStringLiteral("john-gill"), QStringLiteral("John Gill")}});
        // The lookup runs while the card is built, so the directory has to be set first. An
        // unmatched commentator still gets a name and caption, with plain text instead of a link
        // and a placeholder portrait.
        CardRig unknown(henryOnGenesis126());
        QVERIFY(!unknown.card->header()->commentatorLink());
        QCOMPARE(unknown.card->header()->name()->text(), QStringLiteral("Matthew Henry"));
        QCOMPARE(unknown.card->captionText(), QStringLiteral("PURITANS \u00B7 Concise Commentary"));
        QVERIFY(static_cast<CommentaryPortrait *>(unknown.card->header()->portrait())->showsPlaceholder());

        CommentatorLookup::setDirectory({{QStringLiteral("matthew-henry"), QStringLiteral("Matthew Henry")}});
        CardRig known(henryOnGenesis126());
        // Emptied before the link is checked and clicked: a card that already found its
        // commentator keeps a working link.
        CommentatorLookup::setDirectory({});
        QVERIFY(known.card->header()->commentatorLink());
        QTest::mouseClick(known.card->header()->commentatorLink(), Qt::LeftButton);
        QCOMPARE(known.opened, QStringList{"/theologian/matthew-henry?book=psalms"});
        QCOMPARE(known.toggles, 0);
    }

    // A card built before anything read the commentator directory reads it, then links the name.
    void headerLinksOnceTheDirectoryLoads()
    {
        // Both steps are needed: the first removes entries set by hand, the second makes the
        // directory count as not yet loaded, so that building the card can lead to a load.
        CommentatorLookup::setDirectory({});
        CommentatorDirectory::resetLoadForTesting();
        CardRig early(henryOnGenesis126());
        QVERIFY(!early.card->header()->commentatorLink());
        // The link appears later, on the card that already exists, so the test keeps processing
        // events until then. The id in the route comes from the loaded directory, which is why it
        // differs from the one set by hand in the previous test.
        QTRY_VERIFY(early.card->header()->commentatorLink());
        QTest::mouseClick(early.card->header()->commentatorLink(), Qt::LeftButton);
        QCOMPARE(early.opened, QStringList{"/theologian/mhcc?book=psalms"});
        CommentatorLookup::setDirectory({});
        CommentatorDirectory::resetLoadForTesting();
    }

    void copiesTheVoiceAndSaysSo()
    {
        CardRig rig(henryOnGenesis126());
        QTest::mouseClick(rig.card->header()->copyButton(), Qt::LeftButton);
        // The snack bar is looked up under the window rather than the card, and may appear only
        // after events have run.
        QTRY_VERIFY(rig.window.findChild<SnackBar *>());
        QCOMPARE(rig.toggles, 0);
        const QString copied = QGuiApplication::clipboard()->text();
        // The imported remark on Genesis 1:26 speaks to verses 26-28, and the copy names them.
        QVERIFY2(copied.contains(QStringLiteral("\u2014 Matthew Henry, Concise Commentary (Genesis 1:26\u201328)")),
                 qPrintable(copied.right(200)));
    }

    void glossMarksResetAtEveryBuild()
    {
        CardRig rig(origenOnGenesis126());
        // Counts the handlers that have a place in the text. A negative `start` means a mark was
        // registered but never placed.
        const auto marksShown = [&] {
            int placed = 0;
            for (const GlossHandler &handler : rig.body()->marks().handlers())
                placed += handler.start >= 0 ? 1 : 0;
            return placed;
        };
        const int marks = int(rig.body()->marks().handlers().size());
        QVERIFY(marks >= 2);
        QCOMPARE(marksShown(), marks);
        // Each round ends on the modern variant, so the totals must match the first build. If a
        // rebuild added to the old marks instead of resetting them, the number would grow with
        // every pass.
        for (int i = 0; i < 10; ++i) {
            rig.body()->setVariant(i % 2 ? CommentaryTranslationVariant::modern : CommentaryTranslationVariant::original);
            rig.body()->setVariant(CommentaryTranslationVariant::modern);
        }
        QCOMPARE(int(rig.body()->marks().handlers().size()), marks);
        QCOMPARE(marksShown(), marks);
        // The 120-unit note stands apart, in the note size.
        QCOMPARE(rig.text()->noteFontSize(), 13.5);
        QVERIFY(rig.text()->toPlainText().contains(QStringLiteral("27). The image")));
        // The line break before the bracket shows that the long note begins its own paragraph
        // instead of running on from the sentence.
        QVERIFY(rig.text()->toPlainText().contains(QStringLiteral("16; 5:17).\n[The translator notes")));
        QVERIFY(rig.text()->toPlainText().contains(QStringLiteral("Gen. 1:26, 27")));
    }

    void glossSheetExplainsAndTearsDownCleanly()
    {
        // Held by pointer so the test can destroy the whole rig while a sheet is still open.
        auto rig = std::make_unique<CardRig>(origenOnGenesis126());
        const GlossHandler *viz = nullptr;
        for (const GlossHandler &handler : rig->body()->marks().handlers())
            if (handler.abbreviation == QLatin1String("viz."))
                viz = &handler;
        QVERIFY(viz);
        // Once placed, a mark knows its range in the text, and `rangeRect` turns that range into a
        // box that can be tapped.
        const QRect box = rig->text()->rangeRect(viz->start, viz->end);
        rig->toggle();
        rig->tap(rig->textViewport(), box.center());
        QTRY_VERIFY(rig->window.findChild<ModalSheet *>());
        rig->timers.advance(std::chrono::milliseconds(1000));
        // The single toggle is the direct call above; the tap on the gloss opened the sheet and
        // was not also taken as a collapse.
        QCOMPARE(rig->toggles, 1);
        auto *sheet = rig->window.findChild<ModalSheet *>();
        auto *title = sheet->findChild<KitText *>(QStringLiteral("glossAbbreviation"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("viz."));
        QCOMPARE(sheet->findChild<KitText *>(QStringLiteral("glossExpansion"))->text(), QStringLiteral("videlicet"));
        sheet->close();
        QTRY_VERIFY(!rig->window.findChild<ModalSheet *>());

        // Open again, then tear the window down with the sheet still on it.
        rig->tap(rig->textViewport(), rig->text()->rangeRect(viz->start, viz->end).center());
        QTRY_VERIFY(rig->window.findChild<ModalSheet *>());
        rig.reset();
        // Runs whatever the teardown left in the event queue, so a callback that still refers to
        // the destroyed window would fail here and not in a later test.
        QCoreApplication::processEvents();
    }
};

LECTORIO_TEST(CommentaryCardTest)
#include "commentary_card_test.moc"
