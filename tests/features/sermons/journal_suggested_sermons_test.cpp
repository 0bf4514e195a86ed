// Suggested sermons: rows and bylines, the loader's cache, backend, stale
// cache and asset, the varied lead, traditions and kind labels, and the
// rails, cards and the tradition's sheet.

#include "features/journal/journal_test_host.h"
#include "features/sermons/application/suggested_sermons.h"
#include "features/sermons/presentation/widgets/journal_suggested_sermons.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "suggested_sermon_rows.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/micro_date_time.h"
#include "utils/seeded_random.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// One row as the backend sends it. The speaker is padded with spaces so that trimming shows, and
// ids passed in are eleven characters long, as YouTube's are.
Json sermonRowOf(const char *id, const char *title, const char *source = "Reformed Channel 1")
{
    return Json{{"url", std::string("https://youtu.be/") + id}, {"title", title}, {"speaker", " A "},
                {"source", source},                              {"passage", ""},  {"kind", "sermon"}};
}

// The backend's rows, counted; failing when told.
struct ScriptedSermonTable {
    // The returned function keeps a plain pointer to this table, so the table must outlive any
    // load that may still call it.
    SuggestedSermonsLoader::FetchRows fetch()
    {
        return [this]() -> QCoro::Task<Json> {
            ++requests;
            // The request is counted before this check, so a failed call counts too. Thrown inside
            // the coroutine, the error travels in the task and reaches the loader when it awaits
            // the result.
            if (down)
                throw std::runtime_error("backend unreachable");
            co_return rows;
        };
    }
    Json rows = Json::array({sermonRowOf("remoteId001", "From the table")});
    bool down = false;
    int requests = 0;
};

// Stores a cache entry in the loader's own format, stamped ageMicros before now. A negative age
// gives a stamp in the future.
void writeSermonCache(PreferenceStore &store, qint64 ageMicros, const Json &rows)
{
    const MicroDateTime at{MicroDateTime::now().epochMicros - ageMicros, false};
    store.setString(SuggestedSermonsLoader::kCacheKey,
                    QString::fromStdString(Json{{"fetched_at", at.toIso8601()}, {"rows", rows}}.dump()));
}

