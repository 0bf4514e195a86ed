/*
 * Follows one user through the Creeds tab: finding a document by name, searching inside it, then
 * its layout switch, narration, text size, quiz, library entry, history page and the download
 * offer. The slots share one Journey and build on each other: most of them expect the Apostles'
 * Creed reader to be open as an earlier slot left it, so their order matters, and several put back
 * the scroll position or text size they changed. The free functions fetch the shown widgets afresh
 * and give null or an empty result when there are none, which suits the polling QTRY macros. The
 * actions that answer with a string report a problem in it and return it empty on success.
 */
#include "journey_boot.h"
#include "journey_keys.h"
#include "journey_library.h"

#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "features/confessions/presentation/screens/confession_quiz_screen.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "features/review/application/sentence_distractors.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "features/review/presentation/widgets/quiz_sentence_parts.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_reader_hero.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "features/confessions/presentation/widgets/confession_view_toggles.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "features/library/presentation/screens/library_history_screen.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/downloads/confession_audio_download_service.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/catalog/history_backlink.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/cards/interactive_card.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

ConfessionsScreen *shownCreedsTab(QWidget &window) { return shownWidgetOf<ConfessionsScreen>(window); }

// The shown result card of that document in the tab's search, or none.
QWidget *searchCardOf(QWidget &window, const QString &documentId)
{
    // The search view exists only while the tab is searching, so null covers both "no tab" and
    // "not searching". What is returned is the card's InteractiveCard, the part that is clicked.
    ConfessionsScreen *tab = shownCreedsTab(window);
    if (!tab || !tab->searchView())
        return nullptr;
    for (ConfessionEmblemCard *card : tab->searchView()->cards())
        if (card->isVisible() && card->document().meta.id == documentId)
            return card->findChild<InteractiveCard *>();
    return nullptr;
}

ConfessionReaderScreen *readerOf(QWidget &window, const QString &documentId)
{
    // Asks for the loaded reader of exactly this document, so a reader still loading or one of
    // another creed counts as none.
    auto *reader = shownWidgetOf<ConfessionReaderScreen>(window);
    return reader && reader->isLoaded() && reader->route().documentId == documentId ? reader : nullptr;
}

ConfessionReaderSectionSummary *summaryOf(ConfessionReaderScreen &reader)
{
    return shownWidgetOf<ConfessionReaderSectionSummary>(*reader.content());
}

// The terms the shown section cards mark.
QStringList markedTerms(ConfessionReaderScreen &reader)
{
    // One entry for each visible card that marks something, so comparing the result with a list of
    // one term also proves that a single card marks it.
    QStringList terms;
    for (ConfessionSectionCard *card : reader.content()->findChildren<ConfessionSectionCard *>())
        if (card->isVisible() && !card->options().markTerm.isEmpty())
            terms.append(card->options().markTerm);
    return terms;
}

// Clicks the segment of that label of the reader's layout switch, where it is drawn.
QString clickViewSegment(QWidget &window, ConfessionReaderScreen &reader, const QString &label)
{
    // Returns an empty string when the click went through, otherwise what stood in the way.
    auto *toggle = shownWidgetOf<ConfessionViewToggle>(*reader.content());
    if (!toggle)
        return QStringLiteral("no layout switch is shown");
    ConfessionToggleSegments *segments = toggle->segments();
    const int index = int(segments->labels().indexOf(label));
    if (index < 0)
        return QStringLiteral("the layout switch has no \"%1\"").arg(label);
    // The segments are parts of one widget, so the click goes to the centre of the segment's
    // rectangle within it.
    return clickDrawnAt(window, segments, segments->segmentRect(index).center().toPoint());
}

} // namespace

