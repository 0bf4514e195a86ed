// The passage picker's search stage, opened from the reader's title in the
// program's window: its size, opening verses, and the two screens.

#include "support/booted_window.h"
#include "features/bible_search/presentation/widgets/bible_search_canon_strip.h"
#include "features/bible_search/presentation/widgets/bible_search_chips.h"
#include "features/bible_search/presentation/widgets/bible_search_parts.h"
#include "features/bible_search/presentation/widgets/bible_search_result_row.h"
#include "features/bible_search/presentation/widgets/bible_search_results.h"
#include "features/bible_search/presentation/widgets/bible_search_view.h"
#include "features/passage_picker/presentation/widgets/bible_passage_picker.h"
#include "features/passage_picker/presentation/widgets/passage_picker_parts.h"
#include "features/bible/reader_screen/reader_screen_rig.h"
#include "shared/state/connectivity_store.h"
#include "services/connectivity/connectivity_service.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Goes through the hook that the program installs, so the real way of opening the picker is
// tested. Returns null when the hook is unset or no picker appears under the view; openSearch
// accepts that null and passes it on, so a test needs one check at the end.
BiblePassagePicker *openPicker(ReaderRig &rig)
{
    const BibleScreenHooks &hooks = defaultBibleScreenHooks();
    if (!hooks.openPassagePicker)
        return nullptr;
    hooks.openPassagePicker(QStringLiteral("john"), 3, 1);
    return rig.view->findChild<BiblePassagePicker *>();
}

// The picker's search entry opens the search stage.
BibleSearchView *openSearch(BiblePassagePicker *picker)
{
    auto *entry = picker ? picker->findChild<PickerSearchEntry *>() : nullptr;
    if (!entry)
        return nullptr;
    // A mouse event is sent to the entry instead of calling the picker, so the path from click to
    // search stage is covered as well.
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    return picker->searchView();
}

BibleSearchView *openSheet(ReaderRig &rig) { return openSearch(openPicker(rig)); }

// Waits up to five seconds, as the picker need not be gone when the click returns. A picker that
// was merely hidden would still be found as a child, so this asks for its removal.
bool sheetClosed(ReaderRig &rig)
{
    return QTest::qWaitFor([&rig] { return rig.view->findChild<BiblePassagePicker *>() == nullptr; }, 5000);
}

// Collects the row widgets of one type, in list order. qobject_cast gives null both for a row
// without a widget and for a widget of another type, and both are passed over. The pointers
// describe the list as it is now, so the tests call this again after each change.
template <typename Widget> QList<Widget *> builtRows(BibleSearchView *view)
{
    QList<Widget *> out;
    ReaderScrollView *list = view->results()->scrollView();
    for (int i = 0; i < list->rowCount(); ++i)
        if (auto *widget = qobject_cast<Widget *>(list->rowWidget(i)))
            out.append(widget);
    return out;
}

// The chips of the translations on the device have their counts.
bool countsSettled(BibleSearchView *view)
{
    // An ellipsis in place of the number means that the count is still awaited. A translation
    // without a chip is passed over, so it does not hold up the wait.
    for (const char *label : {"KJV", "BSB", "WEB"}) {
        const SearchChip *chip = view->translationChips()->chip(QString::fromLatin1(label));
        if (chip && chip->spec().count == QStringLiteral("\u2026"))
            return false;
    }
    return true;
}

