// The passage picker sheet over the program's router and the built-in KJV:
// its stages and their transitions, where it sends the reader, what it
// loads, and its screens.

#include "support/booted_window.h"
#include "features/bible_search/application/bible_search_controller.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible_search/presentation/widgets/bible_search_chips.h"
#include "features/bible_search/presentation/widgets/bible_search_parts.h"
#include "features/bible_search/presentation/widgets/bible_search_result_row.h"
#include "features/bible_search/presentation/widgets/bible_search_results.h"
#include "features/bible_search/presentation/widgets/bible_search_view.h"
#include "features/passage_picker/presentation/widgets/bible_passage_picker.h"
#include "features/passage_picker/presentation/widgets/passage_picker_book_list.h"
#include "features/passage_picker/presentation/widgets/passage_picker_flight.h"
#include "features/passage_picker/presentation/widgets/passage_picker_parts.h"
#include "features/passage_picker/presentation/widgets/passage_picker_sheet.h"
#include "features/passage_picker/presentation/widgets/passage_picker_sub_selector.h"
#include "features/bible/reader_screen/reader_screen_rig.h"
#include "services/bible/bible_book_table.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/text/kit_text.h"
#include "support/scripted_connectivity_source.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"
#include "support/run_task.h"
#include "utils/async.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace passage_picker_sheet_test {

// The verse counts the picker asks for: the built-in books' own, held back
// until released, or failing a number of times first. Every call is recorded.
class ScriptedCounts final : public QObject {
    Q_OBJECT
public:
    // Read once, as a call starts: a call that begins while this is set waits for release(), even
    // if it is cleared in the meantime.
    bool hold = false;
    // How many of the coming calls fail. Each failing call takes one off, so 1 makes the next call
    // throw and the one after it succeed.
    int failures = 0;
    // Book ids in the order they were asked for, written down before the outcome is known, so held
    // and failing calls count too.
    QStringList calls;

    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();
};

// Parameters are taken by value because a coroutine keeps them in its own frame; references could
// dangle once it has been suspended. The held wait comes first, then the scripted failure, then
// the real service, so a held call can still fail after its release.
QCoro::Task<QList<int>> scriptedCounts(QPointer<ScriptedCounts> script, QString bookId, QString translationId)
{
    if (script && script->hold)
        co_await qCoro(script.data(), &ScriptedCounts::released);
    // The script may have been destroyed during the wait, which clears the QPointer, so it is
    // checked again before it is read.
    if (!script)
        throw std::runtime_error("the script is gone");
    if (script->failures > 0) {
        --script->failures;
        throw std::runtime_error("unreadable book");
    }
    // The real counts of the built-in books, which is why the tests can expect 21 chapters for
    // John and 36 verses for John 3.
    QCoro::Task<QList<int>> counts = BibleJsonService::instance().getChapterVerseCounts(bookId, translationId);
    co_return co_await std::move(counts);
}

// Runs one sheet from opening to closing and sets the flag only once the picker's task has
// finished. If that task throws, the flag stays false and waitClosed() times out. The flag is
// shared so that it outlives the rig if the task is still suspended when a test ends.
QCoro::Task<> runSheet(QPointer<QWidget> context, PassagePickerEnvironment environment, PassagePickerStart start,
                       std::shared_ptr<bool> closed)
{
    QCoro::Task<> sheet = showBiblePassagePicker(context, std::move(environment), std::move(start));
    co_await std::move(sheet);
    *closed = true;
}

// Answers a request for the book index with false at once, without suspending.
QCoro::Task<bool> noBookList() { co_return false; }

