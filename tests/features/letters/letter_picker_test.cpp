// The letter picker: matching and its lines, a pushed page's result, and the
// picker over the letters on the device (traditions, messages, paging, the
// preview sheet and its "Add as reference", a collection installed meanwhile).

#include "features/letters/application/letter_picker_filter.h"
#include "features/letters/letters_env.h"
#include "features/letters/presentation/screens/letter_picker_screen.h"
#include "features/letters/presentation/widgets/letter_preview_sheet.h"
#include "features/study/presentation/widgets/note_ref_pickers.h"
#include "features/study/presentation/widgets/note_ref_typeahead.h"
#include "services/letters/letter_data_service.h"
#include "shared/navigation/router.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/navigation/router_result.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Fills only the fields that the picker matches on or shows. The letter has no body, and leaving
// out the year gives the undated case of the meta line.
Letter pickerLetter(const QString &id, const QString &title, const QString &author, const QString &tradition,
                    std::optional<int> year = std::nullopt)
{
    Letter letter;
    letter.id = id;
    letter.title = title;
    letter.author = author;
    letter.tradition = tradition;
    letter.yearWritten = year;
    return letter;
}

QStringList pickerIdsOf(const QList<Letter> &letters)
{
    QStringList ids;
    for (const Letter &letter : letters)
        ids.append(letter.id);
    return ids;
}