// Handling one event can post another, so several passes are made. This does not wait for slow
// work; the tests poll with qWaitFor for that.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// One long slot follows a reader through three visits to the sheet: a text search, a card for a
// book, then Back and Close. Each visit starts from the location and window that the one before it
// left, so the order of the blocks matters.
class BibleSearchSheetTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // John and Genesis are the two books that the test goes on to open.
    void initTestCase() { warmBooks("kjv", {"john", "genesis"}); }

    void searchingAndOpeningFromTheReader()
    {
        // Offline, so that the online translations ask nothing of the network.
        auto offline = std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none});
        // Set before the rig is built. The guard puts the usual source back on every way out,
        // including the early return of a failed QVERIFY, and because it is declared before the
        // rig it runs after the rig is destroyed.
        ConnectivityService::instance().setSourceForTesting(offline);
        const auto restore = qScopeGuard([] { ConnectivityService::instance().setSourceForTesting(nullptr); });
        ReaderRig rig({1280, 800});
        QTRY_VERIFY(!rig.services->connectivityStore().isOnline());
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleSearchView *view = openSheet(rig);
        QVERIFY(view);
        // The window is 800 high, so 64 remain outside the search view.
        QCOMPARE(view->height(), 736);
        // Focus may arrive only after further events, so it is polled instead of read once.
        QTRY_VERIFY(view->field()->hasFocus());
        QCOMPARE(view->controller().translationId(), QStringLiteral("kjv"));
        settle();
        QVERIFY(saveSettledShot(*rig.view, "search-idle-1280x800.png"));

        QTest::keyClicks(view->field(), "love");
        QTest::keyClick(view->field(), Qt::Key_Return);
        // The search finishes while events run, so its status is polled. The counts on the
        // translation chips are waited for separately, because a ready status does not show that
        // they have arrived.
        QVERIFY(QTest::qWaitFor([view] { return view->controller().status() == BibleSearchStatus::ready; }, 60000));
        QVERIFY(QTest::qWaitFor([view] { return countsSettled(view); }, 60000));
        settle();
        const QList<BibleSearchResultRow *> rows = builtRows<BibleSearchResultRow>(view);
        // The lower bound keeps the loop below from passing on an empty list. Each row must then
        // show at least one highlight, and the verse text is printed for the row that does not.
        QVERIFY(rows.size() >= 10);
        for (BibleSearchResultRow *row : rows)
            QVERIFY2(!row->highlights().isEmpty(), qPrintable(row->entry().hit.text));
        QCOMPARE(builtRows<BibleSearchCanonStrip>(view).size(), 1);
        QCOMPARE(builtRows<BibleSearchGroupHeader>(view).first()->shownTitle(), QStringLiteral("[GENESIS]"));
        QVERIFY(saveSettledShot(*rig.view, "search-love-1280x800.png"));

        // The John 3:16 row opens that verse with a fresh flash, and the sheet goes.
        view->controller().toggleBook(QStringLiteral("john"));
        // The rows are gathered afresh after the toggle, since it may replace the widgets found
        // earlier.
        settle();
        BibleSearchResultRow *verse = nullptr;
        for (BibleSearchResultRow *row : builtRows<BibleSearchResultRow>(view))
            if (row->entry().hit.chapter == 3 && row->entry().hit.verse == 16)
                verse = row;
        QVERIFY(verse);
        QTest::mouseClick(verse, Qt::LeftButton, {}, verse->rect().center());
        // The flash number differs from one opening to the next, so any digits are accepted there.
        // The anchors at both ends hold the rest of the location to an exact match.
        static const QRegularExpression john(
            QStringLiteral("^/bible\\?book=john&chapter=3&verse=16&translation=kjv&flash=\\d+$"));
        QVERIFY2(john.match(rig.router->location()).hasMatch(), qPrintable(rig.router->location()));
        QVERIFY(sheetClosed(rig));

        // The card for a book opens its first verse.
        view = openSheet(rig);
        QVERIFY(view);
        // The earlier view went away with its sheet, so this is the pointer from the new one. The
        // text is handed over directly here, with no key clicks and no Return.
        view->tryText(QStringLiteral("Genesis"));
        QVERIFY(QTest::qWaitFor([view] { return view->controller().status() == BibleSearchStatus::ready; }, 60000));
        settle();
        const QList<BibleSearchReferenceCard *> cards = builtRows<BibleSearchReferenceCard>(view);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->entry().title, QStringLiteral("Go to Genesis"));
        QTest::mouseClick(cards.first(), Qt::LeftButton, {}, cards.first()->rect().center());
        // The card names a book without a verse, yet the location must carry both chapter 1 and
        // verse 1.
        static const QRegularExpression genesis(
            QStringLiteral("^/bible\\?book=genesis&chapter=1&verse=1&translation=kjv&flash=\\d+$"));
        QVERIFY2(genesis.match(rig.router->location()).hasMatch(), qPrintable(rig.router->location()));
        QVERIFY(sheetClosed(rig));

        // Back returns to the book list, the search starts afresh from there,
        // and the close button dismisses the sheet.
        BiblePassagePicker *picker = openPicker(rig);
        view = openSearch(picker);
        QVERIFY(view);
        // An empty field shows that "Genesis" from the visit before was not carried over.
        QCOMPARE(view->field()->text(), QString());
        QTest::mouseClick(view->backButton(), Qt::LeftButton, {}, view->backButton()->rect().center());
        // Back changes the stage and leaves the picker itself open, which is why the picker is
        // held in a variable of its own here.
        QCOMPARE(int(picker->state().stage), int(PickerStage::list));
        view = openSearch(picker);
        QVERIFY(view);
        QCOMPARE(view->field()->text(), QString());
        PickerRoundButton *close = nullptr;
        // The view may hold several round buttons, so the tooltip tells which one closes the
        // sheet.
        for (PickerRoundButton *button : view->findChildren<PickerRoundButton *>())
            if (button->toolTip() == QStringLiteral("Close"))
                close = button;
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        QVERIFY(sheetClosed(rig));
    }
};

LECTORIO_TEST(BibleSearchSheetTest)
#include "bible_search_sheet_test.moc"
