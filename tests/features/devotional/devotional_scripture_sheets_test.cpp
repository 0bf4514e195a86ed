/*
 * Drives the real widgets from the outside: each test builds a rig, sets the reader's level,
 * creates a sheet or view and polls until its async work has arrived. The level must be set before
 * the view is made, since a view's contents are checked against the level it started with. Several
 * tests start two requests and then run the older one to its end, to prove that a late answer
 * can't replace the newer choice. Screenshots are taken once the slides and loads are over.
 */
#include "support/booted_window.h"
#include "devotional_scripture_rig.h"
#include "devotional_views_fixture.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"
#include "features/devotional/presentation/widgets/devotional_lexeme_sheet.h"
#include "features/devotional/presentation/widgets/devotional_listen_button.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_verse_list.h"
#include "features/devotional/presentation/widgets/devotional_verse_sheet.h"
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The translation the word lookups and book names below ask for.
const QString kSheetKjv = QStringLiteral("kjv");

// Installed commentaries of one remark each on Romans 8:28, named by their authors.
CommentaryCompactIndex romansIndex(const QString &id)
{
    // Remarks are nested by book name, chapter and verse, and a verse holds an array even for one
    // remark. The id doubles as the author, so a test can tell from a shown entry which work it
    // came from.
    Json json = {{"meta", {{"id", id.toStdString()}, {"category", "Puritans"}, {"author", id.toStdString()}}},
                 {"entries", {{"Romans", {{"8", {{"28", Json::array({Json{{"t", (id + " on Romans").toStdString()}}})}}}}}}}};
    return CommentaryCompactIndex::fromJson(json);
}

// A count of 0 still loads the store, with no works in it; the views treat that differently from a
// store that has not loaded yet.
void installIndexes(BibleStudyStore &study, int count)
{
    // The count is captured by value because the store is given the loader and may run it after
    // this function has returned.
    study.setCommentaryLoader([count]() -> QCoro::Task<QList<CommentaryCompactIndex>> {
        QList<CommentaryCompactIndex> indexes;
        // Works are named from 1, so three give work1, work2 and work3 in that order.
        for (int i = 0; i < count; ++i)
            indexes.push_back(romansIndex(QStringLiteral("work%1").arg(i + 1)));
        co_return indexes;
    });
    // Works on a fresh store and on one that has already hydrated: the latter is told to read its
    // commentaries again.
    runToEnd(study.commentariesHydrated() ? study.reloadCommentariesFromStorage() : study.hydrateCommentaries());
}

// The layout makes the view a child of the host window, which then deletes it; the returned
// pointer is borrowed. Call it once for a host, since a widget takes a single layout.
template <typename View> View *hostedIn(DevotionalScreenWindow &host, View *view, int margin = 20)
{
    auto *layout = new QVBoxLayout(&host.window);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(view);
    host.show();
    return view;
}

// The word is English on purpose: a headword of "Spirit" shows that the lemma was missing and the
// fallback was used.
WordStudyResult lexemeResult(std::optional<QString> lemma, std::optional<QString> transliteration)
{
    WordStudyResult result;
    result.word = QStringLiteral("Spirit");
    result.lexiconEntry = LexiconEntryRecord{.sourceId = QStringLiteral("strongs"),
                                             .strongNumber = QStringLiteral("G4151"),
                                             .lemma = std::move(lemma),
                                             .definition = QStringLiteral("a current of air, breath"),
                                             .transliteration = std::move(transliteration)};
    return result;
}

// "loved" in John 3:16 (KJV), G25.
void openLovedSheet(DevotionalScreenWindow &host, DevotionalScriptureRig &rig)
{
    // Detached, so the test goes on while the sheet is up and polls for its widgets. Occurrences
    // count from 0: this is the first "loved" in the verse.
    startDetached(showDevotionalLexemeSheet(&host.window, rig.services(),
                                            {.bookId = QStringLiteral("john"), .chapter = 3, .occurrence = 0,
                                             .translationId = kSheetKjv, .verse = 16,
                                             .word = QStringLiteral("loved")}));
}