void settle()
{
    // Handling one event can post others, such as a layout after a click, so several rounds are
    // run. This does not wait for animations or loads; those need a qWaitFor or QTRY check.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A failed check in here leaves only this helper, not the test that called it. Callers that go on
// with several steps have to look at QTest::currentTestFailed() themselves, as transitions() does.
void click(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

const PassagePickerStart kJohn316{.bookId = QStringLiteral("john"), .chapter = 3, .verse = 16};

// One window with its router, the scripted counts and the latest picker. Members are destroyed in
// reverse order, so counts goes before reader, whose window may still hold an open picker. That is
// why the counts are handed out through a QPointer.
struct PickerRig {
    ReaderRig reader;
    ScriptedCounts counts;
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
    QPointer<BiblePassagePicker> picker;

    explicit PickerRig(QSize size = {1280, 800}) : reader(size) {}

    // The program's own environment with one change: verse counts go through the script.
    // Navigation stays real, so a choice in the sheet really moves the router.
    [[nodiscard]] PassagePickerEnvironment environment()
    {
        PassagePickerEnvironment environment = passagePickerEnvironment(*reader.router, *reader.services);
        // Captures a QPointer rather than the rig, as the picker may ask after the script is gone;
        // then nothing is recorded and the task throws.
        environment.source.chapterVerseCounts = [script = QPointer<ScriptedCounts>(&counts)](QString bookId,
                                                                                             QString translationId) {
            if (script)
                script->calls << bookId;
            return scriptedCounts(script, std::move(bookId), std::move(translationId));
        };
        return environment;
    }

    // Opens a sheet and returns its picker, or null when none was built. It does not wait for the
    // slide-in; tests that measure positions or click the barrier call slidIn() next. The same rig
    // can open a sheet again after the last one closed.
    BiblePassagePicker *open(PassagePickerStart start = kJohn316,
                             std::optional<PassagePickerEnvironment> custom = std::nullopt)
    {
        *closed = false;
        // The picker is looked for right after this line, so the task has to build it before its
        // first suspension. QCoro tasks start running at once, which makes that possible.
        startDetached(runSheet(reader.view.get(), custom ? std::move(*custom) : environment(), std::move(start), closed));
        // The newest: one closed before may still wait for its deletion.
        const QList<BiblePassagePicker *> pickers = reader.view->findChildren<BiblePassagePicker *>();
        picker = pickers.isEmpty() ? nullptr : pickers.constLast();
        settle();
        return picker;
    }

    [[nodiscard]] BarrierDialog *dialog() const { return reader.view->findChild<BarrierDialog *>(); }

    // True once the dialog has slid in fully, false after 5 seconds. Until then the sheet is still
    // moving and points taken from its widgets go stale.
    [[nodiscard]] bool slidIn() const
    {
        return QTest::qWaitFor([this] { return dialog() && dialog()->shown() >= 1.0; }, 5000);
    }

    [[nodiscard]] bool waitClosed() const
    {
        return QTest::qWaitFor([this] { return *closed; }, 5000);
    }
};

// Finds a chip by the text it shows: the book's abbreviation, or the id itself if the table has
// none. Hidden chips are passed over, so a book in a collapsed section gives null.
PickerChip *bookChip(BiblePassagePicker *picker, const QString &bookId)
{
    const QString label = bibleBookAbbreviation(bookId).value_or(bookId);
    for (PickerChip *chip : picker->findChildren<PickerChip *>())
        if (chip->isVisible() && chip->label() == label)
            return chip;
    return nullptr;
}

// The name reads like "Chapter: 3", so matching up to the colon finds the field whatever its
// value, the dash for no value included. Gives null when no such field is visible.
PassageLocationField *locationField(BiblePassagePicker *picker, const QString &label)
{
    for (PassageLocationField *field : picker->findChildren<PassageLocationField *>())
        if (field->isVisible() && field->accessibleName().startsWith(label + QStringLiteral(":")))
            return field;
    return nullptr;
}

bool hasText(QWidget *root, const QString &text)
{
    for (KitText *label : root->findChildren<KitText *>())
        if (label->isVisible() && label->text() == text)
            return true;
    return false;
}

bool showsProgress(QWidget *root)
{
    for (QWidget *ring : root->findChildren<QWidget *>(QStringLiteral("PickerProgress")))
        if (ring->isVisible())
            return true;
    return false;
}

// The grid of the chapter or verse stage appears only after the counts have loaded, so this waits
// up to 5 seconds and gives null if it does not come. The pointer is a QPointer because events run
// during the wait and may delete the picker.
PickerNumberGrid *stageGrid(QPointer<BiblePassagePicker> picker)
{
    if (!QTest::qWaitFor([picker] { return picker && picker->subSelector() && picker->subSelector()->grid(); }, 5000))
        return nullptr;
    return picker->subSelector()->grid();
}

PickerNumberGrid *inlineChapters(QPointer<BiblePassagePicker> picker)
{
    if (!QTest::qWaitFor([picker] { return picker && picker->bookList() && picker->bookList()->chapterGrid(); }, 5000))
        return nullptr;
    return picker->bookList()->chapterGrid();
}

// Collects the list's rows of one type in order. A row without a widget and a row of another type
// both come out of qobject_cast as null and are left out.
template <typename Widget> QList<Widget *> builtRows(BibleSearchView *view)
{
    QList<Widget *> out;
    ReaderScrollView *list = view->results()->scrollView();
    for (int i = 0; i < list->rowCount(); ++i)
        if (auto *widget = qobject_cast<Widget *>(list->rowWidget(i)))
            out.append(widget);
    return out;
}

// Searches the reference and opens its card.
void openReferenceHit(BibleSearchView *view, const QString &reference)
{
    QVERIFY(view);
    view->tryText(reference);
    // Only ready ends this wait. A whole book such as Genesis gets there, while a verse reference
    // like John 3:16 ends in referenceOnly and would run into the timeout.
    QVERIFY(QTest::qWaitFor([view] { return view->controller().status() == BibleSearchStatus::ready; }, 60000));
    settle();
    const QList<BibleSearchReferenceCard *> cards = builtRows<BibleSearchReferenceCard>(view);
    QVERIFY(!cards.isEmpty());
    click(cards.first());
}

// One step of a path through the sheet, as written in the transition table.
void runStep(PickerRig &rig, const QString &step)
{
    BiblePassagePicker *picker = rig.picker;
    QVERIFY2(picker, qPrintable(step));
    const QString kind = step.section(QLatin1Char(':'), 0, 0);
    // Steps look like "kind" or "kind:argument". For "chapter:8" this is 8; with no number, as in
    // "back" or "book:john", toInt gives 0 and the branch does not use it.
    const int number = step.section(QLatin1Char(':'), 1, 1).toInt();
    if (kind == QStringLiteral("searchEntry")) {
        click(picker->findChild<PickerSearchEntry *>());
    } else if (kind == QStringLiteral("chapterField")) {
        click(locationField(picker, QStringLiteral("Chapter")));
    } else if (kind == QStringLiteral("verseField")) {
        click(locationField(picker, QStringLiteral("Verse")));
    } else if (kind == QStringLiteral("book")) {
        click(bookChip(picker, step.section(QLatin1Char(':'), 1, 1)));
    } else if (kind == QStringLiteral("chapter")) {
        PickerNumberGrid *grid = inlineChapters(picker);
        QVERIFY(grid);
        click(grid->cell(number));
    } else if (kind == QStringLiteral("verse")) {
        // There is no wait here: the counts came with the chapter grid, so the verse grid must
        // stand as soon as a chapter has been clicked.
        QVERIFY(picker->bookList() && picker->bookList()->verseGrid());
        click(picker->bookList()->verseGrid()->cell(number));
    } else if (kind == QStringLiteral("stageNumber")) {
        PickerNumberGrid *grid = stageGrid(picker);
        QVERIFY(grid);
        // Read before the click, which may change the stage. A chapter number first flies to the
        // title and the stage changes on landing, so only that case waits for the verse stage.
        const bool chapters = picker->state().stage == PickerStage::chapters;
        click(grid->cell(number));
        if (chapters)
            QTRY_COMPARE(int(picker->state().stage), int(PickerStage::verses));
    } else if (kind == QStringLiteral("back")) {
        if (picker->subSelector())
            click(picker->subSelector()->backButton());
    } else if (kind == QStringLiteral("insights")) {
        QVERIFY(stageGrid(picker));
        click(picker->subSelector()->insightsRow());
    } else if (kind == QStringLiteral("searchBack")) {
        click(picker->searchView()->backButton());
    } else if (kind == QStringLiteral("hit")) {
        openReferenceHit(picker->searchView(), QStringLiteral("Genesis"));
    } else if (kind == QStringLiteral("close")) {
        // Without a stage close button, the first visible round button with the tooltip "Close" is
        // taken. If there is none either, click() fails on the null.
        PickerRoundButton *close = picker->stageCloseButton();
        for (PickerRoundButton *button : picker->findChildren<PickerRoundButton *>())
            if (!close && button->isVisible() && button->toolTip() == QStringLiteral("Close"))
                close = button;
        click(close);
    } else if (kind == QStringLiteral("barrier")) {
        BarrierDialog *dialog = rig.dialog();
        QVERIFY(dialog);
        // Clicks the dialog itself, in the middle and 8 px above its lower edge. The sheet must
        // leave that strip free for the click to count as one on the barrier.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(dialog->width() / 2, dialog->height() - 8));
        settle();
    } else {
        // A misspelt step fails loudly instead of being passed over.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// Tests build their rigs themselves, so script and picker start fresh in each; the books and the
// connectivity source are prepared once for the whole class.
class PassagePickerSheetTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        warmBooks("kjv", {"john", "psalms", "romans", "genesis"});
        // Offline, so that the search asks nothing of the network.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none}));
    }

    void cleanupTestCase() { ConnectivityService::instance().setSourceForTesting(nullptr); }

    // One row per way through the sheet: a comma-separated path for runStep() and what should hold
    // after it. An empty location means the sheet must still be open; otherwise it is a pattern
    // for the router's location after closing.
    void transitions_data()
    {
        QTest::addColumn<QString>("path");
        // The stage the sheet is in afterwards; closed when the location is given.
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("fromChapters");
        QTest::addColumn<QString>("location");
        const QString john316 = QStringLiteral("^/bible\\?book=john&chapter=3&verse=16&translation=kjv&flash=\\d+$");
        // The rig's router starts at /studies, and closing without a choice must leave it there.
        const QString unchanged = QStringLiteral("^/studies$");
        QTest::newRow("list: search entry") << "searchEntry" << int(PickerStage::search) << false << "";
        QTest::newRow("list: Chapter") << "chapterField" << int(PickerStage::chapters) << false << "";
        // Opened straight from the list, the verse stage has fromChapters false, and back leads to
        // the list; opened through a chapter number it is true, and back leads to the chapters.
        QTest::newRow("list: Verse") << "verseField" << int(PickerStage::verses) << false << "";
        QTest::newRow("list: inline verse")
            << "book:romans,chapter:8,verse:28" << int(PickerStage::list) << false
            << "^/bible\\?book=romans&chapter=8&verse=28&translation=kjv&flash=\\d+$";
        QTest::newRow("chapters: a chapter") << "chapterField,stageNumber:3" << int(PickerStage::verses) << true << "";
        QTest::newRow("chapters: back") << "chapterField,back" << int(PickerStage::list) << false << "";
        QTest::newRow("chapters: insights row") << "chapterField,insights" << int(PickerStage::chapters) << false << "^/insights/john$";
        QTest::newRow("verses: a verse") << "verseField,stageNumber:16" << int(PickerStage::verses) << false << john316;
        QTest::newRow("verses: back from chapters") << "chapterField,stageNumber:3,back" << int(PickerStage::chapters) << true << "";
        QTest::newRow("verses: back from the list") << "verseField,back" << int(PickerStage::list) << false << "";
        QTest::newRow("search: close") << "searchEntry,searchBack" << int(PickerStage::list) << false << "";
        QTest::newRow("search: a hit")
            << "searchEntry,hit" << int(PickerStage::search) << false
            << "^/bible\\?book=genesis&chapter=1&verse=1&translation=kjv&flash=\\d+$";
        // Makes eight rows, from "list: close" to "search: barrier": both ways of closing in each
        // of the four stages. The prefixes end in a comma so that the last step can be joined on;
        // the list needs no step to reach it.
        for (const auto &[name, path] : {std::pair{"list", ""}, std::pair{"chapters", "chapterField,"},
                                         std::pair{"verses", "verseField,"}, std::pair{"search", "searchEntry,"}}) {
            for (const char *control : {"close", "barrier"})
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), QLatin1String(control))))
                    << QString::fromLatin1(path) + QLatin1String(control) << int(PickerStage::list) << false << unchanged;
        }
    }

    void transitions()
    {
        QFETCH(QString, path);
        QFETCH(int, stage);
        QFETCH(bool, fromChapters);
        QFETCH(QString, location);
        PickerRig rig;
        QVERIFY(rig.open());
        QVERIFY(rig.slidIn());
        QCOMPARE(int(rig.picker->state().stage), int(PickerStage::list));
        for (const QString &step : path.split(QLatin1Char(','))) {
            runStep(rig, step);
            // runStep() can fail without ending this function; going on would click through a
            // sheet in the wrong state.
            if (QTest::currentTestFailed())
                return;
        }
        // A row with a location is judged by where the router ends up; its stage and fromChapters
        // values are not compared.
        if (location.isEmpty()) {
            QVERIFY(!*rig.closed);
            QCOMPARE(int(rig.picker->state().stage), stage);
            // The flag tells where back leads from the verse stage, so it is compared there only.
            if (stage == int(PickerStage::verses))
                QCOMPARE(rig.picker->state().enteredFromChapters, fromChapters);
            return;
        }
        QVERIFY(rig.waitClosed());
        const QRegularExpression expected(location);
        QVERIFY2(expected.match(rig.reader.router->location()).hasMatch(), qPrintable(rig.reader.router->location()));
        // The dashboard is pushed over the page; the reader replaces it.
        QCOMPARE(rig.reader.router->canPop(), location.startsWith(QStringLiteral("^/insights/")));
    }

    // Choosing a verse the reader already shows gives the same book, chapter and verse again, so
    // only the flash number can make the location new. The second round must show exactly one more
    // than the first: 7, say, must be followed by 8.
    void choosingTheSameVerseAgainFlashesAgain()
    {
        PickerRig rig;
        static const QRegularExpression john(
            QStringLiteral("^/bible\\?book=john&chapter=3&verse=16&translation=kjv&flash=(\\d+)$"));
        int previous = 0;
        for (int round = 0; round < 2; ++round) {
            QVERIFY(rig.open());
            for (const char *step : {"book:john", "chapter:3", "verse:16"}) {
                runStep(rig, QString::fromLatin1(step));
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY(rig.waitClosed());
            const QRegularExpressionMatch match = john.match(rig.reader.router->location());
            QVERIFY2(match.hasMatch(), qPrintable(rig.reader.router->location()));
            if (round == 1)
                QCOMPARE(match.captured(1).toInt(), previous + 1);
            previous = match.captured(1).toInt();
        }
    }

    // A start may give a verse without a chapter. The card then shows a dash for the chapter, and
    // the verse stage falls back to chapter 1, which has 51 verses in John.
    void withoutAStartChapterTheVerseFieldOpensChapterOne()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open({.bookId = QStringLiteral("john"), .chapter = std::nullopt, .verse = 1});
        QVERIFY(picker);
        QCOMPARE(locationField(picker, QStringLiteral("Chapter"))->accessibleName(), QStringLiteral("Chapter: \u2014"));
        QCOMPARE(locationField(picker, QStringLiteral("Verse"))->accessibleName(), QStringLiteral("Verse: 1"));
        runStep(rig, QStringLiteral("verseField"));
        QCOMPARE(int(picker->state().stage), int(PickerStage::verses));
        QVERIFY(stageGrid(picker));
        QCOMPARE(picker->subSelector()->title()->text(), QStringLiteral("John 1"));
        QCOMPARE(picker->subSelector()->grid()->cells().size(), 51);
    }

    void aStartBookOutsideTheTranslationShowsNoPlace_data()
    {
        // Empty: no start book.
        QTest::addColumn<QString>("bookId");
        QTest::newRow("a book the KJV lacks") << QStringLiteral("tobit");
        QTest::newRow("no book") << QString();
    }

    void aStartBookOutsideTheTranslationShowsNoPlace()
    {
        QFETCH(QString, bookId);
        PickerRig rig;
        // The column holds a plain string, so an empty id is turned into nullopt here. Chapter and
        // verse are given in both cases, and still no card may appear.
        BiblePassagePicker *picker =
            rig.open({.bookId = bookId.isEmpty() ? std::nullopt : std::optional<QString>(bookId), .chapter = 1, .verse = 1});
        QVERIFY(picker);
        QVERIFY(!picker->findChild<QWidget *>(QStringLiteral("PickerLocationHeader")));
        const QList<PickerChip *> chips = picker->findChildren<PickerChip *>();
        QCOMPARE(chips.size(), 66);
        QVERIFY(std::none_of(chips.cbegin(), chips.cend(), [](PickerChip *chip) { return chip->isSelected(); }));
        // Everything else works.
        runStep(rig, QStringLiteral("book:psalms"));
        QVERIFY(inlineChapters(picker));
        QCOMPARE(picker->bookList()->chapterGrid()->cells().size(), 150);
    }

    // The card at the top names the book chosen below it, then its chapter, and its fields open
    // that book's stages; with the book put away it names where the reader is again.
    void theLocationCardFollowsTheChosenBook()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open();
        // Puts the whole card into one string, such as "John | Chapter: 3 | Verse: 16", so a
        // single comparison covers what is shown and what is not. Only direct child texts are
        // taken, as the fields add their values through their accessible names.
        const auto card = [picker] {
            QStringList shown;
            for (QWidget *header : picker->findChildren<QWidget *>(QStringLiteral("PickerLocationHeader")))
                for (KitText *text : header->findChildren<KitText *>(Qt::FindDirectChildrenOnly))
                    if (text->isVisible())
                        shown << text->text();
            for (const char *label : {"Chapter", "Verse"})
                if (PassageLocationField *field = locationField(picker, QString::fromLatin1(label)))
                    shown << field->accessibleName();
            return shown.join(QStringLiteral(" | "));
        };
        QCOMPARE(card(), QStringLiteral("John | Chapter: 3 | Verse: 16"));
        runStep(rig, QStringLiteral("book:romans"));
        QVERIFY(inlineChapters(picker));
        QCOMPARE(card(), QStringLiteral("Romans | Chapter: \u2014 | Verse: \u2014"));
        runStep(rig, QStringLiteral("chapter:8"));
        QCOMPARE(card(), QStringLiteral("Romans | Chapter: 8 | Verse: \u2014"));
        // The verse field follows the card, so it opens Romans 8 with 39 verses, not John 3.
        runStep(rig, QStringLiteral("verseField"));
        QVERIFY(stageGrid(picker));
        QCOMPARE(picker->subSelector()->title()->text(), QStringLiteral("Romans 8"));
        QCOMPARE(picker->subSelector()->grid()->cells().size(), 39);
        runStep(rig, QStringLiteral("back"));
        runStep(rig, QStringLiteral("chapterField"));
        QVERIFY(stageGrid(picker));
        QCOMPARE(picker->subSelector()->title()->text(), QStringLiteral("Romans"));
        runStep(rig, QStringLiteral("back"));
        // Back on its own book and chapter, the card shows the verse the reader is at.
        runStep(rig, QStringLiteral("book:john"));
        QVERIFY(inlineChapters(picker));
        QCOMPARE(card(), QStringLiteral("John | Chapter: 3 | Verse: 16"));
        runStep(rig, QStringLiteral("chapter:4"));
        QCOMPARE(card(), QStringLiteral("John | Chapter: 4 | Verse: \u2014"));
        // John is already open, so this second tap puts it away and the card returns to the
        // reader's own place, dropping chapter 4.
        runStep(rig, QStringLiteral("book:john"));
        QCOMPARE(card(), QStringLiteral("John | Chapter: 3 | Verse: 16"));
    }

    void collapsingTheSectionKeepsTheChosenChapter()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open();
        for (const char *step : {"book:romans", "chapter:8"}) {
            runStep(rig, QString::fromLatin1(step));
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(picker->bookList()->verseGrid());
        const auto newTestament = [picker] {
            for (PickerSectionHeader *header : picker->findChildren<PickerSectionHeader *>())
                if (header->isVisible() && header->accessibleName() == QStringLiteral("New Testament"))
                    return header;
            // The cast is needed because a lambda's return statements must agree on one type, and
            // nullptr alone has another.
            return static_cast<PickerSectionHeader *>(nullptr);
        };
        click(newTestament());
        QVERIFY(!picker->bookList()->chapterGrid());
        QVERIFY(!picker->bookList()->verseGrid());
        QVERIFY(!bookChip(picker, QStringLiteral("romans")));
        QVERIFY(bookChip(picker, QStringLiteral("genesis")));
        click(newTestament());
        PickerNumberGrid *chapters = picker->bookList()->chapterGrid();
        QVERIFY(chapters);
        QVERIFY(chapters->cell(8)->isSelected());
        QCOMPARE(picker->bookList()->verseGrid()->cells().size(), 39);
        // One entry means that opening the section again used the counts already loaded for
        // Romans.
        QCOMPARE(rig.counts.calls, QStringList{QStringLiteral("romans")});
    }

    void tappingTheExpandedBookCollapsesIt()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open();
        runStep(rig, QStringLiteral("book:john"));
        QVERIFY(inlineChapters(picker));
        runStep(rig, QStringLiteral("book:john"));
        QVERIFY(!picker->bookList()->chapterGrid());
        QVERIFY(!picker->state().expandedBookId);
        // The start book is highlighted again.
        QVERIFY(bookChip(picker, QStringLiteral("john"))->isSelected());
    }

    void reenteringTheChapterStageLoadsNothing()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open();
        runStep(rig, QStringLiteral("chapterField"));
        QVERIFY(stageGrid(picker));
        QCOMPARE(picker->subSelector()->grid()->cells().size(), 21);
        runStep(rig, QStringLiteral("back"));
        runStep(rig, QStringLiteral("chapterField"));
        // No wait this time: the grid must be there at once and without a progress ring.
        QVERIFY(picker->subSelector());
        QVERIFY(!showsProgress(picker->subSelector()));
        QVERIFY(picker->subSelector()->grid());
        runStep(rig, QStringLiteral("back"));
        runStep(rig, QStringLiteral("verseField"));
        QVERIFY(picker->subSelector()->grid());
        QCOMPARE(picker->subSelector()->grid()->cells().size(), 36);
        // One load served three visits: two to the chapter stage and one to the verse stage, whose
        // 36 cells come from the same counts.
        QCOMPARE(rig.counts.calls, QStringList{QStringLiteral("john")});
    }

    void aChapterCellWithoutLayoutSkipsTheFlight()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open();
        runStep(rig, QStringLiteral("chapterField"));
        PickerNumberCell *cell = stageGrid(picker)->cell(3);
        // A hidden cell has no place in the window, so centreInWindow() gives the null point and
        // there is nowhere for a flight to start.
        cell->hide();
        QCOMPARE(cell->centreInWindow(), QPoint());
        // Called directly, since a hidden widget cannot be clicked. The stage must then change at
        // once, without waiting for an animation.
        cell->activate();
        QCOMPARE(int(picker->state().stage), int(PickerStage::verses));
        QVERIFY(picker->state().enteredFromChapters);
        QVERIFY(!picker->flyingNumber());
        QCOMPARE(picker->state().stageChapter, 3);
    }

    void theFlightCarriesTheNumberToTheTitle()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open();
        QVERIFY(rig.slidIn());
        runStep(rig, QStringLiteral("chapterField"));
        PickerNumberCell *cell = stageGrid(picker)->cell(3);
        // Start and end are measured before the click, while cell and title stand where the flight
        // begins, and in the picker's coordinates, which the flying number uses.
        const QPointF from = picker->mapFrom(picker->window(), cell->centreInWindow());
        KitText *title = picker->subSelector()->title();
        const QPointF titleEnd = title->mapTo(picker, QPoint(title->width(), title->height() / 2));
        click(cell);
        PickerFlyingNumber *flying = picker->flyingNumber();
        QVERIFY(flying);
        QVERIFY(cell->isNumberHidden());
        QCOMPARE(flying->path().number, 3);
        QCOMPARE(flying->path().start, from);
        // The number lands 16 px to the right of the title's end, at half its height: "John"
        // becomes "John 3".
        QCOMPARE(flying->path().end, titleEnd + QPointF(16, 0));
        // The animation may have moved on while click() ran events, so it is set back to its start
        // by hand before the position is compared.
        picker->flightController()->setValue(0.0);
        QCOMPARE(flying->centre(), from);
        // The stage waits for the number to land.
        QCOMPARE(int(picker->state().stage), int(PickerStage::chapters));
        picker->flightController()->setValue(1.0);
        QCOMPARE(int(picker->state().stage), int(PickerStage::verses));
        QVERIFY(picker->state().enteredFromChapters);
        settle();
        QVERIFY(!picker->flyingNumber());
        QVERIFY(stageGrid(picker));
        QCOMPARE(picker->subSelector()->title()->text(), QStringLiteral("John 3"));
    }

    void countsAfterTheSheetClosedChangeNothing_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("inline grid") << "book:john";
        QTest::newRow("chapter stage") << "chapterField";
    }

    void countsAfterTheSheetClosedChangeNothing()
    {
        QFETCH(QString, step);
        PickerRig rig;
        // With the counts held, the progress ring stays up and the sheet can be closed in the
        // middle of a load.
        rig.counts.hold = true;
        BiblePassagePicker *picker = rig.open();
        runStep(rig, step);
        QVERIFY(showsProgress(picker));
        runStep(rig, QStringLiteral("close"));
        QVERIFY(rig.waitClosed());
        // The release below has to meet a picker that is already deleted, not one merely closed.
        QTRY_VERIFY(!rig.picker);
        rig.counts.release();
        settle();
        QCOMPARE(rig.counts.calls.size(), 1);
        QCOMPARE(rig.reader.router->location(), QStringLiteral("/studies"));
    }

    void unreadableChaptersSayWhyAndTryAgain()
    {
        PickerRig rig;
        rig.counts.failures = 1;
        BiblePassagePicker *picker = rig.open();
        const QString message = QStringLiteral("Couldn't load this book's chapters.");
        // The inline grid: tapping the book again loads again.
        runStep(rig, QStringLiteral("book:john"));
        QTRY_VERIFY(hasText(picker, message));
        QVERIFY(!showsProgress(picker));
        // After a failure the tap on the expanded book loads again instead of collapsing it.
        runStep(rig, QStringLiteral("book:john"));
        QVERIFY(inlineChapters(picker));
        QVERIFY(!hasText(picker, message));
        // The chapter stage: the message itself tries again.
        rig.counts.failures = 1;
        runStep(rig, QStringLiteral("chapterField"));
        QTRY_VERIFY(hasText(picker, message));
        TapSurface *retry = picker->subSelector()->findChild<TapSurface *>(QStringLiteral("PickerFailure"));
        QVERIFY(retry && retry->isTappable());
        click(retry);
        QVERIFY(!*rig.closed);
        QVERIFY(stageGrid(picker));
        QCOMPARE(picker->subSelector()->grid()->cells().size(), 21);
        // Four calls: the inline load fails and then succeeds, and the chapter stage, which asks
        // for itself even though the inline grid has its counts, fails and then succeeds.
        QCOMPARE(rig.counts.calls, (QStringList{"john", "john", "john", "john"}));
    }

    void anUnloadableBookListSaysSoBesideTheClose()
    {
        PickerRig rig;
        PassagePickerEnvironment environment = rig.environment();
        // Shared, because the environment holding the lambda is copied and the copies must add to
        // the same count.
        auto loads = std::make_shared<int>(0);
        environment.source.index = [](const QString &) -> const BibleIndex * { return nullptr; };
        environment.source.loadIndex = [loads](QString) {
            ++*loads;
            return noBookList();
        };
        BiblePassagePicker *picker = rig.open(kJohn316, environment);
        QVERIFY(picker);
        QTRY_VERIFY(hasText(picker, QStringLiteral("Unable to load Bible data.")));
        // A later rebuild does not try again.
        Q_EMIT rig.reader.services->translationStore().changed();
        settle();
        // A picker that asked for the index again on a rebuild would count 2 here.
        QCOMPARE(*loads, 1);
        QVERIFY(hasText(picker, QStringLiteral("Unable to load Bible data.")));
        runStep(rig, QStringLiteral("close"));
        QVERIFY(rig.waitClosed());
    }

    // A change of the store that keeps the reading translation (a sign-out
    // reloading it, the second translation) leaves the chips under the finger.
    void theBooksStayThroughAnotherSettingOfTheStore()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open();
        QVERIFY(picker && rig.slidIn());
        // Kept to see whether the very same widget survives. If the list is rebuilt and the old
        // chip deleted, this turns null, so a new chip at the same address cannot pass for it.
        const QPointer<PickerChip> psalms = bookChip(picker, QStringLiteral("psalms"));
        QVERIFY(psalms);
        TranslationStore &store = rig.reader.services->translationStore();
        Q_EMIT store.changed();
        runToEnd(store.setSecondTranslationId(QStringLiteral("kjv")));
        settle();
        QVERIFY2(psalms && bookChip(picker, QStringLiteral("psalms")) == psalms,
                 "the book list was built again under the finger");
        // A different reading translation is the case that does rebuild the list, so now the chip
        // must be another one.
        runToEnd(store.setTranslationId(QStringLiteral("web")));
        settle();
        QVERIFY(bookChip(picker, QStringLiteral("psalms")) && bookChip(picker, QStringLiteral("psalms")) != psalms);
        runStep(rig, QStringLiteral("close"));
        QVERIFY(rig.waitClosed());
    }

    void aHitInAnotherTranslationOpensThatTranslation_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("verse");
        // A word search ends "ready" with hit rows; a verse reference ends
        // "referenceOnly" with its card and never becomes "ready".
        QTest::newRow("a word hit") << "Nicodemus" << "1";
        QTest::newRow("a reference card") << "John 3:16" << "16";
    }

    void aHitInAnotherTranslationOpensThatTranslation()
    {
        QFETCH(QString, query);
        QFETCH(QString, verse);
        PickerRig rig;
        rig.open();
        runStep(rig, QStringLiteral("searchEntry"));
        QPointer<BibleSearchView> search = rig.picker ? rig.picker->searchView() : nullptr;
        QVERIFY(search);
        QCOMPARE(search->controller().translationId(), QStringLiteral("kjv"));
        search->tryText(query);
        SearchChip *web = nullptr;
        // The translation chips may come a while after the search starts, so this waits for the
        // WEB chip and keeps it in web on the way.
        QVERIFY(QTest::qWaitFor([&] { return search && (web = search->translationChips()->chip(QStringLiteral("WEB"))); },
                                5000));
        click(web);
        QVERIFY(search);
        QCOMPARE(search->controller().translationId(), QStringLiteral("web"));
        QWidget *hit = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (!search)
                    return false;
                const BibleSearchStatus status = search->controller().status();
                if (status != BibleSearchStatus::ready && status != BibleSearchStatus::referenceOnly)
                    return false;
                // The status can change before the result rows have been built, so events run
                // before looking for them.
                settle();
                const QList<BibleSearchResultRow *> rows = builtRows<BibleSearchResultRow>(search);
                const QList<BibleSearchReferenceCard *> cards = builtRows<BibleSearchReferenceCard>(search);
                hit = !rows.isEmpty() ? static_cast<QWidget *>(rows.first())
                      : !cards.isEmpty() ? static_cast<QWidget *>(cards.first())
                                         : nullptr;
                return hit != nullptr;
            },
            60000));
        click(hit);
        QVERIFY(rig.waitClosed());
        // "Nicodemus" leads to John 3:1, the reference to John 3:16, and both must open in the WEB
        // although the search began in the KJV.
        const QRegularExpression landing(
            QStringLiteral("^/bible\\?book=john&chapter=3&verse=%1&translation=web&flash=\\d+$").arg(verse));
        QVERIFY2(landing.match(rig.reader.router->location()).hasMatch(), qPrintable(rig.reader.router->location()));
    }

    void theInsightsRowOfPsalmsOpensItsDashboard()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open({.bookId = QStringLiteral("psalms"), .chapter = 23, .verse = 1});
        runStep(rig, QStringLiteral("chapterField"));
        QVERIFY(stageGrid(picker));
        PickerInsightsRow *row = picker->subSelector()->insightsRow();
        QVERIFY(row);
        QVERIFY(hasText(row, QStringLiteral("Overview of Psalms")));
        QVERIFY(hasText(row, QStringLiteral("Key terms, topics and where they cluster")));
        click(row);
        QVERIFY(rig.waitClosed());
        QCOMPARE(rig.reader.router->location(), QStringLiteral("/insights/psalms"));
        QVERIFY(rig.reader.router->canPop());
    }

    void controlsSayWhatTheyDo()
    {
        PickerRig rig;
        BiblePassagePicker *picker = rig.open();
        auto *entry = picker->findChild<PickerSearchEntry *>();
        QVERIFY(entry);
        QCOMPARE(PickerSearchEntry::placeholder(), QStringLiteral("Search words or a reference"));
        QCOMPARE(entry->accessibleName(), QStringLiteral("Search the Bible"));
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(entry);
        QVERIFY(node);
        // The entry only opens the search stage and takes no text itself, so assistive technology
        // has to hear a button.
        QCOMPARE(node->role(), QAccessible::Button);
        QCOMPARE(rig.dialog()->accessibleName(), QStringLiteral("Close passage picker"));
        // Colours keep alpha in whole steps, so 0.54 is compared as a rounded percentage.
        QCOMPARE(qRound(rig.dialog()->options().barrier.alphaF() * 100), 54);
        runStep(rig, QStringLiteral("chapterField"));
        QCOMPARE(picker->subSelector()->backButton()->toolTip(), QStringLiteral("Back"));
        QCOMPARE(picker->stageCloseButton()->toolTip(), QStringLiteral("Close"));
    }

    // Takes five pictures, each from its own rig in its own block, so that a window is gone before
    // the next one opens. Checks around each picture make sure it shows the intended state.
    void screens()
    {
        {
            PickerRig rig;
            QVERIFY(rig.reader.open(QStringLiteral("/bible?book=john&chapter=3&verse=16")));
            // This block opens the picker through the reader's own hook, past rig.open(). So the
            // picker is found by hand, the scripted counts play no part, and the closed flag does
            // not speak for this sheet.
            defaultBibleScreenHooks().openPassagePicker(QStringLiteral("john"), 3, 16);
            rig.picker = rig.reader.view->findChild<BiblePassagePicker *>();
            QVERIFY(rig.picker);
            QVERIFY(rig.slidIn());
            BiblePassagePicker *picker = rig.picker;
            QVERIFY(hasText(picker, QStringLiteral("John")));
            QCOMPARE(locationField(picker, QStringLiteral("Chapter"))->accessibleName(), QStringLiteral("Chapter: 3"));
            QCOMPARE(locationField(picker, QStringLiteral("Verse"))->accessibleName(), QStringLiteral("Verse: 16"));
            click(bookChip(picker, QStringLiteral("romans")));
            QVERIFY(inlineChapters(picker));
            click(picker->bookList()->chapterGrid()->cell(8));
            QCOMPARE(picker->bookList()->verseGrid()->cells().size(), 39);
            // The verse card scrolls up to the top of the list.
            QScrollArea *area = picker->bookList()->scrollArea();
            // The card's top within the scrolled content is the scroll position that brings it to
            // the top. The bar cannot go past its maximum, so near the end of the list the smaller
            // of the two is expected.
            const int cardTop = picker->bookList()->verseCard()->mapTo(area->widget(), QPoint()).y();
            QVERIFY(cardTop > 0);
            QTRY_COMPARE(area->verticalScrollBar()->value(), std::min(cardTop, area->verticalScrollBar()->maximum()));
            QVERIFY(saveSettledShot(*rig.reader.view, "passage-picker-list-1280x800.png"));
        }
        {
            PickerRig rig({420, 860});
            BiblePassagePicker *picker = rig.open({.bookId = QStringLiteral("psalms"), .chapter = 23, .verse = 1});
            QVERIFY(rig.slidIn());
            runStep(rig, QStringLiteral("chapterField"));
            QCOMPARE(stageGrid(picker)->cells().size(), 150);
            QVERIFY(hasText(picker, QStringLiteral("CHAPTER")));
            QVERIFY(picker->subSelector()->insightsRow());
            settle();
            QVERIFY(saveSettledShot(*rig.reader.view, "passage-picker-chapters-420x860.png"));
        }
        {
            PickerRig rig;
            BiblePassagePicker *picker = rig.open({.bookId = QStringLiteral("psalms"), .chapter = 119, .verse = 1});
            QVERIFY(rig.slidIn());
            runStep(rig, QStringLiteral("verseField"));
            QCOMPARE(stageGrid(picker)->cells().size(), 176);
            QCOMPARE(picker->subSelector()->title()->text(), QStringLiteral("Psalms 119"));
            settle();
            QVERIFY(saveSettledShot(*rig.reader.view, "passage-picker-verses-1280x800.png"));
        }
        {
            PickerRig rig;
            BiblePassagePicker *picker = rig.open({.bookId = QStringLiteral("psalms"), .chapter = 23, .verse = 1});
            QVERIFY(rig.slidIn());
            runStep(rig, QStringLiteral("chapterField"));
            click(stageGrid(picker)->cell(23));
            QVERIFY(picker->flyingNumber());
            // Set by hand so the picture shows the number halfway, not wherever the clock has
            // brought it.
            picker->flightController()->setValue(0.5);
            settle();
            QVERIFY(saveSettledShot(*rig.reader.view, "passage-picker-flight-1280x800.png"));
            picker->flightController()->setValue(1.0);
            QCOMPARE(int(picker->state().stage), int(PickerStage::verses));
        }
        {
            PickerRig rig;
            BiblePassagePicker *picker = rig.open();
            QVERIFY(rig.slidIn());
            runStep(rig, QStringLiteral("searchEntry"));
            QVERIFY(picker->searchView());
            // The field may get focus a little later than the stage opens, so it is waited for
            // before the picture.
            QTRY_VERIFY(picker->searchView()->field()->hasFocus());
            QVERIFY(waitUntilSettled(*rig.reader.view));
            QVERIFY(saveSettledShot(*rig.reader.view, "passage-picker-search-1280x800.png"));
        }
    }
};

LECTORIO_TEST(PassagePickerSheetTest)

} // namespace passage_picker_sheet_test

#include "passage_picker_sheet_test.moc"