// Opening for writing truncates, so a second call with the same directory replaces the first asset
// under the same path.
QString writeAsset(QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("suggested_sermons.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

QStringList titlesOf(const QList<SuggestedSermon> &sermons)
{
    QStringList titles;
    for (const SuggestedSermon &sermon : sermons)
        titles.append(sermon.title);
    return titles;
}

// Builds distinct sermons whose source depends on the index. The number is padded to nine digits,
// so i = 3 gives the eleven-character id "id000000003" and the title "Sermon 3".
QList<SuggestedSermon> sermonsFrom(int count, const std::function<QString(int)> &source)
{
    QList<SuggestedSermon> sermons;
    for (int i = 0; i < count; ++i)
        sermons.append(SuggestedSermon{QStringLiteral("https://youtu.be/id%1").arg(i, 9, 10, QLatin1Char('0')),
                        QStringLiteral("Sermon %1").arg(i), QString(), source(i), QString(), QString()});
    return sermons;
}

// A loader over fixed rows that have never been cached.
SuggestedSermonsLoader fixtureLoader(std::shared_ptr<ScriptedSermonTable> table)
{
    // The loader gets only the table's fetch function, not a share in the table, so the caller
    // must keep its shared pointer while a load may run. The asset path names no file, which
    // leaves the scripted rows as the source.
    return SuggestedSermonsLoader(table->fetch(), QStringLiteral("/nonexistent/suggested_sermons.json"));
}

} // namespace

// Covers the parser, the loader, the choice of lead sermons and the journal block. The loader is
// never handed a preference store, so tests that load create a TempPreferences first; it keeps one
// test's cache from answering another's load.
class JournalSuggestedSermonsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsKeepOnlyTitledVideosAndBylinesJoin()
    {
        // Of the thirty fixture rows two drop out: number 29 has an empty title and number 30
        // links to no video.
        const QList<SuggestedSermon> sermons = parseSuggestedSermonRows(suggestedSermonFixtureRows());
        QCOMPARE(sermons.size(), 28);
        QVERIFY(!titlesOf(sermons).contains(QStringLiteral("Not a video")));
        const QList<SuggestedSermon> trimmed = parseSuggestedSermonRows(Json::array({sermonRowOf("abcdefghijk", "  T  ")}));
        QCOMPARE(trimmed.first().title, QStringLiteral("T"));
        QCOMPARE(trimmed.first().speaker, QStringLiteral("A"));
        // A blank title merely drops its row, but a title of the wrong type makes the whole parse
        // throw.
        const Json numberTitle = Json::array({Json{{"url", "https://youtu.be/abcdefghijk"}, {"title", 5}}});
        QVERIFY_THROWS_EXCEPTION(std::exception, parseSuggestedSermonRows(numberTitle));

        QCOMPARE((SuggestedSermon{}.byline()), QString());
        // The middle dot appears only between two parts; a lone speaker or source stands without
        // it.
        QCOMPARE((SuggestedSermon{.speaker = "A"}.byline()), QStringLiteral("A"));
        QCOMPARE((SuggestedSermon{.speaker = "A", .source = "B"}.byline()), QStringLiteral("A \u00B7 B"));
        QCOMPARE((SuggestedSermon{.source = "B"}.byline()), QStringLiteral("B"));

        // This parser takes the asset's text, an object with its rows under "sermons". A missing
        // key gives an empty list and an item that is no object, such as the 3 below, is skipped,
        // but an array at the top level throws.
        const QByteArray withoutKey = "{\"other\": 1}";
        QCOMPARE(parseSuggestedSermons(withoutKey).size(), 0);
        const QByteArray mixedItems = QByteArray::fromStdString(
            Json{{"sermons", Json::array({3, Json{{"url", "https://youtu.be/abcdefghijk"}, {"title", "X"}}})}}.dump());
        QCOMPARE(parseSuggestedSermons(mixedItems).size(), 1);
        QVERIFY_THROWS_EXCEPTION(std::exception, parseSuggestedSermons("[]"));
    }

    void aFreshCacheAsksNoBackend_data()
    {
        // The cache stays fresh for six hours. The cases lie a minute to either side of that
        // limit, so the time the test itself takes cannot tip them over.
        QTest::addColumn<qint64>("ageMinutes");
        QTest::addColumn<bool>("asks");
        QTest::newRow("5 h 59 min") << qint64(5 * 60 + 59) << false;
        QTest::newRow("6 h 1 min") << qint64(6 * 60 + 1) << true;
        // A stamp ten minutes ahead has a negative age, which a plain "younger than six hours"
        // comparison would take for fresh.
        QTest::newRow("in the future") << qint64(-10) << true;
    }

    void aFreshCacheAsksNoBackend()
    {
        QFETCH(qint64, ageMinutes);
        QFETCH(bool, asks);
        TempPreferences prefs;
        // Minutes become microseconds: 359 * 60,000,000 is 21,540,000,000, which needs the 64-bit
        // type.
        writeSermonCache(prefs.store(), ageMinutes * 60'000'000, Json::array({sermonRowOf("cachedId001", "Cached")}));
        ScriptedSermonTable table;
        // The temporary loader lives to the end of this full expression, so it is still there
        // while runWithin waits for its coroutine.
        const QList<SuggestedSermon> loaded = runWithin(SuggestedSermonsLoader(table.fetch()).load(), 10s);
        QCOMPARE(table.requests, asks ? 1 : 0);
        QCOMPARE(titlesOf(loaded), QStringList{asks ? "From the table" : "Cached"});
        if (asks) {
            // The table's rows became the cache, fresh now.
            ScriptedSermonTable again;
            QCOMPARE(titlesOf(runWithin(SuggestedSermonsLoader(again.fetch()).load(), 10s)), QStringList{"From the table"});
            // Both tables answer with the same title, so the request count is what proves that the
            // second load came from the cache.
            QCOMPARE(again.requests, 0);
        }
    }

    // Walks down the fallback order with the backend failing throughout: stale cache, then asset,
    // then an empty list.
    void aDownBackendFallsBackToTheStaleCacheThenTheAsset()
    {
        TempPreferences prefs;
        QTemporaryDir dir;
        ScriptedSermonTable table;
        table.down = true;
        // The second row has no title, so the result also shows that cached rows are filtered when
        // they are read.
        const Json stale = Json::array({sermonRowOf("cachedId001", "Stale"), sermonRowOf("cachedId002", "")});
        // Seven hours are 25,200,000,000 microseconds; the LL suffix keeps the product in 64 bits.
        writeSermonCache(prefs.store(), 7LL * 3600 * 1'000'000, stale);
        // Kept for comparison: a failed request must not touch the entry. A renewed stamp would
        // make the stale rows pass as fresh and hold off the backend for six hours.
        const QString before = prefs.store().getString(SuggestedSermonsLoader::kCacheKey).value();
        const Json assetRows = Json::array({Json{{"url", "https://youtu.be/assetId0001"}, {"title", "Built in"}},
                                            Json{{"url", "https://example.org/x"}, {"title", "No video"}}});
        const QString asset = writeAsset(dir, QByteArray::fromStdString(Json{{"sermons", assetRows}}.dump()));
        QCOMPARE(titlesOf(runWithin(SuggestedSermonsLoader(table.fetch(), asset).load(), 10s)), QStringList{"Stale"});
        QCOMPARE(prefs.store().getString(SuggestedSermonsLoader::kCacheKey).value(), before);

        prefs.store().remove(SuggestedSermonsLoader::kCacheKey);
        QCOMPARE(titlesOf(runWithin(SuggestedSermonsLoader(table.fetch(), asset).load(), 10s)), QStringList{"Built in"});
        // The built-in rows are not cached, since a fresh entry made of them would keep the next
        // load from asking the backend.
        QVERIFY(!prefs.store().getString(SuggestedSermonsLoader::kCacheKey));
        // A corrupt cache counts as none.
        prefs.store().setString(SuggestedSermonsLoader::kCacheKey, QStringLiteral("{not json"));
        QCOMPARE(titlesOf(runWithin(SuggestedSermonsLoader(table.fetch(), asset).load(), 10s)), QStringList{"Built in"});
        // The corrupt cache is still stored, so now backend, cache and asset all fail. The load
        // then ends with an empty list, not an exception.
        const QString unreadable = writeAsset(dir, "{broken");
        QVERIFY(runWithin(SuggestedSermonsLoader(table.fetch(), unreadable).load(), 10s).isEmpty());
    }

    void theTableDropsBadRowsBeforeCaching()
    {
        TempPreferences prefs;
        ScriptedSermonTable table;
        table.rows = suggestedSermonFixtureRows();
        QCOMPARE(runWithin(SuggestedSermonsLoader(table.fetch()).load(), 10s).size(), 28);
        // Reads the stored entry directly, because a second load would filter the rows again and
        // hide what was really written.
        const Json cache = Json::parse(prefs.store().getString(SuggestedSermonsLoader::kCacheKey).value().toStdString());
        QCOMPARE(cache.at("rows").size(), 28u);
        QVERIFY(cache.at("rows").at(0).contains("passage"));
        // The fixture rows carry sort_order, so a raw copy of the backend's answer would fail
        // here.
        QVERIFY(!cache.at("rows").at(0).contains("sort_order"));
        QVERIFY(MicroDateTime::parse(QString::fromStdString(cache.at("fetched_at").get<std::string>())));
    }

    void theLeadIsVariedAndSeeded()
    {
        // The generator moves on with each call below, so these checks must hold for whatever
        // order it yields.
        SeededRandom random(7);
        // With a single source no variety is possible; all ten must still come back, none twice.
        const QList<SuggestedSermon> ten = sermonsFrom(10, [](int) { return QStringLiteral("One"); });
        const QList<SuggestedSermon> shuffled = diverseLeadSermons(ten, random);
        const QStringList shuffledTitles = titlesOf(shuffled);
        QCOMPARE(QSet<QString>(shuffledTitles.cbegin(), shuffledTitles.cend()).size(), 10);

        // Eleven candidates show the limit of ten.
        QCOMPARE(diverseLeadSermons(sermonsFrom(11, [](int) { return QStringLiteral("One"); }), random).size(), 10);

        // Twelve sources for ten places: no source may repeat while an unused one is left.
        QSet<QString> sources;
        for (const SuggestedSermon &sermon : diverseLeadSermons(sermonsFrom(12, [](int i) { return QString::number(i); }), random))
            sources.insert(sermon.source);
        QCOMPARE(sources.size(), 10);

        // Ten sermons from each of three sources. The lead goes round the sources in a fixed
        // order, for example b, a, c, b, a, c, b, a, c, b, so each entry has the source of the one
        // three places before it.
        const QList<SuggestedSermon> thirty = sermonsFrom(30, [](int i) { return QStringList{"a", "b", "c"}.at(i % 3); });
        const QList<SuggestedSermon> lead = diverseLeadSermons(thirty, random);
        QCOMPARE(lead.size(), 10);
        for (qsizetype i = 0; i + 3 < lead.size(); ++i)
            QCOMPARE(lead.at(i + 3).source, lead.at(i).source);
        // The loop above would also pass if all ten came from one source; three different sources
        // at the start rule that out.
        const QSet<QString> firstPass{lead.at(0).source, lead.at(1).source, lead.at(2).source};
        QCOMPARE(firstPass.size(), 3);

        // Two generators are needed, as a first run would advance a shared one and change the
        // second result.
        SeededRandom first(42);
        SeededRandom second(42);
        QCOMPARE(titlesOf(diverseLeadSermons(thirty, first)), titlesOf(diverseLeadSermons(thirty, second)));
    }

    void traditionsAndKindLabels()
    {
        // The channel name is trimmed before the lookup, but case matters: the lower-case name
        // below counts as unknown and falls to "Evangelical", as an empty name does.
        QCOMPARE(traditionForSermonChannel(QStringLiteral("  Lutheran Channel 2 ")), QStringLiteral("Lutheran"));
        QCOMPARE(traditionForSermonChannel(QStringLiteral("lutheran channel 2")), QStringLiteral("Evangelical"));
        QCOMPARE(traditionForSermonChannel(QStringLiteral("Orthodox Channel 3")), QStringLiteral("Orthodox"));
        QCOMPARE(traditionForSermonChannel(QString()), QStringLiteral("Evangelical"));
        // An empty or unlisted kind is labelled "Video". The last pair shows that the lookup is
        // case-sensitive.
        const QList<std::pair<const char *, const char *>> labels{
            {"", "Video"},       {"sermon", "Sermon"}, {"lecture", "Lecture"},     {"debate", "Debate"}, {"qa", "Q&A"},
            {"interview", "Interview"}, {"music", "Music"}, {"documentary", "Doc"}, {"Sermon", "Video"}};
        for (const auto &[kind, label] : labels)
            QCOMPARE(sermonKindLabel(QString::fromLatin1(kind)), QString::fromLatin1(label));
    }

    void theBlockTakesNoSpaceUntilItHasSermons()
    {
        TempPreferences prefs;
        const std::unique_ptr<QWidget> host = test::journalHostWindow();
        auto table = std::make_shared<ScriptedSermonTable>();
        // An Orthodox sermon parses and has a tradition but gets no rail, so the block has rows
        // loaded and still nothing to show.
        table->rows = Json::array({sermonRowOf("orthoId0001", "Only Orthodox", "Orthodox Channel 2")});
        auto *block = new JournalSuggestedSermons([](const SuggestedSermon &) {}, fixtureLoader(table), host.get());
        QVERIFY(!block->isVisible());
        QCOMPARE(block->sizeHint(), QSize(0, 0));
        // Waiting for the load matters: before it ends the block is hidden anyway, and the checks
        // below would prove nothing.
        QTRY_VERIFY(block->isLoaded());
        QVERIFY(!block->isVisible());
        QVERIFY(block->visibleSermons().isEmpty());
    }

    void railsGroupByTraditionAndTheSheetListsAll()
    {
        TempPreferences prefs;
        const std::unique_ptr<QWidget> host = test::journalHostWindow();
        auto table = std::make_shared<ScriptedSermonTable>();
        table->rows = suggestedSermonFixtureRows();
        QList<SuggestedSermon> picked;
        auto *block = new JournalSuggestedSermons([&picked](const SuggestedSermon &sermon) { picked.append(sermon); },
                                                  fixtureLoader(table), host.get());
        block->setHeading(QStringLiteral("Or start with a Sermon/Christian video"));
        block->resize(420, 800);
        QTRY_VERIFY(block->isVisible());
        QStringList traditions;
        for (JournalSermonRail *rail : block->rows()->rails())
            traditions.append(rail->tradition());
        // The fixture's Orthodox sermon is missing here because that tradition has no rail.
        QCOMPARE(traditions, (QStringList{"Reformed", "Lutheran", "Anglican"}));
        JournalSermonRail *reformed = block->rows()->rails().first();
        // The rail shows ten cards while count() gives all 25 sermons behind it. The fixture
        // spreads those over ten channels, so a varied lead has one card from each.
        QCOMPARE(reformed->cards().size(), 10);
        QCOMPARE(reformed->count(), 25);
        QSet<QString> channels;
        for (JournalSermonTraditionCard *card : reformed->cards())
            channels.insert(card->sermon().source);
        QCOMPARE(channels.size(), 10);
        JournalSermonTraditionCard *lutheran = block->rows()->rails().at(1)->cards().first();
        // The fixture gives this sermon the unlisted kind "panel", so its badge falls back to
        // "Video".
        QCOMPARE(lutheran->badgeText(), QStringLiteral("Video"));
        QCOMPARE(lutheran->badgeHue(), QColor(0xB9, 0xC0, 0xCC));
        // This sermon has no speaker, so the line is the source alone, without a dot.
        QCOMPARE(block->rows()->rails().at(2)->cards().first()->lowerLine(), QStringLiteral("Anglican Channel 2"));
        // The order stays while the block lives.
        const quint32 seed = block->seed();
        QList<QString> order;
        for (JournalSermonTraditionCard *card : reformed->cards())
            order.append(card->sermon().title);
        // An id that matches nothing still sends the block through its update. The rail is then
        // fetched afresh, since the earlier pointer may not outlive a rebuild.
        block->setHiddenIds({QStringLiteral("nothingHere")});
        QCOMPARE(block->seed(), seed);
        QList<QString> again;
        for (JournalSermonTraditionCard *card : block->rows()->rails().first()->cards())
            again.append(card->sermon().title);
        QCOMPARE(again, order);
        // Hidden ids leave their sermons out.
        block->setHiddenIds({QStringLiteral("sermonId026")});
        // Id 026 is the only Lutheran sermon, so its whole rail goes and two remain.
        QCOMPARE(block->rows()->rails().size(), 2);

        // A card's tap picks its sermon.
        JournalSermonRail *rail = block->rows()->rails().first();
        // The tap belongs to the InteractiveCard around the sermon's content, so the click goes to
        // the parent widget.
        auto *card = qobject_cast<InteractiveCard *>(rail->cards().first()->parentWidget());
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, 40));
        QTRY_COMPARE(picked.size(), 1);
        QCOMPARE(picked.first(), rail->cards().first()->sermon());

        QTest::mouseClick(rail->seeAllButton(), Qt::LeftButton, {}, rail->seeAllButton()->rect().center());
        QTRY_VERIFY(host->findChild<ModalSheet *>());
        auto *sheet = host->findChild<ModalSheet *>();
        // QRect::bottom() is one less than the true edge, hence the + 1. The rows move until the
        // panel has settled, so clicking waits for this.
        QTRY_VERIFY(sheet->panel()->geometry().bottom() + 1 + sheet->bottomGap() == sheet->height());
        // Three quarters of 860 is 645; one more pixel is allowed for rounding.
        QVERIFY(sheet->panel()->height() <= 860 * 3 / 4 + 1);
        const QList<SermonPickRow *> rows = sheet->findChildren<SermonPickRow *>();
        QCOMPARE(rows.size(), 25);
        // Unlike the shuffled rail, the sheet keeps the backend's order, so part 1 comes first and
        // the row at index 2 is part 3.
        QCOMPARE(rows.first()->sermon().title, QStringLiteral("Grace in the Psalms, part 1"));
        QVERIFY(saveSettledShot(*host, QStringLiteral("journal-sermon-sheet-420x860.png")));
        QTest::mouseClick(rows.at(2), Qt::LeftButton, {}, QPoint(40, 30));
        QTRY_COMPARE(picked.size(), 2);
        QCOMPARE(picked.last().title, QStringLiteral("Grace in the Psalms, part 3"));
        QTRY_VERIFY(!host->findChild<ModalSheet *>());
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
LECTORIO_TEST(JournalSuggestedSermonsTest)
#include "journal_suggested_sermons_test.moc"