// Gives up its turn before throwing, so the sheet content first holds a pending lookup and then
// meets the failure, as with a real one.
QCoro::Task<WordStudyResult> failedLexemeLookup()
{
    co_await nextTurn();
    throw std::runtime_error("no entry");
}

// The open sheet has slid all the way in.
bool sheetSettled(QWidget &window)
{
    // With no sheet this is null and the answer is false, so it can be polled before the sheet
    // exists.
    const ModalSheet *sheet = window.findChild<ModalSheet *>();
    // QRect::bottom() is one less than top plus height, hence the 1. A 600 high panel at 260 has
    // its bottom at 859; with no gap, 859 + 1 is the full height of an 860 sheet. The height check
    // rejects a panel that is in place but has little in it yet.
    return sheet && sheet->panel()->geometry().bottom() + 1 + sheet->bottomGap() == sheet->height() && sheet->panel()->height() > 200;
}

// QVERIFY leaves this helper, not the test that called it: a failed shot marks the test as failed
// and the test still runs on.
void saveWindow(QWidget &window, const QString &name)
{
    QVERIFY(saveSettledShot(window, name));
}

} // namespace

// The verse sheet, the lexeme sheet and the word-study step over the real
// KJV, the installed Concise Commentary, online excerpts from the local
// backend and the Strong's dictionaries.
class DevotionalScriptureSheetsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theVerseSheetShowsTheConciseCommentary()
    {
        DevotionalScriptureRig rig;
        // The seasoned level makes no cut, so the entries shown are all that were found.
        rig.setFamiliarity(ScriptureFamiliarity::seasoned);
        DevotionalScreenWindow host(QSize(420, 860));
        host.show();
        startDetached(showDevotionalVerseSheet(&host.window, rig.services(), QStringLiteral("romans"), 8, 28));
        DevotionalVerseSheetContent *sheet = nullptr;
        // The assignment sits inside the polled condition: the search is repeated until the
        // sheet's content exists, and the pointer is then set for the lines below.
        QTRY_VERIFY((sheet = host.window.findChild<DevotionalVerseSheetContent *>()));
        QCOMPARE(sheet->referenceText(), QStringLiteral("Romans 8:28"));
        QTRY_VERIFY(!sheet->commentary()->loading());
        const QList<CommentaryEntry> &shown = sheet->commentary()->shownEntries();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().author, QStringLiteral("Matthew Henry"));
        // Finished loading is not yet drawn: the page must be visible and the slide over, or the
        // picture would catch the sheet halfway.
        QTRY_VERIFY(host.window.findChild<DevotionalCommentaryPage *>() &&
                    host.window.findChild<DevotionalCommentaryPage *>()->isVisible() && sheetSettled(host.window));
        saveWindow(host.window, QStringLiteral("devotional-verse-sheet-romans-8-28-420x860.png"));

        // "Open in Bible": the sheet closes and the reader opens at the verse with a new flash.
        const QString first = sheet->bibleLocation();
        // The flash number must be the last parameter, as toInt() would give 0 for text with more
        // after it. The test compares with the number found, not a fixed one: if the location ends
        // in flash=3, the tap must lead to flash=4.
        const int n = first.section(QStringLiteral("flash="), 1).toInt();
        tap(host.window.findChild<TapSurface *>(QStringLiteral("DevotionalVerseSheetOpenInBible")));
        // Checked without waiting, so the tap has to change the route before it returns. The
        // sheet's removal takes longer and is polled for below.
        QCOMPARE(rig.listening.router->location(),
                 QStringLiteral("/bible?book=romans&chapter=8&verse=28&drawer=open&flash=%1").arg(n + 1));
        QTRY_VERIFY(!host.window.findChild<DevotionalVerseSheetContent *>());
    }

    void theCommentaryIsCutByFamiliarity()
    {
        // Without the Concise Commentary the four works installed next are the whole supply, and
        // exact counts can be expected.
        DevotionalScriptureRig rig(false);
        installIndexes(rig.study, 4);
        rig.setFamiliarity(ScriptureFamiliarity::beginner);
        {
            // The inner scope ends this view before the level changes, so the second count comes
            // from a newly built view.
            DevotionalCommentaryView view(rig.services(), QStringLiteral("romans"), 8, 28);
            QTRY_VERIFY(!view.loading());
            QCOMPARE(view.shownEntries().size(), 1);
            // One entry has nothing to page through, so the footer names the source count; with
            // four it shows the position, "1 / 4".
            QCOMPARE(view.footer()->counterText(), QStringLiteral("1 source"));
        }
        rig.setFamiliarity(ScriptureFamiliarity::seasoned);
        DevotionalCommentaryView view(rig.services(), QStringLiteral("romans"), 8, 28);
        QTRY_VERIFY(!view.loading());
        QCOMPARE(view.shownEntries().size(), 4);
        QCOMPARE(view.footer()->counterText(), QStringLiteral("1 / 4"));
        QCOMPARE(view.shownEntries().first().author, QStringLiteral("work1"));
    }

    void installedEntriesComeBeforeOnlineExcerpts()
    {
        // Psalm 23:1: two installed works, and the Treasury of David and Scofield online.
        DevotionalScriptureRig rig(false);
        // A loader of its own, because installIndexes() writes remarks on Romans and this test
        // needs Psalm 23:1.
        rig.study.setCommentaryLoader([]() -> QCoro::Task<QList<CommentaryCompactIndex>> {
            QList<CommentaryCompactIndex> indexes;
            for (const char *id : {"one", "two"}) {
                // The index is keyed by the book's name, "Psalms", while the view is asked for the
                // id "psalms"; finding the remarks depends on the one being turned into the other.
                Json json = {{"meta", {{"id", id}, {"category", "Puritans"}, {"author", id}}},
                             {"entries", {{"Psalms", {{"23", {{"1", Json::array({Json{{"t", "installed"}}})}}}}}}}};
                indexes.push_back(CommentaryCompactIndex::fromJson(json));
            }
            co_return indexes;
        });
        runToEnd(rig.study.reloadCommentariesFromStorage());
        rig.setFamiliarity(ScriptureFamiliarity::seasoned);
        int online = 0;
        {
            // First an uncut view, to learn that online excerpts do arrive; without them the third
            // place checked below could not be filled.
            DevotionalCommentaryView all(rig.services(), QStringLiteral("psalms"), 23, 1);
            QTRY_VERIFY(!all.loading());
            // Takes away the two installed works. The number of excerpts depends on the fixture,
            // so at least one is asked for and no exact count.
            online = int(all.shownEntries().size()) - 2;
            QVERIFY2(online >= 1, "the local backend's excerpts reach the view");
        }
        rig.setFamiliarity(ScriptureFamiliarity::some);
        DevotionalCommentaryView view(rig.services(), QStringLiteral("psalms"), 23, 1);
        QTRY_VERIFY(!view.loading());
        // The middle level keeps three: both installed works in their loading order, then the
        // first online excerpt. If the excerpts came first, "one" and "two" would lose their
        // places.
        QCOMPARE(view.shownEntries().size(), 3);
        QCOMPARE(view.shownEntries()[0].author, QStringLiteral("one"));
        QCOMPARE(view.shownEntries()[1].author, QStringLiteral("two"));
        QVERIFY(view.shownEntries()[2].author != QStringLiteral("one"));
    }

    void aSpinnerUntilCommentariesLoadThenTheEmptyText()
    {
        DevotionalScriptureRig rig(false);
        DevotionalCommentaryView view(rig.services(), QStringLiteral("jude"), 1, 25);
        QCOMPARE(view.state(), QStringLiteral("spinner"));
        QTRY_VERIFY(!view.loading());
        // loading() can be false while the spinner stays: an empty text now would claim there is
        // no commentary before the installed works are known.
        QCOMPARE(view.state(), QStringLiteral("spinner")); // the store has loaded nothing yet
        // Loads the store with no works. The same view must notice this by itself, as nothing is
        // called on it between here and the check.
        installIndexes(rig.study, 0);
        QTRY_COMPARE(view.state(), QStringLiteral("empty"));
        auto *empty = view.findChild<KitText *>(QStringLiteral("DevotionalCommentaryEmpty"));
        QCOMPARE(empty->text(),
                 QStringLiteral("No commentary for this verse yet.\nDownload a commentary in the Library to see it here."));
    }

    void anOlderVersesExcerptsAreDropped()
    {
        DevotionalScriptureRig rig(false);
        // With no installed works, an entry that shows up can only be an online excerpt.
        installIndexes(rig.study, 0);
        rig.setFamiliarity(ScriptureFamiliarity::seasoned);
        DevotionalCommentaryView view(rig.services(), QStringLiteral("psalms"), 23, 1);
        // Moved on before Psalm 23:1's excerpts came: only Jude 25's (none) count.
        view.setVerse(QStringLiteral("jude"), 1, 25);
        // The event loop did not run between the two requests, so both are under way when this
        // wait begins.
        QTRY_VERIFY(!view.loading());
        QCOMPARE(view.state(), QStringLiteral("empty"));
        // Psalm 23:1 has excerpts: once a later query for them has answered, the older one has too.
        QVERIFY(!runToEnd(CommentaryCatalogService::instance().catalogCommentariesForVerse(
                              QStringLiteral("Psalms"), QStringLiteral("psalms"), 23, 1))
                     .isEmpty());
        // Lets work queued by the older answer run before the second look; without it the check
        // could pass merely because that work was still waiting.
        QCoreApplication::processEvents();
        QCOMPARE(view.state(), QStringLiteral("empty"));
        QVERIFY(view.shownEntries().isEmpty());
    }

    // The lookup gives something to show in each case: the name when it is known, or else the id
    // it was asked for.
    void aBookMissingFromTheIndexKeepsItsOwnName()
    {
        DevotionalScriptureRig rig(false);
        QCOMPARE(devotionalBookName(BibleJsonService::instance(), QStringLiteral("romans"), kSheetKjv),
                 QStringLiteral("Romans"));
        QCOMPARE(devotionalBookName(BibleJsonService::instance(), QStringLiteral("tobit"), kSheetKjv),
                 QStringLiteral("tobit"));
        // A translation that isn't loaded doesn't cost the book its name.
        QVERIFY(devotionalBookName(BibleJsonService::instance(), QStringLiteral("romans"),
                                   QStringLiteral("not-loaded")) == QStringLiteral("Romans"));
    }

    void theLexemeSheetShowsTheHeaderAndChart()
    {
        DevotionalScriptureRig rig;
        rig.setFamiliarity(ScriptureFamiliarity::seasoned);
        DevotionalScreenWindow host(QSize(420, 860));
        host.show();
        openLovedSheet(host, rig);
        // The chart is waited for first because it needs the long read; the header is then
        // expected to be there already.
        QWidget *graph = nullptr;
        // The renderings read the whole KJV: with the suite running at once that took 27 s.
        QTRY_VERIFY_WITH_TIMEOUT((graph = host.window.findChild<QWidget *>(QStringLiteral("DevotionalLexemeRenderings"))),
                                 60000);
        auto *header = host.window.findChild<DevotionalLexiconHeader *>();
        QVERIFY(header);
        // The headword is the Greek lemma, not the English "loved" that was tapped.
        QCOMPARE(header->findChild<KitText *>(QStringLiteral("DevotionalLexiconHeadword"))->text(),
                 QStringLiteral("\u1F00\u03B3\u03B1\u03C0\u03AC\u03C9"));
        // Found is not enough for the picture: both parts must be visible and the sheet at rest.
        QTRY_VERIFY(graph->isVisible() && header->isVisible() && sheetSettled(host.window));
        saveWindow(host.window, QStringLiteral("devotional-lexeme-loved-420x860.png"));
    }

    void aBeginnerSeesNoChartAndAMissingEntryIsSaid()
    {
        DevotionalScriptureRig rig;
        rig.setFamiliarity(ScriptureFamiliarity::beginner);
        DevotionalScreenWindow host(QSize(420, 860));
        host.show();
        openLovedSheet(host, rig);
        QTRY_VERIFY_WITH_TIMEOUT(host.window.findChild<DevotionalLexiconHeader *>(), 60000);
        // Checked once the header is up, which shows that the lookup has answered and the chart
        // was left out.
        QVERIFY(!host.window.findChild<QWidget *>(QStringLiteral("DevotionalLexemeRenderings")));
        host.window.findChild<ModalSheet *>()->close();
        // Waits until the sheet is really gone; closing it takes a while, and the next part starts
        // with a content widget of its own.
        QTRY_VERIFY(!host.window.findChild<ModalSheet *>());

        // A lookup that finds nothing keeps the word's punctuation in the message.
        DevotionalLexemeSheetContent content(QStringLiteral("Spirit,"),
                                             WordLookup{SharedTask<WordStudyResult>(failedLexemeLookup()),
                                                        SharedTask<WordStudyResult>(failedLexemeLookup())},
                                             ScriptureFamiliarity::seasoned, nullptr);
        // Both tasks of the lookup fail, so neither can supply a header and the message has to
        // appear in its place.
        KitText *missing = nullptr;
        QTRY_VERIFY((missing = content.findChild<KitText *>(QStringLiteral("DevotionalLexemeMissing"))));
        QVERIFY(!content.findChild<DevotionalLexiconHeader *>());
        // The comma stays inside the quotes, because the message repeats the word as tapped and
        // not its normalised form.
        QCOMPARE(missing->text(), QStringLiteral("No lexicon entry for \u201CSpirit,\u201D."));
    }

    void theLexiconHeaderShowsWhatTheEntryHas()
    {
        {
            // The full entry: the transliteration appears in square brackets and the definition
            // has a widget of its own.
            DevotionalLexiconHeader header(lexemeResult(QStringLiteral("\u03C0\u03BD\u03B5\u1FE6\u03BC\u03B1"),
                                                        QStringLiteral("pneuma")));
            QCOMPARE(header.findChild<KitText *>(QStringLiteral("DevotionalLexiconTransliteration"))->text(),
                     QStringLiteral("[pneuma]"));
            QVERIFY(header.findChild<QWidget *>(QStringLiteral("DevotionalLexiconDefinition")));
        }
        {
            // No transliteration: no bracket line and no fallback text.
            const WordStudyResult result = lexemeResult(QStringLiteral("\u03C0\u03BD\u03B5\u1FE6\u03BC\u03B1"), QStringLiteral("  "));
            DevotionalLexiconHeader header(result);
            QVERIFY(!header.findChild<KitText *>(QStringLiteral("DevotionalLexiconTransliteration")));
            // Two spaces count as none: the helper trims the text and returns nullopt, so no empty
            // brackets can be drawn.
            QCOMPARE(DevotionalLexiconHeader::transliterationOf(result), std::nullopt);
        }
        {
            // No lemma: the result's word.
            DevotionalLexiconHeader header(lexemeResult(std::nullopt, std::nullopt));
            QCOMPARE(header.findChild<KitText *>(QStringLiteral("DevotionalLexiconHeadword"))->text(),
                     QStringLiteral("Spirit"));
        }
        // No lexicon entry at all, which is one step further than an entry without a lemma; the
        // word itself is still the headword.
        WordStudyResult bare;
        bare.word = QStringLiteral("grace");
        QCOMPARE(DevotionalLexiconHeader::headwordOf(bare), QStringLiteral("grace"));
    }

    void theWordStepChoosesTheFirstStudiableWord()
    {
        DevotionalScriptureRig rig;
        rig.setFamiliarity(ScriptureFamiliarity::seasoned);
        DevotionalScreenWindow host(QSize(1280, 800));
        auto *view = hostedIn(host, new DevotionalWordStudyView(rig.services(), QStringLiteral("john"), 3, 16), 48);
        // The long limit covers the first read of the Bible and word files.
        QTRY_COMPARE_WITH_TIMEOUT(view->state(), QStringLiteral("verse"), 60000);
        // "For" comes first in the verse but can't be studied, so the choice falls on "God".
        // Selection keys keep the capital and the punctuation of the text, unlike the lower-case
        // keys of the word map.
        QCOMPARE(view->selectedKey(), QStringLiteral("God|0"));
        QVERIFY(!view->chips().first().studiable()); // "For"
        QCOMPARE(view->hintText(), DevotionalWordStudyView::kHint);
        // The chart follows the verse after a longer wait, so it is polled for separately; being
        // visible matters for the picture.
        QTRY_VERIFY_WITH_TIMEOUT(view->findChild<QWidget *>(QStringLiteral("DevotionalWordStudyRenderings")) &&
                                     view->findChild<QWidget *>(QStringLiteral("DevotionalWordStudyRenderings"))->isVisible(),
                                 60000);
        saveWindow(host.window, QStringLiteral("devotional-word-step-john-3-16-1280x800.png"));

        // A tap on another highlighted word chooses it.
        TapSurface *son = nullptr;
        // "Son,|0" has its comma: looking for "Son|0" would find no surface.
        QTRY_VERIFY((son = view->chipSurface(QStringLiteral("Son,|0"))));
        // A word that can't be studied has no surface to tap, so it can't be chosen by pointer.
        QVERIFY(!view->chipSurface(QStringLiteral("For|0")));
        tap(son);
        QTRY_COMPARE(view->selectedKey(), QStringLiteral("Son,|0"));

        // A second choice while the first loads shows the second's result.
        view->_openWord(QStringLiteral("loved"), 0);
        view->_openWord(QStringLiteral("world,"), 0);
        // The selection moves at once, while the result is still on its way; the two are therefore
        // checked apart.
        QCOMPARE(view->selectedKey(), QStringLiteral("world,|0"));
        QTRY_COMPARE_WITH_TIMEOUT(view->shownResultWord(), QStringLiteral("world,"), 60000);
        // The first choice's lookup ends too (its files are parsed by now) and changes nothing.
        runToEnd(WordStudyService::instance()
                     .lookupWord(QStringLiteral("john"), 3, QStringLiteral("loved"), 0, kSheetKjv, 16)
                     .enriched.get());
        // Runs what the finished lookup has queued, so that an overwrite by "loved" would show in
        // the two checks below.
        QCoreApplication::processEvents();
        QCOMPARE(view->shownResultWord(), QStringLiteral("world,"));
        QCOMPARE(view->selectedKey(), QStringLiteral("world,|0"));
    }

    void theWordStepHintsAndMissingVerses()
    {
        DevotionalScriptureRig rig;
        rig.setFamiliarity(ScriptureFamiliarity::beginner);
        DevotionalWordStudyView beginner(rig.services(), QStringLiteral("john"), 3, 16);
        QTRY_COMPARE_WITH_TIMEOUT(beginner.state(), QStringLiteral("verse"), 60000);
        // A beginner gets a hint of their own; the seasoned test above compares with the other
        // text.
        QCOMPARE(beginner.hintText(), QStringLiteral("Tap a highlighted word to see what it means."));
        // A beginner's choice shows the heading alone.
        QTRY_VERIFY_WITH_TIMEOUT(beginner.findChild<DevotionalLexiconHeader *>(), 60000);
        // The header is already up here, so the missing chart is a decision and not a matter of
        // time.
        QVERIFY(!beginner.findChild<QWidget *>(QStringLiteral("DevotionalWordStudyRenderings")));

        // John 3 has far fewer than 99 verses, so the view must reach its unavailable state
        // instead of waiting on.
        DevotionalWordStudyView missing(rig.services(), QStringLiteral("john"), 3, 99);
        QTRY_COMPARE_WITH_TIMEOUT(missing.state(), QStringLiteral("unavailable"), 60000);
        QCOMPARE(missing.findChild<KitText *>(QStringLiteral("DevotionalWordStudyUnavailable"))->text(),
                 QStringLiteral("Verse unavailable."));

        // Only common numbers aligned: the hint, but nothing highlighted or chosen.
        missing._showData(DevotionalWordStudyData{.text = QStringLiteral("and the"),
                                                   .words = {{"and|0", "G2532"}, {"the|0", "G3588"}}});
        // The view was unavailable until data was put straight into it, so this also shows that it
        // can recover. The hint follows the beginner's level, not the lack of words to tap.
        QCOMPARE(missing.hintText(), DevotionalWordStudyView::kBeginnerHint);
        QVERIFY(missing.findChild<KitText *>(QStringLiteral("DevotionalWordStudyHint")));
        QCOMPARE(missing.selectedKey(), QString());
        // Both numbers, G2532 and G3588, are common: the chips exist, but none may be studied and
        // none has a surface.
        for (const DevotionalWordChip &chip : missing.chips())
            QVERIFY(!chip.studiable() && !missing.chipSurface(chip.selectionKey()));
    }

    void thePassageScreen()
    {
        DevotionalScriptureRig rig;
        rig.listening.underlines.setPinned(true);
        DevotionalScreenWindow host(QSize(1280, 800));
        auto *view = hostedIn(host, new DevotionalPassageView(rig.services(), {.bookId = QStringLiteral("john"),
                                                                               .chapter = 3,
                                                                               .firstVerse = 16,
                                                                               .lastVerse = 20,
                                                                               .headerLabel = QStringLiteral("John 3:16-20")}),
                              48);
        // The list exists once the chapter has loaded; it is fetched after this wait, as an
        // earlier pointer would be null.
        QTRY_VERIFY_WITH_TIMEOUT(view->verseList(), 60000);
        DevotionalVerseList *list = view->verseList();
        // The words arrive after the verses. Checking both ends of the range, 16 and 20, guards
        // against a picture with the alignment half done.
        QTRY_VERIFY_WITH_TIMEOUT(!list->wordsOf(20).isEmpty() && !list->wordsOf(16).isEmpty(), 60000);
        QTRY_COMPARE(view->findChild<DevotionalListenButton *>()->face(), DevotionalListenButton::Face::idle);
        QTRY_COMPARE(view->progressBar()->progress(), 1.0);
        saveWindow(host.window, QStringLiteral("devotional-passage-john-3-1280x800.png"));

        // "Expand": the same verses in the full-screen reader.
        tap(view->findChild<TapSurface *>(QStringLiteral("DevotionalPassageExpand")));
        DevotionalVerseList *reader = nullptr;
        // The search starts at the reader and not at the window, where the passage view's own list
        // would also match. The tap must have created the reader before it returns, since the
        // first poll already calls through it.
        QTRY_VERIFY((reader = host.window.findChild<QWidget *>(QStringLiteral("DevotionalPassageReader"))
                                  ->findChild<DevotionalVerseList *>()));
        // The page is the part that slides; its y reaches 0 when it has arrived.
        QWidget *page = host.window.findChild<QWidget *>(QStringLiteral("DevotionalPassageReaderPage"));
        // Its words aligned and its slide over.
        QTRY_VERIFY(!reader->wordsOf(16).isEmpty() && reader->isVisible() && page->y() == 0);
        saveWindow(host.window, QStringLiteral("devotional-passage-reader-john-3-1280x800.png"));

        // Escape to the window puts the reader away, as its close button does.
        QTest::keyClick(host.window.windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!host.window.findChild<QWidget *>(QStringLiteral("DevotionalPassageReader")));
    }
};

// The .moc include has to stay below the class, whose Q_OBJECT is in this .cpp file.
LECTORIO_TEST(DevotionalScriptureSheetsTest)
#include "devotional_scripture_sheets_test.moc"
