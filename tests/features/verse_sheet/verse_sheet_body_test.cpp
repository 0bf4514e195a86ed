/*
 * Builds a VerseSheetBody over faked services, taps its widgets and checks the labels, state,
 * routes and clipboard that result. A rig supplies the store, window and services; its fields must
 * be set before the body is built, because the body asks for online commentaries while it is being
 * constructed. A gate can hold that answer back, so a test can look at the loading state or choose
 * the order in which answers arrive. Results that arrive through coroutines or animations are
 * polled with the QTRY macros, which run the event loop between tries.
 */
#include "features/commentaries/application/commentary_voice_copy.h"
#include "features/commentaries/presentation/widgets/commentary_card_body.h"
#include "features/commentaries/presentation/widgets/commentary_text_view.h"
#include "features/commentaries/presentation/widgets/commentary_voice_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_card.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/reader_core/presentation/widgets/translation_notice_links.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_passages_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analytics_study_fixture.h"
#include "support/booted_window.h"
#include "support/fixture_assets.h"
#include "support/kit_fixtures.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Holds a fake load until the test lets it go.
class SheetLoadGate final : public QObject {
    Q_OBJECT
public:
    // Wakes only the loads already waiting on the signal. An emission is not remembered, so a load
    // that starts to wait afterwards stays held until the next call.
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// The arguments are taken by value because the coroutine's frame must own them: it may resume long
// after the caller's own objects have gone.
QCoro::Task<QList<CommentaryEntry>> gatedSheetEntries(QPointer<SheetLoadGate> gate, QList<CommentaryEntry> entries)
{
    // A null gate skips the wait, so the task runs to its end during the call itself and the
    // entries are ready when it returns.
    if (gate)
        co_await qCoro(gate.data(), &SheetLoadGate::opened);
    co_return entries;
}

// Answers at once in both cases. The exception is kept in the returned task and thrown again where
// that task is awaited, so a failed lookup reaches the sheet there and not at the call.
QCoro::Task<QList<ConfessionVerseHit>> sheetConfessions(QList<ConfessionVerseHit> hits, bool fail)
{
    if (fail)
        throw std::runtime_error("offline");
    co_return hits;
}

// The place is fixed at Genesis 1:26, and a test that needs another verse overwrites it
// afterwards. The author is part of the id, so two voices on the same verse get different ids,
// such as "Matthew Henry-Genesis-1-26-1".
CommentaryEntry sheetEntry(const QString &author, const QString &text)
{
    CommentaryEntry entry;
    entry.id = author + QStringLiteral("-Genesis-1-26-1");
    entry.author = author;
    entry.text = text;
    entry.bookName = QStringLiteral("Genesis");
    entry.chapter = 1;
    entry.verse = 26;
    return entry;
}

// A loaded store, a window and the services the sheet reaches, with every push recorded.
struct VerseSheetRig {
    // The order of the members matters. They are destroyed in reverse, so the window, with any
    // body it owns, goes before the router and the store that the services point to.
    EmptyAnalyticsStudy study;
    std::unique_ptr<Router> router = makeKitRouter();
    QWidget window;
    // Locations in the order they were pushed. Nothing navigates, so a test compares this list
    // with the routes it expects.
    QStringList pushed;
    int closes = 0;
    // Serves every held load of the rig, so opening it lets all of those waiting go together. A
    // test that must release loads one by one brings its own gates.
    SheetLoadGate gate;
    // Copied into a load when the sheet asks for it. Changing the list afterwards does not alter
    // an answer already on its way.
    QList<CommentaryEntry> online;
    QList<ConfessionVerseHit> hits;
    bool creedsFail = false;
    // The online commentaries wait for the gate; else they answer at once.
    bool holdOnline = false;

    // A phone-sized window. The selection bar's test depends on this width, at which the bar's
    // hint needs two lines.
    VerseSheetRig() { window.resize(420, 860); }

    // The lambdas keep a pointer to this rig and read its fields when they are called, so the rig
    // must stay where it is and outlive each body given these services. A test may replace single
    // entries in the returned copy before passing it on.
    VerseSheetServices services()
    {
        VerseSheetServices made;
        made.text = &BibleJsonService::instance();
        made.study = &study.store;
        made.router = router.get();
        made.push = [this](const QString &location) { pushed << location; };
        made.onlineCommentaries = [this](QString, QString, int, int) {
            return gatedSheetEntries(holdOnline ? &gate : nullptr, online);
        };
        made.confessionMatches = [this](QString, int, int) { return sheetConfessions(hits, creedsFail); };
        return made;
    }

