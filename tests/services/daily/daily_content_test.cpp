/*
 * Tests what the daily card shows at a given local moment: a verse, a catechism question or one of
 * two Lord's Day cards, and also which hymn and letter a day gets. The cards come from the shared
 * DailyContentService through dayCard(). Catechism cases install a generated document or swap the
 * assets for a fixture, then follow the fallbacks: an unknown source gives the Shorter Catechism,
 * and if no question can be had, a KJV verse is shown. Hymns and letters are picked from lists
 * passed in directly.
 */
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_verse_pools.h"
#include "services/daily/hymn_of_the_day_service.h"
#include "services/daily/letter_of_the_day_service.h"
#include "services/daily/lords_day_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/installed_content_env.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kJohn316Start = QStringLiteral("For God so loved the world");

// Looks only at where the passage starts, so a range such as John 3:16-17 would match as well.
bool isJohn316(const DailyVerseRef &ref)
{
    return ref.bookId == QLatin1String("john") && ref.chapter == 3 && ref.verseStart == 16;
}

// Builds a local time, since the cards go by the local calendar day. The default of noon stays
// well clear of midnight, where the date changes.
QDateTime localMoment(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// A card with John 3:16 as the verse of the day (the curated pool narrowed to it).
WidgetDayContent dayCard(const QString &kind, const QDateTime &moment, bool lordsDay,
                         const QString &source = QStringLiteral("westminster-shorter-catechism"),
                         const QString &translation = QStringLiteral("kjv"))
{
    DailyContentService &daily = DailyContentService::instance();
    // The reader is set on the shared instance before the card is asked for, so the text does not
    // depend on what an earlier test left there.
    daily.readTextFrom(BibleJsonService::instance());
    return runToEnd(daily.contentForDay(source, kind, moment, lordsDay, translation, std::nullopt,
                                        DailyVersePool::curated, std::nullopt, LordsDayWindow{},
                                        {.versePrefer = isJohn316}));
}

// A catechism of `count` questions "q-1".. installed under documents/.
void installCatechism(InstalledContentEnv &env, const QString &id, int count)
{
    // With a count of 0 the loop does not run, but this stays an empty array and not null, so the
    // document is well formed and merely has no questions.
    Json sections = Json::array();
    for (int n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n);
        sections.push_back(Json{{"id", "q-" + number},
                                {"label", "Q. " + number},
                                {"title", "Question " + number + "?"},
                                {"text", "Answer " + number + "."}});
    }
    const Json document{{"meta", Json{{"id", id.toStdString()}, {"title", "Test Catechism"}, {"kind", "catechism"}}},
                        {"chapters", Json::array({Json{{"number", 1}, {"sections", sections}}})}};
    const QString path = env.documentsPath("confessions/catechisms/" + id + "/index.json");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(document.dump()));
    file.close();
    runToEnd(ConfessionStorageService::instance().install(ConfessionManifestEntry{
        .id = id, .title = "Test Catechism", .abbreviation = "TC", .kind = "catechism", .dataPath = path}));
}

QByteArray realAsset(const QString &assetsDir, const QString &relative)
{
    QFile file(assetsDir + QLatin1Char('/') + relative);
    // Ends the whole run, because a fixture that lacks a real file would make a later comparison
    // fail for a misleading reason.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing asset %s", qPrintable(relative));
    return file.readAll();
}

// The fallback card of 1 May 2024: the whole curated pool's verse in the KJV
// (753084 is 28 modulo its 32 verses), whatever translation was asked for.
void verifyKjvVerseOfFirstMay(const WidgetDayContent &card)
{
    // The callers go through dayCard(), which prefers John 3:16, yet Hebrews 11:1 is expected: the
    // fallback picks without that preference.
    QCOMPARE(card.renderKind, QStringLiteral("votd"));
    QCOMPARE(card.title, QStringLiteral("Hebrews 11:1"));
    QVERIFY(card.body.startsWith(QStringLiteral("Now faith is the substance of things hoped for")));
    QCOMPARE(card.deepLink, QStringLiteral("/bible?book=hebrews&chapter=11&verse=1&translation=kjv"));
}

Hymn hymnWithId(const char *id) { return Hymn{.id = QString::fromLatin1(id), .title = QString::fromLatin1(id)}; }

// Ids look like Ignatius-3 and differ within each list used here, so a set of ids counts distinct
// letters.
Letter letterBy(const QString &author, int n)
{
    return Letter{.id = author + QLatin1Char('-') + QString::number(n), .title = QString::number(n), .author = author};
}

} // namespace

class DailyContentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Both services are single instances for the whole program, so what one test has read,
        // perhaps from a fixture, must not reach the next.
        ConfessionLibraryService::instance().resetForTesting();
        DailyVersePools::instance().resetForTesting();
    }
    // The same reset afterwards keeps the last test's data from other test classes in the program.
    void cleanup() { init(); }

    void lordsDayCards_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QString>("renderKind");
        QTest::addColumn<QString>("date");
        QTest::newRow("Sunday") << localMoment(2024, 5, 5, 9) << true << "lordsDay" << "2024-05-05";
        // Saturday at 01:00 already has the preparation card and Friday at 23:00 still the verse,
        // so with the default window the change falls between these two moments.
        QTest::newRow("Saturday") << localMoment(2024, 5, 4, 1) << true << "sabbathPrep" << "2024-05-04";
        QTest::newRow("Friday night") << localMoment(2024, 5, 3, 23) << true << "votd" << "2024-05-03";
        QTest::newRow("Sunday, display off") << localMoment(2024, 5, 5, 9) << false << "votd" << "2024-05-05";
        QTest::newRow("Wednesday") << localMoment(2024, 5, 1) << true << "votd" << "2024-05-01";
    }
    void lordsDayCards()
    {
        QFETCH(QDateTime, moment);
        QFETCH(bool, display);
        QFETCH(QString, renderKind);
        QFETCH(QString, date);
        const WidgetDayContent card = dayCard(QStringLiteral("votd"), moment, display);
        QCOMPARE(card.renderKind, renderKind);
        QCOMPARE(card.date, date);
        if (renderKind == QLatin1String("lordsDay")) {
            QCOMPARE(card.title, QStringLiteral("The Lord's Day"));
            QVERIFY(card.body.startsWith(QStringLiteral("This is the day which the LORD hath made.")));
            QCOMPARE(card.deepLink, QStringLiteral("/bible?book=psalms&chapter=118&verse=24&translation=kjv"));
        } else if (renderKind == QLatin1String("sabbathPrep")) {
            QCOMPARE(card.title, QStringLiteral("Prepare for the Lord's Day"));
            // The body has the typographic apostrophe, written here as an escape, while the titles
            // have the plain one.
            QVERIFY(card.body.contains(QStringLiteral("keep the coming Lord\u2019s Day holy. (WCF 21.8)")));
            QCOMPARE(card.deepLink, QStringLiteral("/confessions/westminster-confession?section=wcf-21.8"));
        } else {
            QCOMPARE(card.title, QStringLiteral("John 3:16"));
            QVERIFY(card.body.startsWith(kJohn316Start));
        }
        // These four fields are filled on the catechism card; the verse and Lord's Day cards leave
        // them empty.
        QVERIFY(card.label.isEmpty() && card.question.isEmpty() && card.answer.isEmpty() && card.source.isEmpty());
    }

    void verseLinkKeepsTheRequestedTranslation()
    {
        // This build has no files for rv, so the text comes from the KJV, while the link still
        // names the translation that was asked for.
        const WidgetDayContent card = dayCard(QStringLiteral("votd"), localMoment(2024, 5, 1), true,
                                              QStringLiteral("westminster-shorter-catechism"), QStringLiteral("rv"));
        QCOMPARE(card.title, QStringLiteral("John 3:16"));
        QVERIFY(card.body.startsWith(kJohn316Start));
        QCOMPARE(card.deepLink, QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=rv"));
    }

    void catechismQuestionOfTheDay()
    {
        InstalledContentEnv env;
        env.setReachable(false);
        installCatechism(env, QStringLiteral("test-catechism-107"), 107);
        // 2024 × 372 + 5 × 31 + 1 = 753084, which is 18 modulo 107.
        const WidgetDayContent card =
            dayCard(QStringLiteral("catechism"), localMoment(2024, 5, 1), true, QStringLiteral("test-catechism-107"));
        QCOMPARE(card.renderKind, QStringLiteral("catechism"));
        QCOMPARE(card.date, QStringLiteral("2024-05-01"));
        // The index 18 counts from zero but the generated questions count from 1, hence Q. 19.
        QCOMPARE(card.label, QStringLiteral("Q. 19"));
        QCOMPARE(card.question, QStringLiteral("Question 19?"));
        QCOMPARE(card.answer, QStringLiteral("Answer 19."));
        QCOMPARE(card.source, QStringLiteral("Test Catechism"));
        QCOMPARE(card.deepLink, QStringLiteral("/confessions/test-catechism-107?section=q-19"));
        QVERIFY(card.title.isEmpty() && card.body.isEmpty());

        // An unknown source gives the Shorter Catechism (753084 is 0 modulo its 3 questions).
        const WidgetDayContent fallback =
            dayCard(QStringLiteral("catechism"), localMoment(2024, 5, 1), true, QStringLiteral("no-such-catechism"));
        QCOMPARE(fallback.renderKind, QStringLiteral("catechism"));
        QCOMPARE(fallback.question, QStringLiteral("What is the chief end of man?"));
        QCOMPARE(fallback.answer, QStringLiteral("Man's chief end is to glorify God, and to enjoy him for ever."));
        QCOMPARE(fallback.source, QStringLiteral("Westminster Shorter Catechism"));
        QCOMPARE(fallback.deepLink, QStringLiteral("/confessions/westminster-shorter-catechism?section=wsc-1"));

        // A source without questions gives the verse of the day in the KJV.
        installCatechism(env, QStringLiteral("test-empty"), 0);
        // The document is found but has no question to pick. Unlike an unknown id, this does not
        // lead to the Shorter Catechism but straight to the verse.
        const WidgetDayContent empty = dayCard(QStringLiteral("catechism"), localMoment(2024, 5, 1), true,
                                               QStringLiteral("test-empty"), QStringLiteral("rv"));
        verifyKjvVerseOfFirstMay(empty);
    }

    void catechismUnavailableGivesTheKjvVerse()
    {
        // The real directory is noted before the fixture is created, so the copies below do not
        // depend on how the fixture changes the asset lookup.
        const QString real = qEnvironmentVariable("LECTORIO_ASSETS");
        FixtureAssets assets;
        for (const char *file : {"widgets/votd_curated.json", "bible/translations/kjv/index.json",
                                 "bible/translations/kjv/books/hebrews.json"})
            assets.write(QString::fromLatin1(file), realAsset(real, QString::fromLatin1(file)));
        // A number stands where the list of chapters belongs, so the Shorter Catechism, the
        // fallback for an unknown source, gives no question either. Only the verse is left, for
        // which the pool, the KJV index and the book of Hebrews were copied above.
        assets.write(QStringLiteral("confessions/westminster_shorter_catechism.json"), "{\"chapters\": 3}");
        InstalledContentEnv env;
        env.setReachable(false);
        const WidgetDayContent card = dayCard(QStringLiteral("catechism"), localMoment(2024, 5, 1), true,
                                              QStringLiteral("no-such-catechism"), QStringLiteral("rv"));
        verifyKjvVerseOfFirstMay(card);
    }

    void hymnOfTheDay_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("hymnId");
        // Day numbers 753084, 753085 and 753086: 0, 1 and 2 modulo three hymns.
        QTest::newRow("1 May") << localMoment(2024, 5, 1) << "h-a";
        QTest::newRow("2 May") << localMoment(2024, 5, 2) << "h-b";
        QTest::newRow("3 May, late") << localMoment(2024, 5, 3, 23) << "h-c";
    }
    void hymnOfTheDay()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, hymnId);
        const auto &service = HymnOfTheDayService::instance();
        // Both lists hold the same hymns and must give the same one, so the index applies to a
        // sorted order and not to the order passed in. On 1 May index 0 is h-a, which comes first
        // in neither list.
        const QList<Hymn> one{hymnWithId("h-c"), hymnWithId("h-a"), hymnWithId("h-b")};
        const QList<Hymn> other{hymnWithId("h-b"), hymnWithId("h-c"), hymnWithId("h-a")};
        QCOMPARE(service.hymnForDay(one, now)->id, hymnId);
        QCOMPARE(service.hymnForDay(other, now)->id, hymnId);
        // An empty list gives no hymn, as there is no size to take the day number modulo.
        QVERIFY(!service.hymnForDay({}, now));
    }

    void letterOfTheDay()
    {
        const auto &service = LetterOfTheDayService::instance();
        QVERIFY(!service.letterForDay({}, localMoment(2024, 5, 1)));

        // One author: every day that author; over four rotation days from a
        // multiple of four each of the four letters once.
        const QList<Letter> single{letterBy("Ignatius", 3), letterBy("Ignatius", 1), letterBy("Ignatius", 4),
                                   letterBy("Ignatius", 2)};
        // The loop starts on 29 April, rotation day 1580 = 4 × 395, so the remainders run from 0
        // to 3. Rotation days go up by one across the end of April, unlike the day numbers used
        // for hymns, where 30 April is 753082 and 1 May is 753084.
        QSet<QString> seen;
        for (int day = 0; day < 4; ++day) // 2024-05-01 is rotation day 1582, 2 modulo 4
            seen.insert(service.letterForDay(single, localMoment(2024, 4, 29).addDays(day))->id);
        QCOMPARE(seen.size(), 4);

        // Three authors: each once over three days from a multiple of three,
        // whatever the order of the list.
        QList<Letter> many;
        for (const QString &author : {QStringLiteral("Polycarp"), QStringLiteral("Clement"), QStringLiteral("Ignatius")})
            for (int n = 1; n <= 2; ++n)
                many.push_back(letterBy(author, n));
        // The same letters backwards must give the same pick on the same day, so reordering a
        // library does not change its letter.
        QList<Letter> reversed(many.crbegin(), many.crend());
        QSet<QString> authors;
        for (int day = 0; day < 3; ++day) { // rotation day 1581 (30 April) is a multiple of three
            const QDateTime now = localMoment(2024, 4, 30).addDays(day);
            const auto letter = service.letterForDay(many, now);
            QCOMPARE(service.letterForDay(reversed, now)->id, letter->id);
            authors.insert(letter->author);
        }
        // Rotation days 1581, 1582 and 1583 are 0, 1 and 2 modulo 3, so no author comes twice.
        QCOMPARE(authors.size(), 3);
    }
};

LECTORIO_TEST(DailyContentTest)
#include "daily_content_test.moc"