// The Creeds tab and a creed's reader as a user meets them: a document found
// by its name, a word searched in its text and cleared again, its sections.
class CreedsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Booted without naming a backend, unlike the journeys that pass one; the server it comes
        // with is filled below.
        QVERIFY((_journey = bootPastFirstRun()));
        // A server that narrates the Apostles' Creed: its Listen is offered.
        const ConfessionDocument apostles =
            runWithin(ConfessionLibraryService::instance().loadDocument(QStringLiteral("apostles-creed")), 20s);
        // One object is stored for each section, under the path the download service itself works
        // out, so the two cannot drift apart. The body is just the three bytes "ID3", as no slot
        // here expects the narration to play.
        for (const ConfessionSection &section : apostles.sections())
            _journey->backend().server().putObject(
                ConfessionAudioDownloadService::kBucket,
                ConfessionAudioDownloadService::objectPath(apostles.meta.id, section.id, false), QByteArray("ID3"),
                QStringLiteral("audio/mpeg"));
    }

    void cleanupTestCase() { _journey.reset(); }

    void aCreedFoundByItsNameThenSearched()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toCreeds = journey.clickRailEntry(QStringLiteral("Creeds"));
        QVERIFY2(toCreeds.isEmpty(), qPrintable(toCreeds));
        ConfessionsScreen *tab = nullptr;
        // The assignment sits inside the polled condition, so tab is fetched again on each try and
        // ends as the one that met the condition.
        QTRY_VERIFY_WITH_TIMEOUT((tab = shownCreedsTab(window)) && tab->discoverView(), 30000);

        // A document the tab lists is found by its name, whether its text is on the device or not.
        JOURNEY_CLICK(window, tab->searchPill()->field());
        // The keys go to the window, so the click before them is what puts the text into the
        // search field.
        typeOnWindow(window, QStringLiteral("nicene"));
        QTRY_VERIFY_WITH_TIMEOUT(searchCardOf(window, QStringLiteral("nicene-creed")), 30000);
        // Checked once results are showing: the switch to the search view must not have lost a
        // letter.
        QCOMPARE(tab->searchPill()->field()->text(), QStringLiteral("nicene"));
        // The space after the zero matters: a count text starting with "10 " passes, one starting
        // with "0 " does not.
        QVERIFY2(!tab->searchView()->countText().startsWith(QStringLiteral("0 ")), qPrintable(tab->searchView()->countText()));
        JOURNEY_CLICK(window, tab->searchPill()->clearButton());
        // The second search starts from the discover view again, with an empty field.
        QTRY_VERIFY(tab->discoverView());

        JOURNEY_CLICK(window, tab->searchPill()->field());
        typeOnWindow(window, QStringLiteral("apostles"));
        // Given a lookup, since the result card appears some time after the typing.
        JOURNEY_CLICK_FOUND(window, [&] { return searchCardOf(window, QStringLiteral("apostles-creed")); });
        ConfessionReaderScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerOf(window, QStringLiteral("apostles-creed"))), 30000);
        QTRY_VERIFY(pagesSettledIn(window));

        // Typing in the reader's search keeps the field and shows its matches.
        QVERIFY(scrollIntoViewOnWindow(window, reader->searchField()));
        JOURNEY_CLICK(window, reader->searchField());
        typeOnWindow(window, QStringLiteral("pilate"));
        // The text, the focus and the summary are compared without waiting, so they must be right
        // as soon as the typing is done. The marks on the cards are polled.
        QCOMPARE(reader->searchField()->text(), QStringLiteral("pilate"));
        QVERIFY(reader->searchField()->hasFocus());
        QCOMPARE(reader->summary().kicker, QStringLiteral("Search Results"));
        QCOMPARE(reader->summary().title, QStringLiteral("1 match"));
        QTRY_COMPARE(markedTerms(*reader), QStringList{QStringLiteral("pilate")});
        QVERIFY(saveSettledShot(window, QStringLiteral("confession-search-pilate-1280x800.png")));

        // The clear button takes the results and the marks away with the text.
        SearchClearButton *clear = nullptr;
        QTRY_VERIFY((clear = shownWidgetOf<SearchClearButton>(*reader->content())));
        JOURNEY_CLICK(window, clear);
        QTRY_VERIFY(reader->searchField()->text().isEmpty());
        // The kicker is polled, and the marks are checked after it, when the reader has left its
        // results.
        QTRY_COMPARE(reader->summary().kicker, QStringLiteral("Full Text"));
        QVERIFY(markedTerms(*reader).isEmpty());
        QVERIFY(reader->fullText());

        // Section cards are not called the full text.
        QTRY_VERIFY(summaryOf(*reader));
        const QString toSections = clickViewSegment(window, *reader, QStringLiteral("Sections"));
        QVERIFY2(toSections.isEmpty(), qPrintable(toSections));
        // Once the mode has changed, the screen's own summary must agree at once. The widget that
        // shows it is polled further down, as it may follow a little later.
        QTRY_COMPARE(reader->viewMode(), ConfessionViewMode::sections);
        QCOMPARE(reader->summary().kicker, QStringLiteral("Sections"));
        QCOMPARE(reader->summary().title, QStringLiteral("1 section"));
        QTRY_COMPARE(summaryOf(*reader)->kicker(), QStringLiteral("Sections"));
    }

    // The floating back arrow stays clear of the text the page scrolls beneath it: the "SECTIONS" label, say.
    void theBackArrowStaysClearOfTheText()
    {
        // Starts from the sections view that the slot before left open; Qt Test runs the slots in
        // the order they are declared.
        MainWindow &window = _journey->window();
        ConfessionReaderScreen *reader = readerOf(window, QStringLiteral("apostles-creed"));
        QVERIFY(reader && summaryOf(*reader));
        QCOMPARE(summaryOf(*reader)->kicker(), QStringLiteral("Sections"));
        // The arrow floats while the summary scrolls with the page, so both are brought to window
        // coordinates before they are compared.
        const auto inWindow = [&window](QWidget *widget) { return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()); };
        QWidget *back = reader->backButton();
        // Wheeled down until the summary passes the arrow's height.
        for (int notch = 0; notch < 40 && inWindow(summaryOf(*reader)).top() >= inWindow(back).bottom(); ++notch) {
            // One notch at a time, with the page settled in between, so that the loop condition
            // measures a page at rest. The cap of 40 keeps a page that will not scroll from
            // looping forever. The last argument is false for down and true for up.
            wheelNotchOver(reader->window()->windowHandle(), reader->scrollArea(), false);
            QTRY_VERIFY(pagesSettledIn(window));
        }
        const QRect label = inWindow(summaryOf(*reader));
        // Tells the two ways out of the loop apart: the summary came up to the arrow, or the 40
        // notches ran out.
        QVERIFY2(label.top() < inWindow(back).bottom(), qPrintable(QStringLiteral("the summary stays at %1").arg(label.top())));
        QVERIFY(saveSettledShot(window, QStringLiteral("creed-back-arrow-scrolled-1280x800.png")));
        // Only the horizontal places are compared, so it does not matter if the last notch carried
        // the summary past the arrow.
        QVERIFY2(inWindow(back).right() < label.left(),
                 qPrintable(QStringLiteral("arrow to x %1, label from x %2").arg(inWindow(back).right()).arg(label.left())));
        // Back at the top for the stages after.
        for (int notch = 0; notch < 60 && reader->scrollArea()->verticalScrollBar()->value() > 0; ++notch) {
            // Up to 60 notches are allowed on the way back, more than the 40 that can have been
            // spent going down.
            wheelNotchOver(reader->window()->windowHandle(), reader->scrollArea(), true);
            QTRY_VERIFY(pagesSettledIn(window));
        }
        QCOMPARE(reader->scrollArea()->verticalScrollBar()->value(), 0);
    }

    // With a narration the server has and no audio output to play it on, "Listen" says why.
    void listenWithoutANarrationSaysWhy()
    {
        MainWindow &window = _journey->window();
        ConfessionReaderScreen *reader = readerOf(window, QStringLiteral("apostles-creed"));
        QVERIFY(reader && reader->railPlayer());
        // Taken before the click, to be compared once the page has settled again.
        const int scrolled = reader->scrollArea()->verticalScrollBar()->value();
        JOURNEY_CLICK(window, reader->railPlayer()->listenButton());
        SnackBar *bar = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bar = SnackBar::shownOver(&window)), 20000);
        QCOMPARE(bar->message(), QStringLiteral("Couldn't play this narration: no audio output device."));
        // A failed start must not leave the player looking as if it were playing.
        QVERIFY(!reader->railPlayer()->showsPlaying());
        // Pressing Listen leaves the page where the reader had it.
        QTRY_VERIFY(pagesSettledIn(window));
        QCOMPARE(reader->scrollArea()->verticalScrollBar()->value(), scrolled);
        // Waits until the message has gone, so that it does not lie over what the next slots do.
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 10000);
    }

    // A pinch over the creed's text sets the reading size, as it does in the Bible and the letters.
    void aPinchSetsTheCreedsReadingSize()
    {
        MainWindow &window = _journey->window();
        ReadingPreferencesStore &reading = window.services()->readingPreferencesStore();
        ConfessionReaderScreen *reader = readerOf(window, QStringLiteral("apostles-creed"));
        QVERIFY(reader);
        const double before = reading.fontSize();
        // A set folds equal sizes together, so comparing it with a set of one value proves that at
        // least one card is visible and that the visible cards agree on that size.
        const auto bodySizes = [&] {
            QSet<double> sizes;
            for (ConfessionSectionCard *card : reader->content()->findChildren<ConfessionSectionCard *>())
                if (card->isVisible())
                    sizes.insert(card->options().bodySize);
            return sizes;
        };
        QTRY_COMPARE(bodySizes(), QSet<double>{before});
        // The pinch is sent to the window handle, so the middle of the text area is first turned
        // into window coordinates.
        const QPoint over =
            reader->scrollArea()->viewport()->mapTo(&window, reader->scrollArea()->viewport()->rect().center());
        // The span grows from 100 to 150, half as wide again.
        pinchOnWindow(window.windowHandle(), over, 100, 150);
        QTRY_VERIFY(reading.fontSize() > before + 4);
        // The size is read back instead of worked out from the pinch, so the way back starts from
        // whatever size the store took.
        const double pinched = reading.fontSize();
        QTRY_COMPARE(bodySizes(), QSet<double>{pinched});
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("confession-reader-pinch-1280x800.png")));
        // Pinched in again to the size it had, for the stages after.
        pinchOnWindow(window.windowHandle(), over, 150, int(150 * before / pinched));
        // The closing span comes from the two sizes: had 18 become 27, it would be int(150 * 18 /
        // 27) = 100, the span the first pinch began with.
        QTRY_COMPARE(reading.fontSize(), before);
        QTRY_COMPARE(bodySizes(), QSet<double>{before});
    }

    // The reader's quiz asks every section of its creed; the bar does not
    // read as done before the answer, and "Why?" explains the answer, naming
    // a wrong pick as the pick.
    void theReadersQuizExplainsTheAnswer()
    {
        MainWindow &window = _journey->window();
        ConfessionReaderScreen *reader = readerOf(window, QStringLiteral("apostles-creed"));
        QVERIFY(reader);
        // Looked for within the reader's content, not in the whole window.
        auto *card = shownWidgetOf<ConfessionReaderQuizCard>(*reader->content());
        QVERIFY(card);
        // The pill is drawn on the card, which takes the tap.
        QuizTeaserCard *teaser = card->quizCard()->card();
        // The card promises the round the quiz then asks.
        QVERIFY2(teaser->statusText().startsWith(QStringLiteral("1 question · about 1 minute")), qPrintable(teaser->statusText()));
        QWidget *start = teaser->goldPill();
        QVERIFY(scrollIntoViewOnWindow(window, start));
        // The click is aimed at the teaser, at the point where the pill's centre lies in the
        // teaser's own coordinates.
        JOURNEY_CLICK_AT(window, teaser, start->mapTo(teaser, start->rect().center()));
        ConfessionQuizScreen *quiz = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((quiz = shownWidgetOf<ConfessionQuizScreen>(window)) && !quiz->isLoading(), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        // One question for each card of the creed; with its single section that makes one, as the
        // teaser's "1 question" said.
        QCOMPARE(quiz->round().size(), quiz->cards().size());
        QCOMPARE(quiz->round().size(), 1);
        QuizRoundProgress *progress = nullptr;
        QTRY_VERIFY((progress = shownWidgetOf<QuizRoundProgress>(*quiz)));
        // Read before anything is answered: the segment still has the border colour.
        QCOMPARE(progress->segmentColor(0), AppColors::border());

        CompleteTheSentenceQuiz *question = nullptr;
        // The question widget may be there before its exercise, so the wait asks for both before
        // the answer is read.
        QTRY_VERIFY((question = quiz->body()->findChild<CompleteTheSentenceQuiz *>()) && question->exercise());
        const QString answer = question->exercise()->answer;
        // Needs a tile that is not the answer and for which glossForWord finds something. The loop
        // does not stop at the first, so the last such tile is taken.
        QString wrong;
        for (QuizWordTile *tile : question->tiles())
            if (tile->word() != answer && glossForWord(tile->word()))
                wrong = tile->word();
        QVERIFY(!wrong.isEmpty());
        // By keyboard: Tab goes on within the round, not to the rail, and Space picks a word.
        pressKeyOnWindow(window, Qt::Key_Tab);
        // The focus may be on nothing, so the pointer is tested before it is used, and the message
        // tells that case from a focus outside the quiz.
        QWidget *first = QApplication::focusWidget();
        QVERIFY2(first && quiz->isAncestorOf(first),
                 qPrintable(first ? describeWidget(first) : QStringLiteral("nothing has the focus")));
        JOURNEY_CHECK(tabTo(window, question->tileFor(wrong)));
        pressKeyOnWindow(window, Qt::Key_Space);
        QTRY_VERIFY(question->state() == CompleteTheSentenceQuiz::State::filled);
        JOURNEY_CLICK(window, question->checkButton());
        // Waits until the bar has risen fully, so the click on its "Why?" button finds it where it
        // stays.
        QTRY_VERIFY(question->resultBar() && question->resultBar()->rise() == 1.0);
        JOURNEY_CLICK(window, question->resultBar()->whyButton());
        QuizWhyPanel *panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<QuizWhyPanel>(window)), 10000);
        QVERIFY(!panel->notes().isEmpty());
        // The code points are the curly double quotation marks. With the answer "mercy" a note has
        // to begin with that word in such marks, or with "Your pick: " and the wrong word after
        // the opening mark.
        for (const QString &note : panel->notes())
            QVERIFY2(note.startsWith(QChar(0x201C) + answer + QChar(0x201D))
                         || note.startsWith(QStringLiteral("Your pick: ") + QChar(0x201C) + wrong),
                     qPrintable(note));
        QVERIFY(drawnAtRest(panel));
        QVERIFY(saveSettledShot(window, QStringLiteral("confession-quiz-why-1280x800.png")));
        // Closes the panel, which would otherwise lie over the window when the next slot clicks
        // the rail.
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<QuizWhyPanel>(window));
    }

    // Library → Installed lists the creeds that ship with their text, and the
    // Creeds shelf counts them.
    void theLibraryCountsTheBundledCreeds()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toLibrary = journey.clickRailEntry(QStringLiteral("Libraries"));
        QVERIFY2(toLibrary.isEmpty(), qPrintable(toLibrary));
        QTRY_VERIFY_WITH_TIMEOUT(shownLibrary(window) && shownLibrary(window)->installedView(), 20000);
        LibraryShelfTile *creeds = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((creeds = shelfTileTitled(window, QStringLiteral("Creeds"))), 20000);
        // The two are the documents whose rows are looked up next, so bundling another creed
        // changes this text as well.
        QCOMPARE(creeds->subtitle(), QStringLiteral("2 on this device"));
        LibraryInstalledRow *apostles = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (apostles = installedRowOf(window, {LibraryItemKind::confession, QStringLiteral("apostles-creed")})), 20000);
        // Looked up without a wait: once the first row is there, the list is taken to be filled.
        LibraryInstalledRow *shorter = installedRowOf(
            window, {LibraryItemKind::confession, QStringLiteral("westminster-shorter-catechism")});
        QVERIFY(shorter);
        // A bundled document says so in its status and cannot be removed from the list.
        for (LibraryInstalledRow *row : {apostles, shorter}) {
            QCOMPARE(row->data().status, QStringLiteral("Bundled resource"));
            QVERIFY(!row->data().removable);
        }
        for (LibraryInstalledRow *row : {apostles, shorter})
            QVERIFY(scrollIntoViewOnWindow(window, row));
        QVERIFY(saveSettledShot(window, QStringLiteral("library-creeds-installed-1280x800.png")));
        // The loop above ended on the other row, so this one is brought back into view before it
        // is clicked.
        QVERIFY(scrollIntoViewOnWindow(window, apostles->card()));
        JOURNEY_CLICK(window, apostles->card());
        ConfessionReaderScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerOf(window, QStringLiteral("apostles-creed"))), 20000);
        // Its related documents are in once the catalogue has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(!reader->siblings().isEmpty(), 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("creeds")));
    }

    // "Its history" opens the creed's page in the library's history, whose cards cast their shadows whole.
    void itsHistoryCastsWholeShadows()
    {
        // Goes on from the reader that the slot before opened out of the library.
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        ConfessionReaderScreen *reader = readerOf(window, QStringLiteral("apostles-creed"));
        QVERIFY(reader);
        auto *backlink = reader->content()->findChild<HistoryBacklink *>();
        QVERIFY(backlink && backlink->chip());
        QVERIFY(scrollIntoViewOnWindow(window, backlink->chip()));
        JOURNEY_CLICK(window, backlink->chip());
        LibraryHistoryScreen *history = nullptr;
        // The wide layout and its rows are waited for, as the columns measured below belong to
        // that form of the page.
        QTRY_VERIFY_WITH_TIMEOUT((history = shownWidgetOf<LibraryHistoryScreen>(window)) && history->isWide()
                                     && history->libraryRows(),
                                 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("library-history-apostles-creed-1280x800.png")));
        // Each shadowed card's shadow reaches no further than the scrolling column that shows it.
        int cards = 0;
        for (DecoratedBox *card : history->findChildren<DecoratedBox *>()) {
            // Hidden boxes and boxes without a shadow are passed over; they have nothing to cut
            // off.
            const QList<BoxShadow> shadows = card->decoration().shadows;
            if (!card->isVisible() || shadows.isEmpty())
                continue;
            QAbstractScrollArea *area = nullptr;
            // Climbs from the card and stops at the first scroll area, the one whose edge would
            // clip the shadow.
            for (QWidget *up = card->parentWidget(); up && !area; up = up->parentWidget())
                area = qobject_cast<QAbstractScrollArea *>(up);
            QVERIFY(area);
            // The viewport is measured and not the whole area, so a scroll bar or frame does not
            // count as room for the shadow.
            const QRect shown(area->viewport()->mapTo(&window, QPoint(0, 0)), area->viewport()->size());
            const QMarginsF reach = shadowExtent(shadows);
            const QRect box(card->mapTo(&window, QPoint(0, 0)), card->size());
            ++cards;
            // Only the left and right sides are compared. A card from x 100 to 499 with a reach of
            // 24 on both sides needs a column that starts at 76 or before and ends at 523 or
            // after.
            QVERIFY2(box.left() - reach.left() >= shown.left() && box.right() + reach.right() <= shown.right(),
                     qPrintable(QStringLiteral("a card from x %1 to %2 casts %3 and %4 px beyond, shown from %5 to %6")
                                    .arg(box.left()).arg(box.right()).arg(reach.left()).arg(reach.right())
                                    .arg(shown.left()).arg(shown.right())));
        }
        // Without this, a page that showed no shadowed card would pass with nothing measured.
        QVERIFY(cards > 0);
        pressKeyOnWindow(window, Qt::Key_Escape);
        // Escape is tried first; if the reader is not back after it, the header's arrow is used.
        // Both ways must end on the reader.
        if (!readerOf(window, QStringLiteral("apostles-creed"))) {
            auto *header = history->findChild<PageHeader *>();
            QVERIFY(header && header->backButton());
            JOURNEY_CLICK(window, header->backButton());
        }
        QTRY_VERIFY_WITH_TIMEOUT(readerOf(window, QStringLiteral("apostles-creed")) && pagesSettledIn(window), 20000);
    }

    // A document whose text is not on the device is offered to download, and the search says
    // that its words were not searched.
    void aDocumentWithoutItsTextIsOneToDownload()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Creeds")));
        ConfessionsScreen *tab = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tab = shownCreedsTab(window)) && pagesSettledIn(window), 30000);
        JOURNEY_CLICK(window, tab->searchPill()->field());
        // Selects what the field may still hold, so the word typed next replaces it.
        pressKeyOnWindow(window, Qt::Key_A, Qt::ControlModifier);
        typeOnWindow(window, QStringLiteral("creed"));
        // Both cards must be there, because the two are compared: one document without its text
        // and one with it.
        QTRY_VERIFY_WITH_TIMEOUT(searchCardOf(window, QStringLiteral("nicene-creed"))
                                     && searchCardOf(window, QStringLiteral("apostles-creed")) && pagesSettledIn(window),
                                 30000);
        // Returns the emblem card itself, which knows about the download, where searchCardOf
        // returns the clickable part inside it.
        const auto cardOf = [&](const QString &id) -> ConfessionEmblemCard * {
            for (ConfessionEmblemCard *card : tab->searchView()->cards())
                if (card->isVisible() && card->document().meta.id == id)
                    return card;
            return nullptr;
        };
        QVERIFY(cardOf(QStringLiteral("nicene-creed"))->offersDownload());
        QVERIFY(!cardOf(QStringLiteral("apostles-creed"))->offersDownload());
        const QString note = tab->searchView()->unsearchedText();
        // The match starts with the space after the number, so the count of documents may change
        // without touching this test.
        QVERIFY2(note.contains(QStringLiteral(" documents have no text on this device, so their words were not searched.")),
                 qPrintable(note));
        QVERIFY(saveSettledShot(window, QStringLiteral("creeds-not-downloaded-1280x800.png")));
        // Clearing the field leaves the tab on its discover view and not on a search.
        JOURNEY_CLICK(window, tab->searchPill()->clearButton());
        QTRY_VERIFY(tab->discoverView());
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("creeds", CreedsJourney)
namespace {
// Runs during static initialisation and enters the journey with its one stage, named as in the
// macro above.
const bool kCreedsJourney = registerJourney("creeds", {QStringLiteral("creeds")});
}
#include "creeds_journey_test.moc"