    // The body belongs to the window and lives as long as the rig, so callers must not delete it.
    // Without a tab the sheet picks its own, which the tests below find to be the commentaries.
    VerseSheetBody *open(const QString &bookId, const QString &bookName, int chapter, int verse,
                         std::optional<VerseSheetTab> tab = std::nullopt)
    {
        VerseSheetInputs inputs{.bookId = bookId, .bookName = bookName, .chapter = chapter, .verse = verse,
                                .translationId = QStringLiteral("kjv"), .initialTab = tab};
        // Only counts the requests to close. The body stays alive, so a test can still inspect it
        // afterwards.
        inputs.onClose = [this] { ++closes; };
        auto *body = new VerseSheetBody(std::move(inputs), services(), &window);
        body->resize(window.size());
        window.show();
        body->show();
        return body;
    }
};

// Matches the whole text of a label, not a part of it, and returns null when no label fits.
// Visibility is judged relative to the root, so a label inside a hidden panel below it does not
// count, while a root that is itself hidden makes no difference.
KitText *shownSheetText(QWidget *root, const QString &text)
{
    for (KitText *label : root->findChildren<KitText *>())
        if (label->text() == text && label->isVisibleTo(root))
            return label;
    return nullptr;
}

// The id is passed in and not derived from the reference, so the caller has to keep the two in
// step: "john_3_16" goes with John, 3, 16. The end of the range stays unset, which makes this a
// single verse.
BiblePassage sheetStudyRow(const QString &id, const QString &book, int chapter, int verse, const QString &text)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = {.book = book, .chapter = chapter, .verseStart = verse};
    passage.text = text;
    return passage;
}

// The section holds the same proof twice on purpose, so that a sheet which failed to merge
// repeated citations would show a different text.
ConfessionVerseHit catechismHit()
{
    ConfessionSection section;
    section.id = QStringLiteral("q3");
    section.label = QStringLiteral("Q. 3");
    ConfessionProofText proof;
    proof.bookId = QStringLiteral("2-timothy");
    proof.chapterStart = 3;
    proof.verseStart = 16;
    proof.citation = QStringLiteral("2 Tim. 3:16");
    section.proofTexts = {proof, proof};
    ConfessionVerseHit hit;
    hit.document.meta.id = QStringLiteral("westminster-shorter");
    hit.document.meta.abbreviation = QStringLiteral("WSC");
    hit.document.meta.title = QStringLiteral("Westminster Shorter Catechism");
    hit.sections = {section};
    return hit;
}

} // namespace