// Starts at /notes so that a finished pick has a page to return to. The pick route is listed ahead
// of /letters/:id, whose pattern its path would fit as well. The routes build bare widgets,
// because the tests create the picker screen themselves.
std::unique_ptr<Router> pickerRouter()
{
    Router::Config config;
    for (const char *path : {"/notes", "/letters/pick", "/letters/:id"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/notes");
    return std::make_unique<Router>(std::move(config));
}

// 30 Reformed letters and 2 Lutheran ones.
LetterLibrary pickerLibrary()
{
    // The ids run from ref-0 to ref-29 with years 1540 to 1569, and the Lutheran letters follow at
    // indexes 30 and 31. The total of 32 is more than one page of 25, which the paging test
    // depends on.
    LetterLibrary library;
    for (int i = 0; i < 30; ++i)
        library.letters.append(pickerLetter(QStringLiteral("ref-%1").arg(i), QStringLiteral("Letter %1").arg(i),
                                            QStringLiteral("John Calvin"), QStringLiteral("Reformed"), 1540 + i));
    library.letters.append(pickerLetter("lu-1", "On Prayer", "Martin Luther", "Lutheran", 1535));
    library.letters.append(pickerLetter("lu-2", "To the Councilmen", "Martin Luther", "Lutheran"));
    return library;
}

// The picker pushed for a result over a page of notes.
struct PickerPage {
    // The order of the members matters: the screen holds a reference to the router, so it is
    // declared after it and destroyed before it, and the environment outlives both.
    LettersEnv env;
    std::unique_ptr<Router> router = pickerRouter();
    // The outer optional tells whether the page has completed, the inner one whether it brought
    // back a value. A picker left without a choice therefore ends with the outer set and the inner
    // empty.
    std::optional<std::optional<QVariant>> result;
    std::unique_ptr<LetterPickerScreen> screen;

    // The page is pushed before the screen exists, so a pick finds a pending result to complete.
    // The callback keeps this, so a PickerPage must not be moved or copied. With an empty loader
    // the screen lists the collections installed on the device instead of a fixed library.
    explicit PickerPage(LetterPickerScreen::LibraryLoader loader, QSize size = {420, 860})
    {
        router->pushForResult(QStringLiteral("/letters/pick"), [this](std::optional<QVariant> value) { result = value; });
        screen = std::make_unique<LetterPickerScreen>(QStringLiteral("Insert into a note"), *router, std::move(loader));
        // The screen stands alone here with no shell behind it, so it has to paint the app's
        // background itself for the screenshots.
        QPalette palette = screen->palette();
        palette.setColor(QPalette::Window, AppColors::background());
        screen->setPalette(palette);
        screen->setAutoFillBackground(true);
        screen->resize(size);
        screen->show();
    }
    // Gives false if the library is still loading when the wait runs out, so callers wrap it in
    // QVERIFY.
    bool loaded() { return QTest::qWaitFor([this] { return !screen->isLoading(); }); }
    // Null when the letter has no card at the moment, either filtered out or beyond the pages
    // shown so far.
    QWidget *card(const QString &id) { return screen->findChild<QWidget *>(QStringLiteral("LetterPickerCard:") + id); }
};

// The library lives in the closure and not in the coroutine's own frame, so the loader must still
// exist while a task it returned is reading it. Each call gives a fresh copy.
LetterPickerScreen::LibraryLoader pickerLibraryOf(LetterLibrary library)
{
    return [library]() -> QCoro::Task<LetterLibrary> { co_return library; };
}

// Searches the whole window, as the sheet need not be a child of the widget passed in. Hidden
// bodies are skipped, so a preview that was closed but not yet deleted is not taken for the new
// one. Null while none is showing, which lets callers poll it.
LetterPreviewSheetBody *shownPreview(QWidget *context)
{
    for (LetterPreviewSheetBody *body : context->window()->findChildren<LetterPreviewSheetBody *>())
        if (body->isVisible())
            return body;
    return nullptr;
}

} // namespace

class LetterPickerTest final : public QObject {
    Q_OBJECT
private slots:
    void matchingAndTheMetaLine()
    {
        const QList<Letter> letters = pickerLibrary().letters;
        // A query of spaces counts as no query and keeps all 32 letters.
        QCOMPARE(letterPickerMatches(letters, QStringLiteral("   "), {}).size(), letters.size());
        // The query is trimmed and its case ignored. Neither Lutheran title contains the word, so
        // the match comes from the other fields.
        QCOMPARE(pickerIdsOf(letterPickerMatches(letters, QStringLiteral(" LUTHER "), {})), (QStringList{"lu-1", "lu-2"}));
        // Query and tradition must both hold.
        QCOMPARE(pickerIdsOf(letterPickerMatches(letters, QStringLiteral("prayer"), {QStringLiteral("Lutheran")})),
                 (QStringList{"lu-1"}));
        // Several traditions widen the choice: 30 Reformed and 2 Lutheran letters give 32.
        QCOMPARE(letterPickerMatches(letters, {}, {QStringLiteral("Lutheran"), QStringLiteral("Reformed")}).size(), 32);
        // The traditions are not sorted by name, as Reformed, the first one in the library, stays
        // ahead of Lutheran.
        QCOMPARE(letterPickerTraditions(letters), (QStringList{"Reformed", "Lutheran"}));
        QCOMPARE(letterPickerMetaLine(letters.at(30)), QStringLiteral("Martin Luther · 1535 · Lutheran"));
        // Without a year its separator goes too, while the line for an empty tradition, checked
        // next, keeps the separator at its end.
        QCOMPARE(letterPickerMetaLine(letters.at(31)), QStringLiteral("Martin Luther · Lutheran"));
        QCOMPARE(letterPickerMetaLine(pickerLetter("x", "T", "A", QString())), QStringLiteral("A · "));
    }

    void aPushedPageCompletesWithItsValueOrNone()
    {
        auto router = pickerRouter();
        std::optional<std::optional<QVariant>> first;
        router->pushForResult(QStringLiteral("/letters/pick"), [&](std::optional<QVariant> value) { first = value; });
        router->popWithResult(QStringLiteral("chosen"));
        QVERIFY(first && *first == QVariant(QStringLiteral("chosen")));
        QCOMPARE(router->location(), QStringLiteral("/notes"));

        std::optional<std::optional<QVariant>> backed;
        router->pushForResult(QStringLiteral("/letters/pick"), [&](std::optional<QVariant> value) { backed = value; });
        router->pop();
        // Going back still completes the push. The callback runs, with no value.
        QVERIFY(backed && !*backed);

        std::optional<std::optional<QVariant>> replaced;
        router->pushForResult(QStringLiteral("/letters/pick"), [&](std::optional<QVariant> value) { replaced = value; });
        router->push(QStringLiteral("/letters/a"));
        QVERIFY(!replaced); // still on the stack under the new page
        router->go(QStringLiteral("/notes"));
        // Unlike push, go drops the pages that were stacked, so the waiting one completes here,
        // empty.
        QVERIFY(replaced && !*replaced);

        // The awaiting form: the picker's page pops with a letter.
        std::optional<QVariant> awaited;
        bool settled = false;
        auto waiting = [&]() -> QCoro::Task<> {
            QCoro::Task<std::optional<QVariant>> pushed = pushAwaitingResult(router.get(), QStringLiteral("/letters/pick"));
            awaited = co_await std::move(pushed);
            settled = true;
        };
        QCoro::Task<> task = waiting();
        // A QCoro task starts running when it is called, so the page is already pushed although
        // the event loop has not turned since.
        QCOMPARE(router->location(), QStringLiteral("/letters/pick"));
        router->popWithResult(7);
        // The coroutine may resume only in a later turn of the event loop, so the flag is polled
        // before the awaited value is read.
        QTRY_VERIFY(settled);
        QCOMPARE(awaited, std::optional<QVariant>(7));
    }

    void traditionsMessagesAndPaging()
    {
        PickerPage page(pickerLibraryOf(pickerLibrary()));
        QVERIFY(page.loaded());
        QVERIFY(page.screen->traditionRowShown());
        QCOMPARE(page.screen->shownLetterIds().size(), 25);
        // Seven of the 32 letters are still to come, which the loading row at the end of the list
        // stands for.
        QVERIFY(page.screen->loadingRowShown());
        QVERIFY(saveSettledShot(*page.screen, QStringLiteral("letter-picker-420x860.png")));
        QScrollBar *bar = page.screen->list()->verticalScrollBar();
        // The bar has no range until the cards are laid out, and scrolling before that would not
        // reach the end or ask for the next page.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // The wait ends at once if the timer is idle, so the scroll has to start it before
        // setValue returns. When it has fired, 25 + 7 letters are shown.
        QVERIFY(QTest::qWaitFor([&] { return !page.screen->pageTimer()->isActive(); }));
        QCOMPARE(page.screen->shownLetterIds().size(), 32);

        tap(page.screen->findChild<QWidget *>(QStringLiteral("LetterPickerTradition:Lutheran")));
        QTRY_COMPARE(page.screen->shownLetterIds(), (QStringList{"lu-1", "lu-2"}));
        // The tap adds Reformed to the selected Lutheran, so all 32 letters match again, and a
        // changed filter starts over from the first page.
        tap(page.screen->findChild<QWidget *>(QStringLiteral("LetterPickerTradition:Reformed")));
        QTRY_COMPARE(page.screen->shownLetterIds().size(), 25); // both traditions, back at 25

        page.screen->searchField()->setText(QStringLiteral("zzz"));
        QCOMPARE(page.screen->debounceTimer()->interval(), 350);
        // The filter is applied when the debounce timer fires, so the message is read only after
        // it has stopped.
        QVERIFY(QTest::qWaitFor([&] { return !page.screen->debounceTimer()->isActive(); }));
        QCOMPARE(page.screen->message(), QStringLiteral("No letters match your filter."));
        // Blank text lifts the filter in the same way as an empty field, and the list again begins
        // with one page.
        page.screen->searchField()->setText(QStringLiteral("  "));
        QVERIFY(QTest::qWaitFor([&] { return !page.screen->debounceTimer()->isActive(); }));
        QCOMPARE(page.screen->shownLetterIds().size(), 25);

        // The card's main area picks its letter.
        tap(page.card(QStringLiteral("ref-3"))->findChild<QWidget *>(QStringLiteral("LetterPickerCardMain")));
        QTRY_VERIFY(page.result);
        // The outer optional was awaited above. The first half here checks that a value came with
        // it, before that value is read as a Letter.
        QVERIFY(*page.result && (*page.result)->value<Letter>().id == QStringLiteral("ref-3"));
        QCOMPARE(page.router->location(), QStringLiteral("/notes"));
    }

    void oneTraditionAndNothingInstalled()
    {
        LetterLibrary reformed = pickerLibrary();
        // The first three letters are all Reformed, which leaves a single tradition and so nothing
        // to choose between.
        reformed.letters = reformed.letters.mid(0, 3);
        PickerPage one(pickerLibraryOf(reformed));
        QVERIFY(one.loaded());
        QVERIFY(!one.screen->traditionRowShown());

        PickerPage none(pickerLibraryOf({}));
        QVERIFY(none.loaded());
        QCOMPARE(none.screen->message(), QStringLiteral("No letters are installed. Install a letter collection from Library "
                                                        "first, then come back here to reference it."));
    }

    void thePreviewReadsTheLetterAndAddsItAsReference()
    {
        PickerPage page({});
        // Installed after the screen was built, so the wait below covers the picker taking in the
        // new collection.
        page.env.installCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument(), 21);
        QVERIFY(page.loaded());
        QTRY_VERIFY(page.card(QStringLiteral("kjv-titus")));

        // Closing the preview leaves the picker open.
        tap(page.card(QStringLiteral("kjv-titus"))->findChild<QWidget *>(QStringLiteral("LetterPickerRead")));
        LetterPreviewSheetBody *sheet = nullptr;
        // The assignment inside the condition is intended: each poll looks again and leaves the
        // found sheet in the variable.
        QTRY_VERIFY((sheet = shownPreview(page.screen.get())));
        QTRY_VERIFY(!sheet->isLoading());
        QVERIFY(sheet->message().isEmpty());
        QVERIFY(!sheet->paragraphs().isEmpty());
        // Closing may delete the sheet or only hide it. The QPointer turns null on deletion, so
        // the check below handles either case without touching a dead object.
        QPointer<LetterPreviewSheetBody> open = sheet;
        tap(sheet->findChild<QWidget *>(QStringLiteral("LetterPreviewClose")));
        QTRY_VERIFY(!open || !open->isVisible());
        QVERIFY(!page.result);
        QCOMPARE(page.router->location(), QStringLiteral("/letters/pick"));

        tap(page.card(QStringLiteral("kjv-titus"))->findChild<QWidget *>(QStringLiteral("LetterPickerRead")));
        // The old pointer may be dangling by now, so the sheet is looked up again before anything
        // is asked of it.
        QTRY_VERIFY((sheet = shownPreview(page.screen.get())) && !sheet->isLoading());
        // Slid fully in.
        ModalSheet *host = nullptr;
        // Climbs the parents until the enclosing modal sheet is found. If there is none the loop
        // ends at the root and the check below fails.
        for (QObject *at = sheet; at && !host; at = at->parent())
            host = qobject_cast<ModalSheet *>(at);
        QVERIFY(host);
        // The panel's last row must sit just above the gap: in a sheet 860 high with no gap, at
        // 859.
        QTRY_COMPARE(host->panel()->geometry().bottom(), host->height() - 1 - host->bottomGap());
        // Lets pending layout and paint events run before the window is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(page.screen->window()->grab().save(screenShotPath(QStringLiteral("letter-preview-sheet-420x860.png"))));
        // Adding from the preview completes the picker too, with the previewed letter as its
        // result.
        tap(sheet->findChild<QWidget *>(QStringLiteral("LetterPreviewAdd")));
        QTRY_VERIFY(page.result);
        QVERIFY(*page.result && (*page.result)->value<Letter>().id == QStringLiteral("kjv-titus"));
    }

    void aLetterWithoutTextStillOffersTheReference()
    {
        // The library is handed in by the loader and nothing is installed, so ref-0 is listed but
        // has no text on the device. Its preview explains that and still lets the letter be
        // referenced.
        PickerPage page(pickerLibraryOf(pickerLibrary()));
        QVERIFY(page.loaded());
        tap(page.card(QStringLiteral("ref-0"))->findChild<QWidget *>(QStringLiteral("LetterPickerRead")));
        LetterPreviewSheetBody *sheet = nullptr;
        QTRY_VERIFY((sheet = shownPreview(page.screen.get())) && !sheet->isLoading());
        QCOMPARE(sheet->message(), QStringLiteral("This letter is not installed locally. Install its collection from Library "
                                                  "first to read the full text."));
        tap(sheet->findChild<QWidget *>(QStringLiteral("LetterPreviewAdd")));
        QTRY_VERIFY(page.result);
        QVERIFY(*page.result && (*page.result)->value<Letter>().id == QStringLiteral("ref-0"));
    }

    // Follows a reference the whole way: the insert sheet's Letters row pushes the picker through
    // the router, a card pops it with a letter, and the awaiting coroutine ends with an embed
    // block.
    void theNoteInsertSheetsLettersRowPicksALetterForItsEmbed()
    {
        LettersEnv env;
        env.installCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument(), 21);
        auto router = pickerRouter();
        QWidget window;
        window.resize(420, 860);
        window.show();
        // The page the router shows for the picker, as its view would build it.
        std::unique_ptr<LetterPickerScreen> picker;
        // The router's own builders return bare widgets, so this handler stands in for the view.
        // The check on picker keeps a later change signal from replacing the screen while it is in
        // use. No loader is passed, so the picker reads the installed collection.
        QObject::connect(router.get(), &Router::changed, &window, [&] {
            if (router->location().startsWith(QStringLiteral("/letters/pick")) && !picker) {
                picker = std::make_unique<LetterPickerScreen>(
                    router->top().state.queryValue(QStringLiteral("subtitle")).value_or(QString()), *router);
                picker->resize(420, 860);
                picker->show();
            }
        });
        NoteInsertServices services;
        services.letters = &LetterDataService::instance();
        // Holding the router through a QPointer means a late call sees null instead of a destroyed
        // router.
        services.pickLetter = [guard = QPointer<Router>(router.get())](QPointer<QWidget>) {
            return pickLetterOnDevice(guard, QStringLiteral("Insert into a note"));
        };
        std::optional<NoteBlock> block;
        bool done = false;
        // The lambda is kept in a named local because the coroutine reaches its captures through
        // it after resuming. A temporary would be gone by then.
        auto inserting = [&]() -> QCoro::Task<> {
            QCoro::Task<std::optional<NoteBlock>> sheet = showInsertReferenceSheet(&window, QStringLiteral("kjv"), std::nullopt, services);
            block = co_await std::move(sheet);
            done = true;
        };
        QCoro::Task<> task = inserting();
        InsertReferenceSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = window.findChild<InsertReferenceSheet *>()));
        QVERIFY(sheet->row(QStringLiteral("Letters"))->isEnabled());
        sheet->row(QStringLiteral("Letters"))->click();
        // The picker is created only when the router changes, so the pointer is tested before it
        // is used.
        QTRY_VERIFY(picker && !picker->isLoading());
        // Shows that the subtitle given to pickLetterOnDevice travelled through the route's query
        // into the screen.
        QCOMPARE(picker->findChild<KitText *>(QStringLiteral("LetterPickerPrompt"))->text(), QStringLiteral("Insert into a note"));
        QWidget *titus = nullptr;
        QTRY_VERIFY((titus = picker->findChild<QWidget *>(QStringLiteral("LetterPickerCard:kjv-titus"))));
        tap(titus->findChild<QWidget *>(QStringLiteral("LetterPickerCardMain")));
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY(block && block->isEmbed);
        QCOMPARE(block->source, NoteEmbedSource::letter);
        QCOMPARE(router->location(), QStringLiteral("/notes"));
    }

    void aCollectionInstalledMeanwhileIsListed()
    {
        PickerPage page({});
        QVERIFY(page.loaded());
        // With nothing installed the picker starts on its message. The collection arrives only
        // afterwards, and since the test never asks for a reload, the open picker has to notice it
        // by itself, list the card and clear the message.
        QVERIFY(!page.screen->message().isEmpty());
        page.env.installCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument(), 21);
        QTRY_VERIFY(page.card(QStringLiteral("kjv-titus")));
        QVERIFY(page.screen->message().isEmpty());
    }
};

LECTORIO_TEST(LetterPickerTest)

#include "letter_picker_test.moc"
