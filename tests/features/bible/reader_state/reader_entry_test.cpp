/*
 * Checks the locations that a router ends up at when a Bible verse or a stored passage is opened,
 * and how an existing location is given a new flash token. The token comes from a counter shared
 * by the whole process, so a test that expects one takes a token first and expects the one after
 * it. Exact values from 1 upward can be checked only in a new process, so one test runs this
 * program again in child mode and compares the lines it prints.
 */
#include "services/bible/reader/verse_landing_flash_query.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "services/study/passage_study_source.h"
#include "shared/navigation/router.h"
#include "support/test_registry.h"

#include <QProcess>
#include <QTest>

using namespace lectorio;

namespace {

std::unique_ptr<Router> readerRouter()
{
    // Starts on "/hymns" so that a test can tell a move to "/bible" from a router that never
    // moved.
    Router::Config config;
    for (const auto &[path, name] : {std::pair{"/bible", "bible"}, std::pair{"/hymns", "hymns"}}) {
        RouteEntry route;
        route.path = QLatin1String(path);
        route.name = QLatin1String(name);
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/hymns");
    return std::make_unique<Router>(config);
}

// The study data holding one passage.
class OnePassageStudy final : public PassageStudySource {
public:
    explicit OnePassageStudy(BiblePassage passage) : _passage(std::move(passage)) {}
    std::optional<BiblePassage> getPassageById(const QString &id) const override
    {
        // Any id but the held one gives nullopt, which is how the tests play an unknown passage.
        return id == _passage.id ? std::optional(_passage) : std::nullopt;
    }
    QList<Topic> getTopicsForPassage(const QString &) const override { return {}; }
    QList<ReferenceLink> getReferencesForPassage(const QString &) const override { return {}; }
    QList<StudyNote> getNotesForPassage(const QString &) const override { return {}; }
    // The callback is dropped and an empty connection returned, since this data never changes.
    QMetaObject::Connection onChanged(QObject *, std::function<void()>) override { return {}; }

private:
    BiblePassage _passage;
};

BiblePassage entryPassage(const QString &id, const QString &book, int chapter, int verseStart, int verseEnd)
{
    // Takes the book name as the study data spells it, such as "1 Samuel"; turning it into a query
    // value is left to the code under test.
    BiblePassage p;
    p.id = id;
    p.reference = {.book = book, .chapter = chapter, .verseStart = verseStart, .verseEnd = verseEnd};
    return p;
}

// "--child fresh-reader-locations": the locations of a new process, one a line.
const bool kFreshLocationsChild = test::registerChildMode("fresh-reader-locations", [](const QStringList &) {
    // Nothing here may take a token before the first call below, or the numbers the parent
    // compares would shift.
    auto router = readerRouter();
    const OnePassageStudy study(entryPassage("john_3_16-18", "John", 3, 16, 18));
    QStringList lines;
    openBibleAt(*router, "john", 3, 16);
    lines << router->location();
    openBibleAt(*router, "john", 3, 16, {.drawerTab = "commentaries", .openDrawer = true});
    lines << router->location();
    // With flash off no token is taken and the key is left out of the location.
    openBibleAt(*router, "john", 3, 16, {.flash = false});
    lines << router->location();
    // The study knows only "john_3_16-18", so this id finds nothing and the line printed next
    // repeats the one before it.
    openBibleForPassage(*router, study, "romans_8_28");
    lines << router->location();
    std::printf("%s\n", qPrintable(lines.join(QLatin1Char('\n'))));
    return 0;
});

// The counter behind the token of the next request.
int nextFlashToken() { return verseLandingFlashQuery().section(QLatin1Char('='), 1).toInt() + 1; }

} // namespace

class ReaderEntryTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFreshProcessCountsFlashesFromOne()
    {
        QProcess child;
        // Runs this same test program again; the name must match the one given to
        // registerChildMode above.
        child.start(QCoreApplication::applicationFilePath(), {"--child", "fresh-reader-locations"});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        // Without trimmed() the newline that ends the output would add an empty fifth line.
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines,
                 (QStringList{"/bible?book=john&chapter=3&verse=16&flash=1",
                              "/bible?book=john&chapter=3&verse=16&drawer=open&tab=commentaries&flash=2",
                              "/bible?book=john&chapter=3&verse=16",
                              // An unknown passage leaves the reader where it was.
                              "/bible?book=john&chapter=3&verse=16"}));
    }

    void openingReplacesTheStackWithAFreshToken()
    {
        auto router = readerRouter();
        router->push(QStringLiteral("/bible?book=genesis&chapter=1"));
        // The pushed reader lies on top of the initial "/hymns", which gives the two matches that
        // opening must replace.
        QCOMPARE(router->matches().size(), 2);
        const int token = nextFlashToken();
        openBibleAt(*router, "psalms", 23, 1);
        QCOMPARE(router->matches().size(), 1);
        QCOMPARE(router->location(), QStringLiteral("/bible?book=psalms&chapter=23&verse=1&flash=%1").arg(token));
        // The same verse again flashes again.
        openBibleAt(*router, "psalms", 23, 1);
        // A router that skipped a move to the place it already shows would still hold the old
        // token here.
        QCOMPARE(router->location(), QStringLiteral("/bible?book=psalms&chapter=23&verse=1&flash=%1").arg(token + 1));
    }

    void aTabKeyCannotAddAKey()
    {
        auto router = readerRouter();
        // The "&" and "=" inside the tab must come out as %26 and %3D. Left raw, they would end
        // the tab value and start a second book key.
        openBibleAt(*router, "john", 3, 16, {.drawerTab = "notes&book=jude", .flash = false});
        QCOMPARE(router->location(), QStringLiteral("/bible?book=john&chapter=3&verse=16&tab=notes%26book%3Djude"));
        // Reads the query back after parsing, to show that the book is still john and not jude.
        QCOMPARE(router->top().state.queryValue("book"), std::optional<QString>("john"));
    }

    void aPassageOpensAtItsFirstVerse_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("expected");
        QTest::newRow("named book") << "John" << "/bible?book=john&chapter=3&verse=16";
        // The space becomes a hyphen and the capital a small letter: "1 Samuel" gives "1-samuel".
        QTest::newRow("numbered book") << "1 Samuel" << "/bible?book=1-samuel&chapter=3&verse=16";
    }
    void aPassageOpensAtItsFirstVerse()
    {
        QFETCH(QString, book);
        QFETCH(QString, expected);
        auto router = readerRouter();
        // The passage covers verses 16 to 18, but just its start reaches the location.
        const OnePassageStudy study(entryPassage("p1", book, 3, 16, 18));
        const int token = nextFlashToken();
        openBibleForPassage(*router, study, "p1");
        QCOMPARE(router->location(), expected + QStringLiteral("&flash=%1").arg(token));
    }

    void aLocationGetsAFreshFlash_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected"); // without the new token; empty: unchanged
        QTest::newRow("old token dropped") << "/bible?book=john&chapter=3&verse=16&flash=3"
                                           << "/bible?book=john&chapter=3&verse=16";
        // Wherever the old token stood, the new one goes at the end.
        QTest::newRow("token first") << "/bible?flash=9&book=john&verse=1&tab=notes"
                                     << "/bible?book=john&verse=1&tab=notes";
        // The later book wins but takes the place of the first, so book=john comes before verse=2.
        QTest::newRow("one value per key") << "/bible?book=exodus&verse=2&book=john"
                                           << "/bible?book=john&verse=2";
        // The fragment "#top" goes along with the scheme and host; path and query stay.
        QTest::newRow("host dropped") << "https://example.org/bible?verse=4#top" << "/bible?verse=4";
        // Decoding %26 without encoding it again would split the tab value in two.
        QTest::newRow("values stay encoded") << "/bible?book=john&verse=1&tab=a%26b" << "/bible?book=john&verse=1&tab=a%26b";
        // With no verse there is nothing to flash, and even the old token is left in place.
        QTest::newRow("no verse") << "/bible?book=john&chapter=3&flash=2" << "";
        QTest::newRow("bare reader") << "/bible" << "";
        QTest::newRow("another path") << "/hymns?verse=2" << "";
        // "%zz" is not a valid percent escape, so the text comes back as it was given.
        QTest::newRow("not a uri") << "/bible?verse=%zz" << "";
        // The bracket of the IPv6 host is never closed, which makes the whole address unreadable.
        QTest::newRow("broken host") << "http://[::1/bible?verse=2" << "";
    }
    void aLocationGetsAFreshFlash()
    {
        QFETCH(QString, location);
        QFETCH(QString, expected);
        const int token = nextFlashToken();
        const QString result = withVerseLandingFlash(location);
        if (expected.isEmpty())
            QCOMPARE(result, location);
        else
            QCOMPARE(result, expected + QStringLiteral("&flash=%1").arg(token));
    }
};

LECTORIO_TEST(ReaderEntryTest)
#include "reader_entry_test.moc"
