// The search panel over the built-in KJV and WEB indexes: the field, the
// chips, the list's paging and its return to the top, and reconnection.

#include "features/bible_search/presentation/widgets/bible_search_canon_strip.h"
#include "features/bible_search/presentation/widgets/bible_search_parts.h"
#include "features/bible_search/presentation/widgets/bible_search_result_row.h"
#include "features/bible_search/search_hostile_queries.h"
#include "features/bible_search/search_index_fixtures.h"
#include "features/bible_search/search_panel_rig.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "services/bible/translation_availability.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QStringList chipLabels(const SearchChipRow *row)
{
    QStringList out;
    for (const SearchChip *chip : row->chips())
        out.append(chip->spec().label);
    return out;
}

std::optional<QString> chipCount(const SearchChipRow *row, const QString &label)
{
    const SearchChip *chip = row->chip(label);
    return chip ? chip->spec().count : std::nullopt;
}

void clickCentre(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// An online search of 40 verses whose second page fails once, over fake answers.
struct OnlinePages {
    std::shared_ptr<FakeSearchState> state = std::make_shared<FakeSearchState>();
    std::shared_ptr<FakeSearchTimers> timers = std::make_shared<FakeSearchTimers>();
    int failuresLeft = 1;

    OnlinePages()
    {
        state->page = [this](int offset, const QString &) -> std::optional<ApiBibleSearchPage> {
            if (offset > 0 && failuresLeft > 0) {
                --failuresLeft;
                return std::nullopt;
            }
            ApiBibleSearchPage page{.total = 40};
            for (int i = offset; i < std::min(40, offset + 15); ++i)
                page.verses.append({"john", 1 + i / 10, QStringLiteral("<b>grace</b> upon grace %1").arg(i), 1 + i % 10});
            return page;
        };
    }
    [[nodiscard]] BibleSearchEnvironment environment() const { return fakeSearchEnvironment(state, timers); }
    [[nodiscard]] QList<int> offsets() const
    {
        QList<int> out;
        for (const OnlineCall &call : state->searches)
            out.append(call.offset);
        return out;
    }
};

// John 15 of a translation: five verses that love one another.
BibleSearchIndexPtr lovingIndex(const QString &id)
{
    QList<FixtureVerse> verses;
    for (int verse = 12; verse <= 16; ++verse)
        verses.append({15, verse, QStringLiteral("love one another, as I have loved you %1").arg(verse)});
    return std::make_shared<BibleSearchIndex>(buildBibleSearchIndex(fixtureInput(id, {{"john", "NT", fixtureBookJson(verses)}})));
}

// The translation's index loads only once `released` is set.
QCoro::Task<BibleSearchIndexPtr> loadWhenReleased(std::function<QCoro::Task<BibleSearchIndexPtr>(QString)> load,
                                                   std::shared_ptr<bool> released, QString gated, QString id)
{
    while (id == gated && !*released)
        co_await nextTurn();
    co_return co_await load(id);
}

// Paint events of result rows and chips, from when it is made.
class RowAndChipPaints final : public QObject {
public:
    RowAndChipPaints() { qApp->installEventFilter(this); }
    ~RowAndChipPaints() override { qApp->removeEventFilter(this); }
    int rows = 0;
    int chips = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            rows += qobject_cast<BibleSearchResultRow *>(watched) ? 1 : 0;
            chips += qobject_cast<SearchChip *>(watched) ? 1 : 0;
        }
        return false;
    }
};

} // namespace

class BibleSearchViewTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        runToEnd(BibleJsonService::instance().loadBibleData("kjv"));
        runToEnd(BibleJsonService::instance().loadBibleData("web"));
    }

    void typingSearchesAfterTheDebounceAndReturnAtOnce()
    {
        SearchPanelRig rig("kjv");
        QTRY_VERIFY(rig.field()->hasFocus());
        QVERIFY(!rig.view->clearButton()->isVisible());
        QTest::keyClick(rig.field(), Qt::Key_G);
        QVERIFY(rig.view->clearButton()->isVisible());
        QTest::keyClicks(rig.field(), "race");
        QCOMPARE(rig.controller().status(), BibleSearchStatus::idle);
        rig.timers->advance(149ms);
        QCOMPARE(rig.controller().status(), BibleSearchStatus::idle);
        rig.timers->advance(1ms);
        QVERIFY(rig.waitReady());
        QCOMPARE(rig.controller().query().key(), QStringLiteral("grace"));
        QVERIFY(rig.controller().total().value_or(0) > 100);

        rig.field()->clear();
        QTest::keyClicks(rig.field(), "love");
        QTest::keyClick(rig.field(), Qt::Key_Return);
        // No debounce: the search started with the key.
        QVERIFY(rig.controller().status() != BibleSearchStatus::idle);
        QCOMPARE(rig.controller().query().key(), QStringLiteral("love"));
        QVERIFY(rig.waitReady());
    }

    void clearingGoesIdleAndKeepsTheFocus()
    {
        SearchPanelRig rig("kjv");
        QTest::keyClicks(rig.field(), "grace");
        QTest::keyClick(rig.field(), Qt::Key_Return);
        QVERIFY(rig.waitReady());
        SearchClearButton *clear = rig.view->clearButton();
        QVERIFY(clear->isVisible());
        clickCentre(clear);
        QCOMPARE(rig.field()->text(), QString());
        QCOMPARE(rig.controller().status(), BibleSearchStatus::idle);
        QVERIFY(!clear->isVisible());
        QTRY_VERIFY(rig.field()->hasFocus());
        rig.settle();
        QCOMPARE(rig.rows<BibleSearchIdle>().size(), 1);
    }

    void scopeChipsOnlyWhereTheScopeCanChange()
    {
        SearchPanelRig rig("kjv");
        rig.view->tryText("qwxyzzy");
        QVERIFY(rig.waitReady());
        QCOMPARE(rig.controller().total(), 0);
        QVERIFY(!rig.view->scopeChips()->isVisibleTo(rig.view));

        rig.view->tryText("Jesus");
        QVERIFY(rig.waitReady());
        QVERIFY(rig.view->scopeChips()->isVisibleTo(rig.view));
        QCOMPARE(chipLabels(rig.view->scopeChips()), (QStringList{"All", "OT", "NT"}));
        QCOMPARE(chipCount(rig.view->scopeChips(), "OT"), QStringLiteral("0"));
        clickCentre(rig.view->scopeChips()->chip("OT"));
        QCOMPARE(rig.controller().scope(), BibleSearchScope::oldTestament);
        QCOMPARE(rig.controller().total(), 0);
        // Nothing under OT: the chips stay so that All can be picked again.
        QVERIFY(rig.view->scopeChips()->isVisibleTo(rig.view));
        rig.settle();
        const QList<BibleSearchMessage *> messages = rig.rows<BibleSearchMessage>();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first()->entry().title, QStringLiteral("No Old Testament verse in the KJV has that word"));
        clickCentre(rig.view->scopeChips()->chip("All"));
        QCOMPARE(rig.controller().scope(), BibleSearchScope::all);
        QVERIFY(rig.controller().total().value_or(0) > 500);
    }

    void exactPhraseChip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("one word") << "gate" << false;
        QTest::newRow("two words with phrase hits") << "strait gate" << true;
        QTest::newRow("quoted") << "\"strait gate\"" << false;
        QTest::newRow("no verse holds the phrase") << "gate strait" << false;
    }

    void exactPhraseChip()
    {
        QFETCH(QString, text);
        QFETCH(bool, shown);
        SearchPanelRig rig("kjv");
        rig.view->tryText(text);
        QVERIFY(rig.waitReady());
        rig.settle();
        QVERIFY(rig.controller().total().value_or(0) > 0);
        SearchChip *chip = rig.view->scopeChips()->chip("Exact phrase");
        QCOMPARE(chip != nullptr, shown);
        if (!chip)
            return;
        QCOMPARE(chip->spec().count, QString::number(rig.controller().phraseCount()));
        const int all = rig.controller().total().value_or(0);
        clickCentre(chip);
        QVERIFY(rig.controller().phraseOnly());
        QVERIFY(rig.controller().total().value_or(0) < all);
    }

    void anotherTranslationKeepsTheTextAndItsPlace()
    {
        SearchPanelRig rig("kjv");
        rig.view->tryText("grace");
        QVERIFY(rig.waitReady());
        const QStringList labels = chipLabels(rig.view->translationChips());
        // The NASB and BSB have no text on this device: nothing to compare, no chip.
        QCOMPARE(labels.mid(0, 2), (QStringList{"KJV", "WEB"}));
        QVERIFY(!labels.contains(QStringLiteral("NASB")) && !labels.contains(QStringLiteral("BSB")));
        QTRY_VERIFY_WITH_TIMEOUT(chipCount(rig.view->translationChips(), "WEB") != QStringLiteral("\u2026"), 60000);
        const QString webCount = chipCount(rig.view->translationChips(), "WEB").value_or(QString());
        QVERIFY(webCount.toInt() > 0);
        QCOMPARE(rig.view->translationChips()->chip("KJV")->toolTip(), QStringLiteral("Search King James Version"));

        clickCentre(rig.view->translationChips()->chip("WEB"));
        QCOMPARE(rig.controller().translationId(), QStringLiteral("web"));
        QCOMPARE(rig.field()->text(), QStringLiteral("grace"));
        QVERIFY(rig.waitReady());
        QCOMPARE(rig.controller().total(), webCount.toInt());
        QCOMPARE(chipLabels(rig.view->translationChips()), labels);
        QVERIFY(rig.view->translationChips()->chip("WEB")->spec().selected);
    }

    void chipCountsOnlyWhileReadyOrLoading()
    {
        // A server that streams the NKJV, and a device that is offline.
        ScopedEnv server("SUPABASE_URL", "http://127.0.0.1:9");
        HostedTranslations::instance().setForTesting({{QStringLiteral("nkjv"), true}, {QStringLiteral("csb"), true}});
        const auto forget = qScopeGuard([] { HostedTranslations::instance().setForTesting({}); });
        SearchPanelRig rig("kjv");
        for (const SearchChip *chip : rig.view->translationChips()->chips())
            QCOMPARE(chip->spec().count, std::nullopt);
        rig.view->tryText("John 3:16");
        QCOMPARE(rig.controller().status(), BibleSearchStatus::referenceOnly);
        for (const SearchChip *chip : rig.view->translationChips()->chips())
            QCOMPARE(chip->spec().count, std::nullopt);
        rig.view->tryText("grace");
        QVERIFY(chipCount(rig.view->translationChips(), "KJV").has_value());
        QVERIFY(rig.waitReady());
        QTRY_VERIFY_WITH_TIMEOUT(chipCount(rig.view->translationChips(), "KJV") != QStringLiteral("\u2026"), 60000);
        QCOMPARE(chipCount(rig.view->translationChips(), "KJV"), QString::number(rig.controller().total().value_or(-1)));
        // Searched online, and the device is offline: no count, and its tooltip says why.
        QCOMPARE(chipCount(rig.view->translationChips(), "NKJV"), std::nullopt);
        QCOMPARE(rig.view->translationChips()->chip("NKJV")->toolTip(),
                 QStringLiteral("Search New King James Version: no count, its text is not on this device"));
    }

    void comingBackOnlineRerunsWithoutATap()
    {
        OnlinePages pages;
        pages.state->online = false;
        SearchPanelRig rig(pages.environment(), "nkjv", {640, 736}, {ConnectionKind::none});
        QTRY_VERIFY(!rig.connectivity->isOnline());
        rig.view->tryText("grace");
        QTRY_COMPARE(rig.controller().status(), BibleSearchStatus::offline);
        rig.settle();
        const QList<BibleSearchMessage *> messages = rig.rows<BibleSearchMessage>();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first()->entry().title, QStringLiteral("NKJV search needs a connection"));
        QVERIFY(pages.state->searches.isEmpty());

        pages.state->online = true;
        rig.source->deliver({ConnectionKind::wifi});
        QVERIFY(rig.waitReady(10000));
        QCOMPARE(rig.controller().total(), 40);
        rig.settle();
        // The online summary, and verse texts shown as the characters they are.
        QCOMPARE(rig.rows<BibleSearchMetaLine>().first()->entry().text(), QStringLiteral("40 verses · NKJV via API.Bible"));
        const QList<BibleSearchResultRow *> hits = rig.rows<BibleSearchResultRow>();
        QVERIFY(!hits.isEmpty());
        QVERIFY(hits.first()->entry().hit.text.startsWith(QStringLiteral("<b>grace</b>")));
        QVERIFY(hits.first()->accessibleName().contains(QStringLiteral("<b>grace</b>")));
        // Online hits stem: "grace" marks both words, the one in the tags too.
        QCOMPARE(hits.first()->highlights().size(), 2);
        QVERIFY(rig.view->scopeChips()->chip("Exact phrase") == nullptr);
    }

    void pagesAreAskedNearTheEndAndNotAfterAFailure()
    {
        OnlinePages pages;
        SearchPanelRig rig(pages.environment(), "nkjv", {640, 736}, {ConnectionKind::wifi});
        rig.view->tryText("grace");
        QVERIFY(rig.waitReady(10000));
        // The first page is shorter than the view and 600 more: the next is asked at once, and fails.
        QTRY_COMPARE(pages.offsets(), (QList<int>{0, 15}));
        QTRY_VERIFY(rig.controller().loadMoreFailed());
        rig.settle();
        rig.list()->jumpTo(rig.list()->maxOffset());
        rig.list()->jumpTo(0);
        rig.list()->jumpTo(rig.list()->maxOffset());
        rig.settle();
        QCOMPARE(pages.offsets(), (QList<int>{0, 15}));
        const QList<BibleSearchFooter *> footers = rig.rows<BibleSearchFooter>();
        QCOMPARE(footers.size(), 1);
        QCOMPARE(footers.first()->entry().text, QStringLiteral("Couldn’t load more — try again"));
        clickCentre(footers.first()->retryButton());
        QTRY_VERIFY(pages.offsets().size() >= 3);
        QCOMPARE(pages.offsets().at(2), 15);
        QTRY_VERIFY(rig.controller().hits().size() >= 30);
        QVERIFY(!rig.controller().loadMoreFailed());
    }

    void scrollingNearTheEndAsksForMore()
    {
        SearchPanelRig rig("kjv");
        rig.view->tryText("love");
        QVERIFY(rig.waitReady());
        const ReaderScrollView *list = rig.list();
        // Pages are taken until more than 600 lie below the view.
        QTRY_VERIFY(list->maxOffset() - list->offset() >= BibleSearchResults::kLoadMoreWithin);
        rig.settle();
        const qsizetype before = rig.controller().hits().size();
        QVERIFY(before < rig.controller().total().value_or(0));
        rig.list()->jumpTo(list->maxOffset() - BibleSearchResults::kLoadMoreWithin - 10);
        rig.settle();
        QCOMPARE(rig.controller().hits().size(), before);
        rig.list()->jumpTo(list->maxOffset() - BibleSearchResults::kLoadMoreWithin + 10);
        QTRY_VERIFY(rig.controller().hits().size() > before);
        // The rows stay few while the hits grow.
        QVERIFY(list->builtRowCount() < 60);
    }

    void newSearchesAndFiltersStartAtTheTop()
    {
        SearchPanelRig rig("kjv");
        rig.view->tryText("love");
        QVERIFY(rig.waitReady());
        rig.settle();
        const auto scrolledDown = [&rig] {
            rig.list()->jumpTo(rig.list()->maxOffset() - 100);
            rig.settle();
            return rig.list()->offset() > 500;
        };
        QVERIFY(scrolledDown());
        // A further page keeps the place.
        const double kept = rig.list()->offset();
        QVERIFY(rig.controller().hasMore());
        rig.controller().loadMore();
        rig.settle();
        QCOMPARE(rig.list()->offset(), kept);

        const QList<std::pair<const char *, std::function<void()>>> changes{
            {"scope", [&rig] { rig.controller().setScope(BibleSearchScope::newTestament); }},
            {"book", [&rig] { rig.controller().toggleBook("john"); }},
            {"all books", [&rig] { rig.controller().toggleBook("john"); }},
            {"query", [&rig] { rig.view->tryText("love one"); }},
            {"phrase", [&rig] { rig.controller().togglePhraseOnly(); }},
            {"translation", [&rig] { rig.controller().setTranslation("web"); }},
        };
        for (const auto &[name, change] : changes) {
            QVERIFY2(rig.waitReady(), name);
            if (rig.list()->maxOffset() < 600)
                continue;
            QVERIFY2(scrolledDown(), name);
            change();
            QVERIFY2(rig.waitReady(), name);
            rig.settle();
            QVERIFY2(rig.list()->offset() == 0, name);
        }
    }

    void hostileQueriesStayResponsive_data()
    {
        QTest::addColumn<QString>("text");
        for (const HostileQuery &query : hostileSearchQueries())
            QTest::newRow(query.name) << query.text;
    }

    void hostileQueriesStayResponsive()
    {
        QFETCH(QString, text);
        SearchPanelRig rig("kjv");
        QElapsedTimer clock;
        clock.start();
        rig.field()->setText(text);
        rig.controller().setQuery(text);
        rig.timers->advance(200ms);
        QVERIFY(QTest::qWaitFor([&rig] {
            const BibleSearchStatus status = rig.controller().status();
            return status != BibleSearchStatus::loading;
        }, 60000));
        rig.settle();
        rig.window->repaint();
        QCOMPARE(rig.field()->text(), text);
        QVERIFY(rig.list()->rowCount() > 0);
        QVERIFY(clock.elapsed() < 60000);
    }

    void theStripFiltersByBook()
    {
        SearchPanelRig rig("kjv");
        rig.view->tryText("love");
        QVERIFY(rig.waitReady());
        rig.settle();
        const QList<BibleSearchCanonStrip *> strips = rig.rows<BibleSearchCanonStrip>();
        QCOMPARE(strips.size(), 1);
        BibleSearchCanonStrip *strip = strips.first();
        QCOMPARE(strip->captionStart(), QStringLiteral("Genesis"));
        QCOMPARE(strip->captionEnd(), QStringLiteral("Revelation"));
        QCOMPARE(strip->captionMiddle(), QStringLiteral("Tap or slide to pick a book"));
        // John is the 43rd book.
        const QPoint john = strip->barRect(42).center().toPoint();
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(john.x(), int(strip->barsArea().center().y())));
        QCOMPARE(rig.controller().book(), QStringLiteral("john"));
        rig.settle();
        BibleSearchCanonStrip *same = rig.rows<BibleSearchCanonStrip>().first();
        QCOMPARE(same->captionStart(), QStringLiteral("John only"));
        QCOMPARE(same->captionEnd(), QStringLiteral("Show all books"));
        const QList<BibleSearchGroupHeader *> headers = rig.rows<BibleSearchGroupHeader>();
        QCOMPARE(headers.first()->shownTitle(), QStringLiteral("[JOHN]"));
        QCOMPARE(headers.first()->entry().count, rig.controller().total());

        // The John 3:16 row opens that verse in the translation searched.
        BibleSearchResultRow *verse = nullptr;
        for (int attempt = 0; attempt < 10 && !verse; ++attempt) {
            for (BibleSearchResultRow *row : rig.rows<BibleSearchResultRow>())
                if (row->entry().hit.chapter == 3 && row->entry().hit.verse == 16)
                    verse = row;
            if (!verse) {
                rig.list()->jumpTo(rig.list()->offset() + 400);
                rig.settle();
            }
        }
        QVERIFY(verse);
        QCOMPARE(verse->highlights().size(), 1);
        clickCentre(verse);
        QCOMPARE(rig.opened, (QList<OpenedVerse>{{"kjv", "john", 3, 16}}));

        QTest::mouseClick(same, Qt::LeftButton, {}, same->showAllRect().center().toPoint());
        QCOMPARE(rig.controller().book(), std::nullopt);
    }

    // Another translation's count changes its chip alone: no result row is built or painted again.
    void anotherTranslationsCountRepaintsOnlyTheChips()
    {
        auto state = std::make_shared<FakeSearchState>();
        state->online = false;
        state->indexes.insert("kjv", lovingIndex("kjv"));
        state->ready.append("kjv");
        state->indexes.insert("web", lovingIndex("web"));
        auto released = std::make_shared<bool>(false);
        BibleSearchEnvironment environment = fakeSearchEnvironment(state, std::make_shared<FakeSearchTimers>());
        environment.loadIndex = [load = environment.loadIndex, released](QString id) {
            return loadWhenReleased(load, released, QStringLiteral("web"), std::move(id));
        };
        SearchPanelRig rig(std::move(environment), "kjv", {640, 736}, {ConnectionKind::wifi});
        rig.view->tryText("love");
        QVERIFY(rig.waitReady());
        rig.settle();
        QCOMPARE(rig.rows<BibleSearchResultRow>().size(), 5);
        QCOMPARE(chipCount(rig.view->translationChips(), "WEB"), QStringLiteral("\u2026"));

        const RowAndChipPaints paints;
        *released = true;
        QTRY_COMPARE(chipCount(rig.view->translationChips(), "WEB"), QStringLiteral("5"));
        rig.settle();
        QVERIFY(paints.chips > 0);
        QCOMPARE(paints.rows, 0);
        QVERIFY(rig.controller().alsoMatches().isEmpty());
    }

    void theIdleHelpTriesItsSuggestions()
    {
        SearchPanelRig rig("kjv");
        rig.settle();
        const QList<BibleSearchIdle *> idle = rig.rows<BibleSearchIdle>();
        QCOMPARE(idle.size(), 1);
        const QList<BibleSearchActionButton *> chips = idle.first()->suggestions();
        QStringList labels;
        for (const BibleSearchActionButton *chip : chips)
            labels.append(chip->button().label);
        QCOMPARE(labels, (QStringList{"narrow gate", "\"strait gate\"", "Matt 7:13", "born again", "1 Cor 13"}));
        clickCentre(chips.at(2));
        QCOMPARE(rig.field()->text(), QStringLiteral("Matt 7:13"));
        QCOMPARE(rig.field()->cursorPosition(), 9);
        QCOMPARE(rig.controller().status(), BibleSearchStatus::referenceOnly);
        rig.settle();
        const QList<BibleSearchReferenceCard *> cards = rig.rows<BibleSearchReferenceCard>();
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->entry().title, QStringLiteral("Go to Matthew 7:13"));
        clickCentre(cards.first());
        QCOMPARE(rig.opened, (QList<OpenedVerse>{{"kjv", "matthew", 7, 13}}));
        clickCentre(rig.view->backButton());
        QCOMPARE(rig.backs, 1);
    }
};

LECTORIO_TEST(BibleSearchViewTest)
#include "bible_search_view_test.moc"
