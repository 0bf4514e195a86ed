// The search panel's texts and the canon strip's hit test, over made-up
// controller states.

#include "features/bible_search/presentation/widgets/bible_search_canon_strip.h"
#include "features/bible_search/presentation/widgets/bible_search_canon_touch.h"
#include "features/bible_search/presentation/widgets/bible_search_entries.h"
#include "features/bible_search/presentation/widgets/bible_search_states.h"
#include "support/test_registry.h"

#include <QTest>

Q_DECLARE_METATYPE(lectorio::BibleSearchSnapshot)

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

using BookCount = BibleSearchController::BookCount;

BibleSearchSnapshot readyState(const QString &translation, const QString &text)
{
    BibleSearchSnapshot state;
    state.translationId = translation;
    state.mode = BibleSearchMode::local;
    state.status = BibleSearchStatus::ready;
    state.fieldText = text;
    state.query = BibleSearchQuery::parse(text);
    return state;
}

// `books` books with matches among 66, the rest without.
QList<BookCount> perBook(int books, int each = 1)
{
    QList<BookCount> out;
    for (int i = 0; i < 66; ++i)
        out.append({QStringLiteral("b%1").arg(i), QStringLiteral("Book %1").arg(i), i < books ? each : 0});
    return out;
}

BibleSearchHit hit(const QString &book, int chapter, int verse, const QString &text = QStringLiteral("text"))
{
    QString name = book;
    name[0] = name[0].toUpper();
    return {book, name, chapter, verse, text, false};
}

QString buttonsOf(const QList<BibleSearchButton> &buttons)
{
    QStringList labels;
    for (const BibleSearchButton &button : buttons)
        labels.append(button.label);
    return labels.join(QLatin1Char('/'));
}

// Each entry as one line: its kind and the texts it shows.
QStringList describe(const QList<BibleSearchEntry> &entries)
{
    QStringList out;
    for (const BibleSearchEntry &entry : entries)
        out.append(std::visit(
            [](const auto &value) -> QString {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, SearchGapEntry>)
                    return QStringLiteral("gap %1").arg(value.height);
                else if constexpr (std::is_same_v<T, SearchReferenceEntry>)
                    return QStringLiteral("card %1 | %2 -> %3 %4:%5")
                        .arg(value.title, value.subtitle, value.target.bookId)
                        .arg(value.target.chapter)
                        .arg(value.target.verse);
                else if constexpr (std::is_same_v<T, SearchIdleEntry>)
                    return QStringLiteral("idle ") + value.footnote;
                else if constexpr (std::is_same_v<T, SearchSearchingEntry>)
                    return QStringLiteral("searching ") + value.text;
                else if constexpr (std::is_same_v<T, SearchBlankEntry>)
                    return QStringLiteral("blank");
                else if constexpr (std::is_same_v<T, SearchMessageEntry>)
                    return QStringLiteral("message %1 | %2 | %3").arg(value.title, value.body.value_or("-"), buttonsOf(value.actions));
                else if constexpr (std::is_same_v<T, SearchMetaEntry>)
                    return QStringLiteral("meta ") + value.text();
                else if constexpr (std::is_same_v<T, SearchStripEntry>)
                    return QStringLiteral("strip %1").arg(value.books.size());
                else if constexpr (std::is_same_v<T, SearchHeaderEntry>)
                    return QStringLiteral("header %1 %2").arg(value.title, value.count ? QString::number(*value.count) : "-");
                else if constexpr (std::is_same_v<T, SearchRowEntry>)
                    return QStringLiteral("row %1:%2 [%3]%4")
                        .arg(value.hit.chapter)
                        .arg(value.hit.verse)
                        .arg(value.terms.join(' '))
                        .arg(value.note ? " " + *value.note : QString());
                else if constexpr (std::is_same_v<T, SearchFooterEntry>)
                    return QStringLiteral("footer ") + value.text;
                else
                    return QStringLiteral("note ") + value.text;
            },
            entry));
    return out;
}

} // namespace

class BibleSearchPanelTextsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hitTest_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("nearest"); // -1: none
        QTest::addColumn<int>("slot");
        QTest::newRow("no counts") << QList<int>{} << 10.0 << 100.0 << -1 << 0;
        QTest::newRow("no width") << QList<int>{1, 2} << 10.0 << 0.0 << -1 << 0;
        QTest::newRow("negative width") << QList<int>{1, 2} << 10.0 << -5.0 << -1 << 0;
        QTest::newRow("under the point") << QList<int>{1, 1, 1, 1} << 130.0 << 400.0 << 1 << 1;
        QTest::newRow("clamped before the start") << QList<int>{3, 0, 0, 0} << -40.0 << 400.0 << 0 << 0;
        QTest::newRow("clamped after the end") << QList<int>{0, 0, 0, 3} << 900.0 << 400.0 << 3 << 3;
        // Slots of 100: reach is 50 from a centre.
        QTest::newRow("half a slot reaches") << QList<int>{0, 5, 0, 0} << 199.0 << 400.0 << 1 << 1;
        QTest::newRow("beyond half a slot") << QList<int>{0, 5, 0, 0} << 201.0 << 400.0 << -1 << 2;
        // Slots of 4: the reach stays 22.
        QTest::newRow("narrow slots reach 22") << QList<int>{5, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 24.0 << 40.0 << 0 << 6;
        QTest::newRow("narrow slots beyond 22") << QList<int>{5, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 24.5 << 40.0 << -1 << 6;
        QTest::newRow("closer of two neighbours") << QList<int>{0, 0, 4, 0, 9, 0, 0, 0, 0, 0} << 13.0 << 40.0 << 2 << 3;
        QTest::newRow("the later wins at equal distance") << QList<int>{0, 0, 4, 0, 9, 0, 0, 0, 0, 0} << 14.0 << 40.0 << 4 << 3;
        QTest::newRow("a book without matches is never picked") << QList<int>{2, 0, 2} << 150.0 << 300.0 << -1 << 1;
        QTest::newRow("without matches a slide finds the slot only") << QList<int>{0, 0, 0} << 150.0 << 300.0 << -1 << 1;
    }

    void hitTest()
    {
        QFETCH(QList<int>, counts);
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(int, nearest);
        QFETCH(int, slot);
        const CanonStripHit hit = canonStripHitAt(counts, x, width);
        QCOMPARE(hit.nearest, nearest < 0 ? std::nullopt : std::optional<int>(nearest));
        QCOMPARE(hit.slot, slot);
    }

    void barHeights()
    {
        QCOMPARE(BibleSearchCanonStrip::barHeight(0, 400), 2.0);
        QCOMPARE(BibleSearchCanonStrip::barHeight(1, 400), 5.0);
        QCOMPARE(BibleSearchCanonStrip::barHeight(400, 400), 34.0);
        QCOMPARE(BibleSearchCanonStrip::barHeight(100, 400), 17.0);
        // The largest count is at least 1.
        QCOMPARE(BibleSearchCanonStrip::barHeight(1, 0), 34.0);
    }

    void calloutStaysInside_data()
    {
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<double>("overlay");
        QTest::addColumn<QPointF>("topLeft");
        QTest::newRow("centred over the anchor") << QPointF(300, 200) << 800.0 << QPointF(250, 144);
        QTest::newRow("near the start") << QPointF(10, 200) << 800.0 << QPointF(8, 144);
        QTest::newRow("near the end") << QPointF(795, 200) << 800.0 << QPointF(692, 144);
        QTest::newRow("never above the top") << QPointF(300, 20) << 800.0 << QPointF(250, 0);
        QTest::newRow("too narrow: the start wins") << QPointF(40, 200) << 60.0 << QPointF(8, 144);
    }

    void calloutStaysInside()
    {
        QFETCH(QPointF, anchor);
        QFETCH(double, overlay);
        QFETCH(QPointF, topLeft);
        QCOMPARE(canonCalloutTopLeft(anchor, QSizeF(100, 32), overlay), topLeft);
    }

    void countsAndNames()
    {
        QCOMPARE(withThousandsSeparators(31102), QStringLiteral("31,102"));
        QCOMPARE(withThousandsSeparators(999), QStringLiteral("999"));
        QCOMPARE(withThousandsSeparators(1234567), QStringLiteral("1,234,567"));
        QCOMPARE(countedVerses(1), QStringLiteral("1 verse"));
        QCOMPARE(countedVerses(1234), QStringLiteral("1234 verses"));
        QCOMPARE(countedBooks(1), QStringLiteral("1 book"));
        QCOMPARE(canonCalloutCount(0), QStringLiteral("No matches"));
        QCOMPARE(canonCalloutCount(1), QStringLiteral("1 verse"));
        QCOMPARE(canonCalloutCount(12), QStringLiteral("12 verses"));
        QCOMPARE(searchAbbreviation("kjv"), QStringLiteral("KJV"));
        QCOMPARE(searchAbbreviation("zzz"), QStringLiteral("zzz"));
        QCOMPARE(searchLabel("zzz"), QStringLiteral("ZZZ"));
        QCOMPARE(searchName("kjv"), QStringLiteral("King James Version"));
    }

    void summaryLine_data()
    {
        QTest::addColumn<BibleSearchSnapshot>("state");
        QTest::addColumn<QString>("summary");
        auto local = [](int total, int books, std::chrono::microseconds scan, std::optional<QString> book = {}) {
            BibleSearchSnapshot s = readyState("kjv", "love");
            s.total = total;
            s.perBook = perBook(books);
            s.versesSearched = 31102;
            s.scanTime = scan;
            s.book = book;
            return s;
        };
        QTest::newRow("local") << local(1234, 12, 3400us) << "1234 verses in 12 books · 31,102 searched in 3 ms";
        QTest::newRow("book filter under a millisecond") << local(12, 12, 400us, QStringLiteral("b0"))
                                                         << "12 verses · 31,102 searched in <1 ms";
        QTest::newRow("one verse in one book") << local(1, 1, 2000us) << "1 verse in 1 book · 31,102 searched in 2 ms";
        BibleSearchSnapshot online = readyState("nkjv", "love");
        online.mode = BibleSearchMode::online;
        online.total = 40;
        QTest::newRow("online") << online << "40 verses · NKJV via API.Bible";
    }

    void summaryLine()
    {
        QFETCH(BibleSearchSnapshot, state);
        QFETCH(QString, summary);
        const SearchMetaEntry meta = bibleSearchMeta(state);
        QCOMPARE(meta.text(), summary);
        // The count alone is bold.
        QVERIFY(summary.startsWith(meta.count));
        QVERIFY(meta.count.endsWith(QStringLiteral("verses")) || meta.count.endsWith(QStringLiteral("verse")));
    }

    void footer_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<bool>("loadingMore");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        using Kind = SearchFooterEntry::Kind;
        QTest::newRow("fifteen, all loaded") << 15 << false << false << false << int(Kind::end) << "End of results";
        QTest::newRow("forty, all loaded") << 40 << false << false << false << int(Kind::end) << "End of results · 40 verses";
        QTest::newRow("more to come") << 40 << true << false << false << int(Kind::room) << "";
        QTest::newRow("loading more") << 40 << true << true << false << int(Kind::loading) << "";
        QTest::newRow("a page failed") << 40 << true << false << true << int(Kind::retry) << "Couldn’t load more — try again";
    }

    void footer()
    {
        QFETCH(int, total);
        QFETCH(bool, hasMore);
        QFETCH(bool, loadingMore);
        QFETCH(bool, failed);
        QFETCH(int, kind);
        QFETCH(QString, text);
        BibleSearchSnapshot state = readyState("kjv", "love");
        state.total = total;
        state.hasMore = hasMore;
        state.loadingMore = loadingMore;
        state.loadMoreFailed = failed;
        const SearchFooterEntry footer = bibleSearchFooter(state);
        QCOMPARE(int(footer.kind), kind);
        QCOMPARE(footer.text, text);
    }

    void statusAndNothingFound_data()
    {
        QTest::addColumn<BibleSearchSnapshot>("state");
        QTest::addColumn<QStringList>("lines");

        BibleSearchSnapshot words = readyState("kjv", "love elephant");
        words.total = 0;
        QTest::newRow("two words under All")
            << words
            << QStringList{"message No KJV verse has all of those words | Try one word at a time: | love/elephant"};

        BibleSearchSnapshot ot = readyState("kjv", "Jesus");
        ot.total = 0;
        ot.scope = BibleSearchScope::oldTestament;
        QTest::newRow("one word under OT")
            << ot << QStringList{"message No Old Testament verse in the KJV has that word | - | Search the whole Bible"};

        BibleSearchSnapshot nt = readyState("kjv", "love elephant");
        nt.total = 0;
        nt.scope = BibleSearchScope::newTestament;
        QTest::newRow("two words under NT")
            << nt << QStringList{"message No New Testament verse in the KJV has all of those words | - | Search the whole Bible"};

        BibleSearchSnapshot phrase = readyState("kjv", QString::fromUtf8("\u201Cstrait  gate\u201D"));
        phrase.total = 0;
        QTest::newRow("a quoted phrase")
            << phrase << QStringList{"message No KJV verse has that exact phrase | Try one word at a time: | strait/gate"};

        BibleSearchSnapshot offline = readyState("nkjv", "love");
        offline.mode = BibleSearchMode::online;
        offline.status = BibleSearchStatus::offline;
        QTest::newRow("offline")
            << offline
            << QStringList{"message NKJV search needs a connection | The NKJV is searched through API.Bible. The KJV, BSB "
                           "and WEB are on this device and search offline. | Search KJV/Search BSB/Search WEB/Try again"};

        BibleSearchSnapshot download = readyState("brenton", "love");
        download.mode = BibleSearchMode::needsDownload;
        download.status = BibleSearchStatus::needsDownload;
        QTest::newRow("not downloaded")
            << download
            << QStringList{"message The BRENTON isn’t downloaded | Download it from the Library to search it here, or search a "
                           "translation that is already on this device. | Search KJV/Search BSB/Search WEB"};

        BibleSearchSnapshot error = readyState("kjv", "love");
        error.status = BibleSearchStatus::error;
        QTest::newRow("error") << error
                               << QStringList{"message The search didn’t finish | Check your connection and try again. | Try again"};

        BibleSearchSnapshot loading = readyState("kjv", "love");
        loading.status = BibleSearchStatus::loading;
        QTest::newRow("loading") << loading << QStringList{"searching Searching the King James Version…"};

        BibleSearchSnapshot idle = readyState("web", "");
        idle.status = BibleSearchStatus::idle;
        QTest::newRow("idle, local")
            << idle << QStringList{"idle Searches the World English Bible on this device — no connection needed."};
        BibleSearchSnapshot idleOnline = readyState("nkjv", "");
        idleOnline.status = BibleSearchStatus::idle;
        idleOnline.mode = BibleSearchMode::online;
        QTest::newRow("idle, online")
            << idleOnline << QStringList{"idle Searches the New King James Version through API.Bible — needs a connection."};

        BibleSearchSnapshot reference = readyState("kjv", "John 3:16");
        reference.status = BibleSearchStatus::referenceOnly;
        reference.reference = BibleSearchReference{"john", "John", 3, 16, std::nullopt, false};
        QTest::newRow("a verse reference stands alone")
            << reference << QStringList{"card Go to John 3:16 | Open in the KJV -> john 3:16", "gap 10", "blank"};

        BibleSearchSnapshot book = readyState("kjv", "Genesis");
        book.reference = BibleSearchReference{"genesis", "Genesis", 1, std::nullopt, std::nullopt, true};
        book.total = 1;
        book.perBook = QList<BookCount>{{"genesis", "Genesis", 1}, {"exodus", "Exodus", 0}};
        book.hits = {hit("genesis", 50, 26)};
        book.versesSearched = 31102;
        book.scanTime = 1500us;
        QTest::newRow("a book names its card above the results")
            << book
            << QStringList{"card Go to Genesis | Open in the KJV -> genesis 1:1", "gap 10",
                           "meta 1 verse in 1 book · 31,102 searched in 1 ms", "strip 2", "header Genesis 1",
                           "row 50:26 [genesis]", "footer End of results"};
    }

    void statusAndNothingFound()
    {
        QFETCH(BibleSearchSnapshot, state);
        QFETCH(QStringList, lines);
        QCOMPARE(describe(bibleSearchEntries(state)), lines);
    }

    void wordChipsTryEachWordAsTyped()
    {
        BibleSearchSnapshot state = readyState("kjv", QStringLiteral("love \"one\"   another"));
        state.total = 0;
        const SearchMessageEntry message = bibleSearchNoResults(state);
        QCOMPARE(message.actions.size(), 3);
        QCOMPARE(message.actions.at(1).command, (BibleSearchCommand{BibleSearchCommand::Kind::tryText, "one"}));
        QCOMPARE(message.actions.at(1).style, BibleSearchButton::Style::suggestion);
        const auto instead = bibleSearchInstead();
        QCOMPARE(instead.at(1).command, (BibleSearchCommand{BibleSearchCommand::Kind::setTranslation, "bsb"}));
    }

    void groupsAndCounts()
    {
        BibleSearchSnapshot state = readyState("kjv", "love");
        state.total = 5;
        state.perBook = QList<BookCount>{{"genesis", "Genesis", 2}, {"exodus", "Exodus", 0}, {"john", "John", 3}};
        state.hits = {hit("genesis", 1, 1), hit("genesis", 2, 3), hit("john", 3, 16)};
        state.hasMore = true;
        state.versesSearched = 100;
        QCOMPARE(describe(bibleSearchEntries(state)),
                 (QStringList{"meta 5 verses in 2 books · 100 searched in <1 ms", "strip 3", "header Genesis 2",
                              "row 1:1 [love]", "row 2:3 [love]", "header John 3", "row 3:16 [love]", "footer "}));

        // With a book filter the header counts the total.
        state.book = QStringLiteral("john");
        state.total = 3;
        state.hits = {hit("john", 3, 16)};
        QCOMPARE(describe(bibleSearchEntries(state)).at(2), QStringLiteral("header John 3"));

        // Online: stems on, no strip, no header count.
        BibleSearchSnapshot online = readyState("nkjv", "love");
        online.mode = BibleSearchMode::online;
        online.total = 1;
        online.hits = {hit("john", 3, 16)};
        const QList<BibleSearchEntry> entries = bibleSearchEntries(online);
        QCOMPARE(describe(entries), (QStringList{"meta 1 verse · NKJV via API.Bible", "header John -", "row 3:16 [love]",
                                                 "footer End of results"}));
        QVERIFY(std::get<SearchRowEntry>(entries.at(2)).stem);
    }

    void alsoMatches()
    {
        BibleSearchSnapshot local = readyState("kjv", "love");
        local.total = 0;
        local.alsoMatches = {{hit("genesis", 29, 20), {"BSB", "WEB"}, std::nullopt}};
        QCOMPARE(describe(bibleSearchEntries(local)).mid(1),
                 (QStringList{"header Worded differently in the KJV 1",
                              "note These match “love” in another translation. Shown here in the KJV.",
                              "row 29:20 [] Genesis · matches in BSB and WEB"}));

        BibleSearchSnapshot online = readyState("nkjv", "love");
        online.mode = BibleSearchMode::online;
        online.total = 0;
        online.alsoMatches = {{hit("genesis", 29, 20), {"KJV"}, QStringLiteral("KJV")}};
        QCOMPARE(describe(bibleSearchEntries(online)).mid(1),
                 (QStringList{"header Found in other translations 1",
                              "note These match “love” in a translation on this device but not in the NKJV results.",
                              "row 29:20 [love] Genesis · KJV wording"}));
    }

    void resetKeyFollowsSearchAndFilters()
    {
        BibleSearchSnapshot state = readyState("kjv", "love");
        const QString key = bibleSearchResetKey(state);
        BibleSearchSnapshot morePages = state;
        morePages.hits.append(hit("john", 1, 1));
        morePages.loadingMore = true;
        QCOMPARE(bibleSearchResetKey(morePages), key);
        for (const auto &change : QList<std::function<void(BibleSearchSnapshot &)>>{
                 [](auto &s) { s.query = BibleSearchQuery::parse("grace"); },
                 [](auto &s) { s.scope = BibleSearchScope::newTestament; },
                 [](auto &s) { s.book = QStringLiteral("john"); }, [](auto &s) { s.phraseOnly = true; },
                 [](auto &s) { s.translationId = QStringLiteral("web"); }}) {
            BibleSearchSnapshot changed = state;
            change(changed);
            QVERIFY(bibleSearchResetKey(changed) != key);
        }
    }
};


LECTORIO_TEST(BibleSearchPanelTextsTest)
#include "bible_search_panel_texts_test.moc"