// QTest runs the private slots in the order declared, after initTestCase, and runs a slot once for
// each row of its "_data" partner. Every test builds its own rig; what lasts between tests is
// process-wide, such as the loaded Bible text and the clipboard.
class VerseSheetBodyTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "New" and "Connect" make the verse's passage from the loaded text.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))); }

    // Until the answer comes, the content holds a loading ring and no header. An empty answer then
    // brings the header with its link to the notes and a sentence in place of the pager.
    void commentariesWaitThenSayWhenThereAreNone()
    {
        VerseSheetRig rig;
        // Must come before open(), because the load is started by the body's constructor. Set
        // later, the answer would already have been given without a wait.
        rig.holdOnline = true;
        VerseSheetBody *body = rig.open(QStringLiteral("obadiah"), QStringLiteral("Obadiah"), 1, 3);
        QVERIFY(body->content()->findChild<LoadingRing *>());
        QVERIFY(!body->content()->findChild<VerseTabHeader *>());
        rig.gate.open();
        QTRY_VERIFY(shownSheetText(body->content(), QStringLiteral("No commentaries found for this verse.")));
        auto *header = body->content()->findChild<VerseTabHeader *>();
        QVERIFY(header);
        QCOMPARE(header->title(), QStringLiteral("Commentaries"));
        QVERIFY(header->findChild<NetBibleNotesLink *>());
        QVERIFY(!body->content()->findChild<CommentaryVoicePager *>());
    }

    // The cards keep the order of the answer, so the first entry is card 0 and the counter starts
    // at "1 / 2".
    void onlineVoicesArePagedInOrder()
    {
        VerseSheetRig rig;
        rig.holdOnline = true;
        rig.online = {sheetEntry(QStringLiteral("Matthew Henry"), QStringLiteral("Man was made to be a little world.")),
                      sheetEntry(QStringLiteral("C. I. Scofield"), QStringLiteral("Elohim is a uni-plural noun."))};
        VerseSheetBody *body = rig.open(QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, 26);
        rig.gate.open();
        QTRY_VERIFY(body->content()->findChild<CommentaryVoicePager *>());
        auto *pager = body->content()->findChild<CommentaryVoicePager *>();
        QCOMPARE(pager->count(), 2);
        QCOMPARE(pager->card(0)->voice().author, QStringLiteral("Matthew Henry"));
        QCOMPARE(pager->card(1)->voice().author, QStringLiteral("C. I. Scofield"));
        QVERIFY(pager->footer());
        QCOMPARE(pager->footer()->counterText(), QStringLiteral("1 / 2"));
    }

    // One voice still gets a pager with a count of 1, but nothing to page through. The search of
    // the child widgets also rules out a footer that was created and merely not returned by
    // footer().
    void aLoneCommentatorHasNoPagerFooter()
    {
        VerseSheetRig rig;
        rig.holdOnline = true;
        rig.online = {sheetEntry(QStringLiteral("Matthew Henry"), QStringLiteral("Man was made to be a little world."))};
        VerseSheetBody *body = rig.open(QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, 26);
        rig.gate.open();
        QTRY_VERIFY(body->content()->findChild<CommentaryVoicePager *>());
        auto *pager = body->content()->findChild<CommentaryVoicePager *>();
        QCOMPARE(pager->count(), 1);
        QVERIFY(!pager->footer());
        QVERIFY(!pager->findChild<PagerNavFooter *>());
    }

    // The sheet moves from verse 26 to 27 while the first load is still held. The newer answer is
    // released first and the older one last, so without a guard the stale text would overwrite the
    // right one.
    void anAnswerForAnEarlierVerseIsDropped()
    {
        VerseSheetRig rig;
        // One gate for each request, in the order asked. Gates are QObjects and cannot be copied,
        // hence the shared pointers, and the list is declared before the body so that it outlives
        // the lambda that refers to it.
        QList<std::shared_ptr<SheetLoadGate>> gates;
        VerseSheetServices services = rig.services();
        services.onlineCommentaries = [&gates](QString, QString, int, int verse) {
            gates.append(std::make_shared<SheetLoadGate>());
            return gatedSheetEntries(gates.last().get(),
                                     {sheetEntry(QStringLiteral("Matthew Henry"), QStringLiteral("On %1").arg(verse))});
        };
        VerseSheetBody body({.bookId = QStringLiteral("genesis"), .bookName = QStringLiteral("Genesis"), .chapter = 1,
                             .verse = 26, .translationId = QStringLiteral("kjv")},
                            services);
        body.setInputs({.bookId = QStringLiteral("genesis"), .bookName = QStringLiteral("Genesis"), .chapter = 1,
                        .verse = 27, .translationId = QStringLiteral("kjv")});
        // Index 0 now belongs to verse 26 and index 1 to verse 27. The indexing below would be out
        // of range if either request had not been made.
        QCOMPARE(gates.size(), 2);
        gates[1]->open();
        QTRY_VERIFY(!body.state().onlineLoading());
        gates[0]->open();
        // Gives the late answer its chance to be applied. A polling check would not do here, since
        // the expected state already holds and the check would pass before the answer had any
        // effect.
        QCoreApplication::processEvents();
        QCOMPARE(body.commentaryEntries().size(), 1);
        QCOMPARE(body.commentaryEntries()[0].text, QStringLiteral("On 27"));
    }

    // Commentaries name their verses in the common numbering: a verse read in a
    // translation that numbers otherwise asks for the verse it holds.
    void commentariesAreAskedForTheCommonVerse_data()
    {
        // The first four columns say where the reader is, in the numbering of that translation;
        // "asked" is the chapter and verse the commentary service must receive.
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("asked");
        // The Hebrew text counts this psalm's title as verses 1 and 2, so its verse 3 is the
        // common verse 1.
        QTest::newRow("wlc Psalm 51:3") << "wlc" << "psalms" << 51 << 3 << "51:1";
        // Malachi has three chapters in the Hebrew. Its third runs on through the common chapter
        // 4, so 3:19 is 18 verses past the common start of that chapter, at 4:1.
        QTest::newRow("aleppo Malachi 3:19") << "aleppo" << "malachi" << 3 << 19 << "4:1";
        QTest::newRow("onkelos Genesis 32:1") << "onkelos" << "genesis" << 32 << 1 << "31:55";
        QTest::newRow("sblgnt Revelation 12:18") << "sblgnt" << "revelation" << 12 << 18 << "13:1";
        QTest::newRow("rv1909 Jonah 2:1") << "rv1909" << "jonah" << 2 << 1 << "1:17";
        // The Vulgate's psalm numbers run one behind here, so only the chapter changes. In the
        // next row both shifts apply: Psalm 50 becomes 51, and the title's two verses turn 3 into
        // 1.
        QTest::newRow("vulgate Psalm 22:1") << "vulgate" << "psalms" << 22 << 1 << "23:1";
        QTest::newRow("drc Psalm 50:3") << "drc" << "psalms" << 50 << 3 << "51:1";
        // The control row: this translation already uses the common numbering, so the numbers must
        // pass through unchanged.
        QTest::newRow("kjv Psalm 51:3") << "kjv" << "psalms" << 51 << 3 << "51:3";
    }

    void commentariesAreAskedForTheCommonVerse()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, asked);
        VerseSheetRig rig;
        QStringList askedFor;
        VerseSheetServices services = rig.services();
        // Records the request and answers with no entries. The null gate makes the answer
        // immediate, so no load is left waiting when the test ends.
        services.onlineCommentaries = [&askedFor](QString, QString, int chapter, int verse) {
            askedFor << QStringLiteral("%1:%2").arg(chapter).arg(verse);
            return gatedSheetEntries(nullptr, {});
        };
        VerseSheetBody body({.bookId = book, .bookName = book, .chapter = chapter, .verse = verse,
                             .translationId = translation},
                            services);
        // Compared without polling: the request must be made during construction, and comparing
        // the whole list also fails on a second request.
        QCOMPARE(askedFor, QStringList{asked});
        // Splits a value such as "51:1" at the colon into the pair 51 and 1. The outer parentheses
        // keep the commas inside the braces from being read as separators of macro arguments.
        QCOMPARE(body.inputs().commonVerse(), (std::pair<int, int>{asked.section(':', 0, 0).toInt(),
                                                                    asked.section(':', 1, 1).toInt()}));
    }

    // A commentary names its verses as the text being read numbers them: its
    // remark on the common Psalm 51:1–6 heads "Verses 3–8" in the Hebrew, and
    // its own "Verses 1-6" opening gives way to that heading.
    void aCommentaryNamesItsVersesAsTheTextReadNumbersThem_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("bookName");
        // The reader's own chapter and verse, in the numbering of the translation.
        QTest::addColumn<QList<int>>("read");
        // Four numbers in the common numbering: chapter and verse where the remark starts, then
        // chapter and verse where it ends.
        QTest::addColumn<QList<int>>("common");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("reference");
        // The last two strings are decoded as UTF-8 because they contain an en dash, which Latin-1
        // decoding would garble. The others are plain ASCII.
        const auto row = [](const char *name, const char *translation, const char *book, const char *bookName,
                            QList<int> read, QList<int> common, const char *heading, const char *reference) {
            QTest::newRow(name) << QString::fromLatin1(translation) << QString::fromLatin1(book)
                                << QString::fromLatin1(bookName) << read << common << QString::fromUtf8(heading)
                                << QString::fromUtf8(reference);
        };
        // The common verses 1 to 6 each move on by the two title verses, giving 3 to 8. Psalm 3
        // below has a title of one verse, so 1 to 8 become 2 to 9.
        row("wlc Psalm 51", "wlc", "psalms", "Psalms", {51, 3}, {51, 1, 51, 6}, "Verses 3\u20138", "Psalms 51:3\u20138");
        row("wlc Psalm 3", "wlc", "psalms", "Psalms", {3, 2}, {3, 1, 3, 8}, "Verses 2\u20139", "Psalms 3:2\u20139");
        row("aleppo Malachi 4", "aleppo", "malachi", "Malachi", {3, 19}, {4, 1, 4, 3}, "Verses 19\u201321",
            "Malachi 3:19\u201321");
        // Here the chapter changes as well: the common 2:28 to 2:32 is a chapter of its own in the
        // Hebrew, 3:1 to 3:5, so the copied reference must name chapter 3.
        row("wlc Joel 2:28", "wlc", "joel", "Joel", {3, 1}, {2, 28, 2, 32}, "Verses 1\u20135", "Joel 3:1\u20135");
        row("rv1909 Jonah 2", "rv1909", "jonah", "Jonah", {2, 2}, {2, 1, 2, 2}, "Verses 2\u20133", "Jonah 2:2\u20133");
        row("vulgate Psalm 23", "vulgate", "psalms", "Psalms", {22, 1}, {23, 1, 23, 3}, "Verses 1\u20133",
            "Psalms 22:1\u20133");
        // This row and the next keep their numbers. They show that the heading is still rewritten
        // with an en dash when there is no shift to make.
        row("kjv Psalm 51", "kjv", "psalms", "Psalms", {51, 1}, {51, 1, 51, 6}, "Verses 1\u20136", "Psalms 51:1\u20136");
        row("web Malachi 4", "web", "malachi", "Malachi", {4, 1}, {4, 1, 4, 3}, "Verses 1\u20133", "Malachi 4:1\u20133");
    }

    void aCommentaryNamesItsVersesAsTheTextReadNumbersThem()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(QString, bookName);
        QFETCH(QList<int>, read);
        QFETCH(QList<int>, common);
        QFETCH(QString, heading);
        QFETCH(QString, reference);
        VerseSheetRig rig;
        CommentaryEntry remark = sheetEntry(QStringLiteral("Matthew Henry"), QString());
        remark.bookName = bookName;
        remark.chapter = common[0];
        remark.verse = common[1];
        // The end carries its own chapter, so a run is converted at both ends and not by adding a
        // length to its start.
        remark.runEnd = CommentaryRunEnd{common[2], common[3]};
        // The text opens with its own range in common numbers and a plain hyphen, such as "Verses
        // 1-6. The remark." For the Hebrew Psalm 51 the card must show "Verses 3–8 The remark.",
        // with that opening gone and not repeated after the heading.
        remark.text = QStringLiteral("Verses %1-%2. The remark.").arg(common[1]).arg(common[3]);
        rig.online = {remark};
        // A stack object with the rig's window as its parent. It is declared after the rig, so it
        // is destroyed first and leaves the window's list of children before the window deletes
        // what remains there.
        VerseSheetBody body({.bookId = book, .bookName = bookName, .chapter = read[0], .verse = read[1],
                             .translationId = translation, .initialTab = VerseSheetTab::commentaries},
                            rig.services(), &rig.window);
        body.resize(rig.window.size());
        rig.window.show();
        CommentaryVoicePager *pager = nullptr;
        // The pager is looked up again on each try, because the arrival of the entries may replace
        // the content and a pointer found earlier would then dangle.
        QTRY_VERIFY((pager = body.content()->findChild<CommentaryVoicePager *>()) && pager->count() == 1);
        // Folds line breaks and runs of spaces into single spaces, so the heading and the remark
        // can be compared as one line.
        const QString shown = pager->card(0)->body()->cardBody()->text()->toPlainText().simplified();
        QCOMPARE(shown, heading + QStringLiteral(" The remark."));
        // The message and the copied text must use the reader's numbering too, or a pasted
        // reference would lead to other verses in that translation.
        QCOMPARE(commentaryVoiceCopiedMessage(pager->card(0)->voice()), QStringLiteral("Copied Matthew Henry on ") + reference);
        QVERIFY(commentaryVoiceCopyText(pager->card(0)->voice()).contains(QLatin1Char('(') + reference + QLatin1Char(')')));
    }

    // The steps build on each other: each tap starts from the tab the previous one left. The last
    // part expands and collapses the sheet on the Notes tab.
    void theGridFollowsItsGroups()
    {
        VerseSheetRig rig;
        VerseSheetBody *body = rig.open(QStringLiteral("john"), QStringLiteral("John"), 3, 16, VerseSheetTab::confessions);
        // Opened from the verse, not a word: "Word" does nothing and "Verse" is the scope.
        auto *scope = body->header()->findChild<WordVerseToggle *>();
        QVERIFY(!scope->segment(WordVerseScope::word)->isTappable());
        QVERIFY(!scope->segment(WordVerseScope::verse)->isTappable());
        // Creeds already belongs to the References group, so its button changes nothing, and the
        // group's strip of tabs stays in view.
        tap(body->tabGrid()->button(QStringLiteral("References")));
        QCOMPARE(body->state().selectedTab(), VerseSheetTab::confessions);
        QVERIFY(body->tabGrid()->strip());
        // Topics is a group of one tab, so there is no strip to choose from.
        tap(body->tabGrid()->button(QStringLiteral("Topics")));
        QCOMPARE(body->state().selectedTab(), VerseSheetTab::topics);
        QVERIFY(!body->tabGrid()->strip());
        // A tab without a builder here shows its header alone.
        QCOMPARE(body->content()->findChild<VerseTabHeader *>()->title(), QStringLiteral("Topics"));
        // This time the sheet comes from outside the group, so the same button selects the group's
        // own first tab, not the Creeds tab shown earlier.
        tap(body->tabGrid()->button(QStringLiteral("References")));
        QCOMPARE(body->state().selectedTab(), VerseSheetTab::references);
        tap(body->tabGrid()->button(QStringLiteral("Notes")));
        QCOMPARE(body->state().selectedTab(), VerseSheetTab::verseNotes);
        // Attached only now, so that the tab changes above are not counted and the single signal
        // can be put down to the expansion.
        QSignalSpy heights(body, &VerseSheetBody::heightFactorChanged);
        body->toggleExpanded();
        QCOMPARE(heights.size(), 1);
        QCOMPARE(heights.at(0).at(0).toDouble(), 0.85);
        QVERIFY(!body->header());
        // The header is gone at once, but the box around it is waited for. On collapsing, both
        // must be back without any wait.
        QTRY_VERIFY(body->headerBox()->isHidden());
        body->toggleExpanded();
        QCOMPARE(body->heightFactor(), 0.67);
        QVERIFY(body->header());
        QVERIFY(!body->headerBox()->isHidden());
    }

    void creedsShowEachCitationOnceAndOpenTheSection()
    {
        VerseSheetRig rig;
        rig.hits = {catechismHit()};
        VerseSheetBody *body =
            rig.open(QStringLiteral("2-timothy"), QStringLiteral("2 Timothy"), 3, 16, VerseSheetTab::confessions);
        QTRY_VERIFY(shownSheetText(body->content(), QStringLiteral("Q. 3")));
        // An exact match on one label: a label that listed the repeated proof twice would read
        // differently and not be found.
        QVERIFY(shownSheetText(body->content(), QStringLiteral("2 Tim. 3:16")));
        QVERIFY(shownSheetText(body->content(), QStringLiteral("WSC \u00B7 Westminster Shorter Catechism")));
        // The tap goes to the label's parent, the widget that answers it. The sheet must then ask
        // to be closed once and push a route made of the document's id and the section's id.
        tap(shownSheetText(body->content(), QStringLiteral("Q. 3"))->parentWidget());
        QCOMPARE(rig.closes, 1);
        QCOMPARE(rig.pushed, QStringList{QStringLiteral("/confessions/westminster-shorter?section=q3")});
    }

    // The lookup's exception must end as a sentence in the tab, not escape from the coroutine or
    // leave the tab loading.
    void creedsSayWhenTheLookupFails()
    {
        VerseSheetRig rig;
        rig.creedsFail = true;
        VerseSheetBody *body = rig.open(QStringLiteral("john"), QStringLiteral("John"), 3, 16, VerseSheetTab::confessions);
        QTRY_VERIFY(shownSheetText(body->content(), QStringLiteral("Unable to load confession links for this verse.")));
    }

    void studiesListTheVerseAtOnceAndNewOpensItsStudy()
    {
        VerseSheetRig rig;
        VerseSheetBody *body = rig.open(QStringLiteral("john"), QStringLiteral("John"), 3, 16, VerseSheetTab::notes);
        // Checked without polling: the list comes from the store in memory, so this tab has
        // nothing to wait for.
        QVERIFY(shownSheetText(body->content(), QStringLiteral("No studies for this verse yet.")));
        tap(body->content()->findChild<CompactSourceButton *>());
        // The route carries the id of the passage just made, built from book, chapter and verse:
        // john, 3, 16 gives "john_3_16". It is polled because the push may come after the tap
        // returns.
        QTRY_COMPARE(rig.pushed, QStringList{QStringLiteral("/diagram/john_3_16")});
        // The passage "New" made is listed at once.
        QTRY_VERIFY(body->content()->findChild<PassageCard *>());
        QVERIFY(!shownSheetText(body->content(), QStringLiteral("No studies for this verse yet.")));
    }

    void passagesSayHowToConnectAndConnectOpensThePicker()
    {
        VerseSheetRig rig;
        VerseSheetBody *body = rig.open(QStringLiteral("john"), QStringLiteral("John"), 3, 16, VerseSheetTab::references);
        auto *empty = body->content()->findChild<ReferencesEmptyState *>();
        // The null check comes first in the same expression, so a missing empty state fails the
        // test and does not crash it.
        QVERIFY(empty && empty->highlights());
        tap(body->content()->findChild<CompactSourceButton *>());
        QTRY_COMPARE(rig.pushed, QStringList{QStringLiteral("/add-reference?passageId=john_3_16")});
    }

    void aChosenPassageShowsTheSelectionBar()
    {
        VerseSheetRig rig;
        // Filled before the sheet opens, so the first build already shows both cards, in the order
        // of the references: l1 as card 0 and l2 as card 1.
        rig.study.put([](BibleStudySnapshot &data) {
            data.passages = {sheetStudyRow("john_3_16", "John", 3, 16, "For God so loved the world."),
                             sheetStudyRow("romans_5_8", "Romans", 5, 8, "But God commendeth his love toward us."),
                             sheetStudyRow("1-john_4_9", "1 John", 4, 9, "In this was manifested the love of God.")};
            data.references = {{.id = "l1", .fromPassageId = "john_3_16", .toPassageId = "romans_5_8",
                                .type = ReferenceType::parallel},
                               {.id = "l2", .fromPassageId = "john_3_16", .toPassageId = "1-john_4_9",
                                .type = ReferenceType::causeEffect, .note = QStringLiteral("  ")}};
        });
        VerseSheetBody *body = rig.open(QStringLiteral("john"), QStringLiteral("John"), 3, 16, VerseSheetTab::references);
        QList<ReferenceMatchCard *> cards = body->content()->findChildren<ReferenceMatchCard *>();
        QCOMPARE(cards.size(), 2);
        // The second reference has a note made only of spaces, which must count as no note, so its
        // card has no note label.
        QVERIFY(!cards[1]->findChild<KitText *>(QStringLiteral("ReferenceMatchNote")));
        tap(cards[0]->checkbox());
        QVERIFY(body->state().expanded());
        // Only direct children are searched, because the bar has to lie on the sheet itself, over
        // the tab, and not inside the content.
        auto *bar = body->findChild<ReferenceSelectionBar *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(bar);
        QCOMPARE(bar->countText(), QStringLiteral("1 selected"));
        // The bar reaches over the sheet's side insets, along the tab's bottom.
        const QRect tab = body->content()->geometry();
        // Only the left edge is polled. Once the bar has been laid out, its right and bottom edges
        // must be correct as well.
        QTRY_COMPARE(bar->geometry().left(), tab.left() - 20);
        QCOMPARE(bar->geometry().right(), tab.right() + 20);
        QCOMPARE(bar->geometry().bottom(), tab.bottom());
        // Its hint wraps on a phone-wide sheet, and the bar is tall enough to show it whole.
        KitText *hint = nullptr;
        for (KitText *text : bar->findChildren<KitText *>())
            if (text->text() == compareSelectionHint(1))
                hint = text;
        QVERIFY(hint);
        // Proves that the hint does wrap at this width. On a single line the height checks below
        // would pass without testing anything.
        QCOMPARE(hint->lineCountAt(hint->width()), 2);
        QVERIFY2(hint->height() >= hint->heightForWidth(hint->width()),
                 qPrintable(QStringLiteral("hint %1 px tall, needs %2").arg(hint->height()).arg(hint->heightForWidth(hint->width()))));
        QVERIFY(hint->geometry().bottom() < bar->height());
        QVERIFY(saveSettledShot(rig.window, QStringLiteral("verse-sheet-selection-bar-420x860.png")));
        // The cards are looked up afresh here and below, because a selection may rebuild the tab
        // and leave the earlier pointers dangling.
        QVERIFY(body->content()->findChildren<ReferenceMatchCard *>()[0]->checkbox()->isSelected());
        // A tap elsewhere on a card chooses it too.
        tap(body->content()->findChildren<ReferenceMatchCard *>()[1]->card());
        // The ids stand in the order in which they were chosen.
        QCOMPARE(body->state().selectedReferenceIds(), (QList<QString>{"l1", "l2"}));
        QCOMPARE(body->findChild<ReferenceSelectionBar *>(QString(), Qt::FindDirectChildrenOnly)->countText(),
                 QStringLiteral("2 selected"));
    }

    // A study saved or pulled, or the online commentaries arriving, rebuild
    // only the tabs drawn from them: the others keep their widgets, so a
    // press under way there is not lost.
    void aTabIsRebuiltOnlyForTheSourcesItShows_data()
    {
        QTest::addColumn<VerseSheetTab>("tab");
        // True changes the study store; false lets the held online voices arrive. Each row changes
        // one source only, so a rebuild can be traced to it.
        QTest::addColumn<bool>("studyChange");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("Interlinear, a study saved") << VerseSheetTab::original << true << false;
        QTest::newRow("Creeds, a study saved") << VerseSheetTab::confessions << true << false;
        QTest::newRow("Letters, a study saved") << VerseSheetTab::letters << true << false;
        QTest::newRow("Studies, a study saved") << VerseSheetTab::notes << true << true;
        // The commentaries tab is the one that draws on both sources, so it is expected to be
        // rebuilt here and in the last row.
        QTest::newRow("Commentaries, a study saved") << VerseSheetTab::commentaries << true << true;
        QTest::newRow("Interlinear, online voices") << VerseSheetTab::original << false << false;
        QTest::newRow("Studies, online voices") << VerseSheetTab::notes << false << false;
        QTest::newRow("Commentaries, online voices") << VerseSheetTab::commentaries << false << true;
    }

    void aTabIsRebuiltOnlyForTheSourcesItShows()
    {
        QFETCH(VerseSheetTab, tab);
        QFETCH(bool, studyChange);
        QFETCH(bool, rebuilt);
        // The Interlinear offers the text: the shipped books stay unread, as the panel's own tests expect.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        VerseSheetRig rig;
        // The online voices come when the test lets them, or at once.
        rig.holdOnline = !studyChange;
        rig.online = {sheetEntry(QStringLiteral("Henry"), QStringLiteral("Love gave."))};
        VerseSheetBody *body = rig.open(QStringLiteral("john"), QStringLiteral("John"), 3, 16, tab);
        // Loaded first: no read outlives the test.
        if (auto *original = body->content()->findChild<OriginalTextPanel *>())
            QTRY_VERIFY_WITH_TIMEOUT(original->isLoaded(), 10000);
        // When a study is to be saved, the voices must have arrived first, or their arrival could
        // cause the rebuild that is being measured. When the voices are the change, they are still
        // held and the condition passes at once.
        QTRY_VERIFY(!body->commentaryLoading() || !studyChange);
        // A guarded pointer becomes null when the old content is deleted. A raw address could be
        // reused by the new widget and make a rebuild look like no change.
        const QPointer<QWidget> shown = body->content();
        QVERIFY(shown);
        if (studyChange)
            rig.study.put([](BibleStudySnapshot &data) {
                data.passages = {sheetStudyRow("john_3_16", "John", 3, 16, "For God so loved the world.")};
            });
        else
            rig.gate.open();
        QTRY_VERIFY(!body->commentaryLoading());
        // Compares the widgets themselves, not what they show: a tab rebuilt to look exactly the
        // same still counts as rebuilt.
        QCOMPARE(body->content() != shown.data(), rebuilt);
    }

    void copyPutsTheVerseOnTheClipboard()
    {
        VerseSheetRig rig;
        VerseSheetBody *body = rig.open(QStringLiteral("john"), QStringLiteral("John"), 3, 16);
        // Cleared first, so that text left by something else cannot satisfy the checks. The copy
        // finishes later, which is why the first one polls.
        QGuiApplication::clipboard()->clear();
        body->copyVerse();
        QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("\"For God so loved the world")));
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("life.\" - John 3:16")));
        QTRY_VERIFY(rig.window.findChild<SnackBar *>());
        QCOMPARE(rig.window.findChild<SnackBar *>()->message(), QStringLiteral("Copied John 3:16"));
    }

    void aVerseWithoutTextIsNotCopied()
    {
        VerseSheetRig rig;
        // John 3 ends at verse 36, so there is no text to find for verse 99.
        VerseSheetBody *body = rig.open(QStringLiteral("john"), QStringLiteral("John"), 3, 99);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        body->copyVerse();
        // The message is awaited before the clipboard is read. Read straight after copyVerse(), it
        // would still hold "kept" even if a later step were about to overwrite it.
        QTRY_VERIFY(rig.window.findChild<SnackBar *>());
        QCOMPARE(rig.window.findChild<SnackBar *>()->message(), QStringLiteral("Couldn't copy John 3:99"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }
};

// The moc output is included below because the Q_OBJECT classes are declared in a source file; it
// also supplies the body of the gate's signal.
LECTORIO_TEST(VerseSheetBodyTest)
#include "verse_sheet_body_test.moc"
