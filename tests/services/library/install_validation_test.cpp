/*
 * Installs a good item of each content kind from a local server, then tries to replace it with a
 * broken, oversized, too deeply nested or too crowded one. After each refusal the installed file
 * must still hold its old bytes and no temporary file may remain. The helpers hide the differences
 * between the four kinds: kindUnderTest gives the good file and its place on disk, installOf
 * starts the matching service, and installedEntry reads the manifest. The services are shared
 * instances, so each test builds its InstalledContentEnv before it touches them. Other tests check
 * that a correct size and a document just within the bound are accepted, and that loading applies
 * the value bound too.
 */
#include "installed_content_env.h"
#include "mhcc_fixture.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "services/downloads/download_caps.h"
#include "support/file_bytes.h"
#include "support/gzip_bytes.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The four kinds go through different services, and a confession differs most: its catalogue entry
// is given no file size here. Tests of stated sizes therefore leave it out.
enum class ContentKind { hymnal, letters, commentary, confession };

// One kind of installable item: its good file, where it lands, and how a
// catalogue row of it is installed.
struct KindUnderTest {
    // Served for the first install and later compared byte for byte with the file on disk, so an
    // install has to store it unchanged.
    QByteArray good;
    QString installedPath;
    // The array or object every file of the kind holds.
    const char *listKey;
    // The public bucket its files are published in.
    const char *bucket;
};

KindUnderTest kindUnderTest(ContentKind kind, InstalledContentEnv &env)
{
    // The ids inside these paths, pdh, ignatius, mhcc and wsc, must agree with the entries built
    // in installOf and with the lookups in the helpers below. A different id would make the tests
    // read a file that the install did not write.
    switch (kind) {
    case ContentKind::hymnal:
        return {InstalledContentEnv::fixture("hymnal_three_hymns.json"), env.documentsPath("hymnals/pdh/index.compact.json"), "hymns", "hymnals"};
    case ContentKind::letters:
        return {InstalledContentEnv::fixture("letters_ignatius.json"), env.documentsPath("letters/ignatius/index.compact.json"),
                "letters", "letters"};
    case ContentKind::commentary:
        return {mhccIndexBytes(), env.documentsPath("commentaries/Puritans/mhcc/index.compact.json"), "entries", "commentaries"};
    case ContentKind::confession:
        return {InstalledContentEnv::fixture("westminster_shorter_catechism_q1_q2.json"),
                env.documentsPath("confessions/catechisms/wsc/index.json"), "chapters", "confessions"};
    }
    return {};
}

QCoro::Task<> installOf(ContentKind kind, QString url, std::optional<qint64> statedBytes, int version)
{
    // Each case fills just the entry fields the tests need. The version is 1 for the good install
    // and 2 for the replacement, so a manifest changed by a failed attempt would show.
    switch (kind) {
    case ContentKind::hymnal:
        return HymnCollectionCatalogService::instance().downloadAndInstall(HymnalCatalogEntry{
            .id = "pdh", .name = "PDH", .shortCode = "PDH", .dataUrl = url, .fileSizeBytes = statedBytes, .version = version});
    case ContentKind::letters:
        return LetterCollectionCatalogService::instance().downloadAndInstall(LetterCollectionCatalogEntry{
            .id = "ignatius", .author = "Ignatius", .dataUrl = url, .fileSizeBytes = statedBytes, .version = version});
    case ContentKind::commentary: {
        CatalogEntry entry = mhccEntry(url, version);
        // The shared helper takes no size, so it is added to the entry afterwards.
        entry.fileSizeBytes = statedBytes;
        return CommentaryCatalogService::instance().downloadAndInstall(entry);
    }
    case ContentKind::confession:
        // statedBytes is dropped here, as the entry is given no size.
        return ConfessionStorageService::instance().downloadAndInstall(
            ConfessionCatalogEntry{.id = "wsc", .title = "WSC", .kind = "catechism", .dataUrl = url, .version = version});
    }
    // This function is not a coroutine, so the exception leaves the call itself and is not carried
    // in the returned task.
    throw std::logic_error("no such kind");
}

// The installed entry as the kind's manifest holds it, as JSON for comparing.
Json installedEntry(ContentKind kind)
{
    // Each lookup is dereferenced at once, so the item must be installed before this is called.
    switch (kind) {
    case ContentKind::hymnal: return HymnStorageService::instance().getEntry("pdh")->toJson();
    case ContentKind::letters: return LetterStorageService::instance().getEntry("ignatius")->toJson();
    case ContentKind::commentary: return CommentaryStorageService::instance().getEntry("mhcc")->toJson();
    case ContentKind::confession: return ConfessionStorageService::instance().getEntry("wsc")->toJson();
    }
    return {};
}

// deepArrays(3) gives [[[]]]. With 100000 levels the text is only 200000 bytes, small enough to
// pass a size bound, so the depth alone has to be what is refused.
QByteArray deepArrays(int levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); }

// A document of the kind holding `objects` tiny objects, two values each in a few bytes: a
// file far under any byte bound whose parse would take many times its size.
QByteArray tinyObjects(ContentKind kind, const char *listKey, int objects)
{
    QByteArray list;
    // Each object is 7 bytes and each one after the first has a comma in front, so n objects take
    // 8n - 1 bytes and the list grows without reallocating.
    list.reserve(qsizetype(objects) * 8);
    for (int i = 0; i < objects; ++i)
        list += i ? R"(,{"n":1})" : R"({"n":1})";
    // A commentary's entries are keyed by book, chapter and verse, so the list has to sit under a
    // verse, and listKey is not used. For the other kinds two objects under "hymns" give
    // {"hymns":[{"n":1},{"n":1}]}.
    if (kind == ContentKind::commentary)
        return R"({"entries":{"John":{"3":{"16":[)" + list + "]}}}}";
    return QByteArray("{\"") + listKey + "\":[" + list + "]}";
}

// Puts the entry as it is in its manifest again, so that a document read before is read anew.
QCoro::Task<> reinstallAsIs(ContentKind kind)
{
    // Only the entry goes back. The file on disk stays as the caller last wrote it, which is what
    // the loading test relies on.
    switch (kind) {
    case ContentKind::hymnal:
        return HymnStorageService::instance().install(*HymnStorageService::instance().getEntry("pdh"));
    case ContentKind::letters:
        return LetterStorageService::instance().install(*LetterStorageService::instance().getEntry("ignatius"));
    case ContentKind::commentary:
        return CommentaryStorageService::instance().install(*CommentaryStorageService::instance().getEntry("mhcc"));
    case ContentKind::confession:
        return ConfessionStorageService::instance().install(*ConfessionStorageService::instance().getEntry("wsc"));
    }
    throw std::logic_error("no such kind");
}

// Reduces each service's result to whether a document came back, so one test can ask the same
// question of four different types.
QCoro::Task<bool> loadsInstalled(ContentKind kind)
{
    switch (kind) {
    case ContentKind::hymnal:
        co_return bool(co_await HymnStorageService::instance().loadInstalledHymnal("pdh"));
    case ContentKind::letters:
        co_return bool(co_await LetterStorageService::instance().loadInstalledCollection("ignatius"));
    case ContentKind::commentary:
        co_return bool(co_await CommentaryStorageService::instance().loadInstalled("mhcc"));
    case ContentKind::confession:
        co_return bool(co_await ConfessionStorageService::instance().loadInstalledDocument("wsc"));
    }
    co_return false;
}

// Used for the names of test rows and as the folder under which the good file is published.
const char *kindName(ContentKind kind)
{
    switch (kind) {
    case ContentKind::hymnal: return "hymnal";
    case ContentKind::letters: return "letters";
    case ContentKind::commentary: return "commentary";
    case ContentKind::confession: return "confession";
    }
    return "";
}

// What the server answers to the second install. In wrongStatedSize the body is the good file and
// the fault lies in the size given with the catalogue entry.
enum class BadAnswer { truncatedWithoutLength, htmlPage, emptyBody, topLevelArray, listOfWrongType, garbage, tooDeep, invalidUtf8, wrongStatedSize };

HttpAnswer badAnswer(BadAnswer bad, const KindUnderTest &kind)
{
    HttpAnswer answer;
    switch (bad) {
    case BadAnswer::truncatedWithoutLength:
        // Half of a JSON document, sent without a length. The transfer itself looks complete, so
        // only reading the content can show that the rest is missing.
        answer.body = kind.good.left(kind.good.size() / 2);
        answer.withoutLength = true;
        break;
    case BadAnswer::htmlPage:
        answer.body = "<!DOCTYPE html><html><body><h1>Down for maintenance</h1></body></html>";
        answer.headers = {{"Content-Type", "text/html"}};
        break;
    // The answer keeps its default fields, so the request succeeds with no content.
    case BadAnswer::emptyBody: break;
    case BadAnswer::topLevelArray: answer.body = "[1,2,3]"; break;
    // Valid JSON with the right key, as in {"meta":{},"hymns":"none"}. A check that only looks for
    // the key would let it through.
    case BadAnswer::listOfWrongType: answer.body = QByteArray(R"({"meta":{},")") + kind.listKey + R"(":"none"})"; break;
    case BadAnswer::garbage: {
        static constexpr char kGarbage[] = "\x1f\x00\xfe garbage \x01\x02";
        // The length is given because the second byte is zero, and a plain C string would end
        // there after one byte. The 1 taken off leaves out the literal's closing zero.
        answer.body = QByteArray(kGarbage, sizeof kGarbage - 1);
        break;
    }
    case BadAnswer::tooDeep:
        answer.body = QByteArray(R"({"meta":{},")") + kind.listKey + R"(":)" + deepArrays(100000) + "}";
        break;
    case BadAnswer::invalidUtf8: {
        answer.body = kind.good;
        // The search starts 12 bytes after the key's first letter, beyond the key's own closing
        // quote: "letters" and "entries" have theirs at 7, "hymns" at 5. The two bytes put in
        // after the quote found cannot occur in UTF-8.
        const qsizetype quote = answer.body.indexOf("\"", answer.body.indexOf(kind.listKey) + 12);
        answer.body.insert(quote + 1, "\xff\xfe");
        break;
    }
    case BadAnswer::wrongStatedSize: answer.body = kind.good; break;
    }
    return answer;
}

} // namespace

// Both enums travel through test data columns, which need them known to Qt's type system.
Q_DECLARE_METATYPE(ContentKind)
Q_DECLARE_METATYPE(BadAnswer)

// A re-install from an answer its storage could not load fails, and the
// installed item stays as it was, byte for byte.
class InstallValidationTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void badAnswersKeepTheInstalledItem_data()
    {
        QTest::addColumn<ContentKind>("kind");
        QTest::addColumn<BadAnswer>("bad");
        // Nine answers for four kinds make 36 rows, less the two skipped for confessions.
        const std::pair<BadAnswer, const char *> answers[] = {
            {BadAnswer::truncatedWithoutLength, "truncated without a length"},
            {BadAnswer::htmlPage, "HTML page"},
            {BadAnswer::emptyBody, "empty body"},
            {BadAnswer::topLevelArray, "top-level array"},
            {BadAnswer::listOfWrongType, "list of the wrong type"},
            {BadAnswer::garbage, "garbage"},
            {BadAnswer::tooDeep, "100000 levels deep"},
            {BadAnswer::invalidUtf8, "invalid UTF-8"},
            {BadAnswer::wrongStatedSize, "not the catalogue's size"},
        };
        for (const ContentKind kind : {ContentKind::hymnal, ContentKind::letters, ContentKind::commentary, ContentKind::confession}) {
            for (const auto &[bad, name] : answers) {
                // A confession's bad bytes are replaced on purpose, and its catalogue gives no size.
                if (kind == ContentKind::confession && (bad == BadAnswer::invalidUtf8 || bad == BadAnswer::wrongStatedSize))
                    continue;
                QTest::addRow("%s, %s", kindName(kind), name) << kind << bad;
            }
        }
    }
    void badAnswersKeepTheInstalledItem()
    {
        QFETCH(ContentKind, kind);
        QFETCH(BadAnswer, bad);
        InstalledContentEnv env;
        const KindUnderTest item = kindUnderTest(kind, env);
        const QString goodUrl = env.publish(item.bucket, QStringLiteral("%1/index.json").arg(kindName(kind)), item.good);
        // Installs version 1 with no stated size. The check after it matters: without a good item
        // on disk, "unchanged" would prove nothing later.
        runToEnd(installOf(kind, goodUrl, std::nullopt, 1));
        QCOMPARE(readFileBytes(item.installedPath), item.good);
        // Taken before the second attempt, so the whole manifest entry can be compared and not
        // just the file.
        const Json before = installedEntry(kind);

        const HttpAnswer answer = badAnswer(bad, item);
        // The answer is captured by value and given to each request whatever its path, so a retry
        // would meet the same bytes.
        LoopbackHttpServer server([answer](const HttpRequest &) { return answer; });
        // Seven bytes more than the file has: a good file of 1000 bytes would be announced as
        // 1007. The other rows state no size, so their refusal cannot come from a size check.
        const std::optional<qint64> stated =
            bad == BadAnswer::wrongStatedSize ? std::optional<qint64>(item.good.size() + 7) : std::nullopt;
        const QString failure = failureTextOf(installOf(kind, server.url("/index.json"), stated, 2));
        // An install that succeeds gives an empty text, so an empty text here means the bad answer
        // was accepted.
        QVERIFY2(!failure.isEmpty(), "the install reported success");
        QCOMPARE(readFileBytes(item.installedPath), item.good);
        QCOMPARE(env.leftovers(), QStringList());
        QCOMPARE(installedEntry(kind), before);
    }

    // The counterpart of the wrong size above: a check that refused each stated size would pass
    // that test and fail this one.
    void theCataloguesSizeLetsTheRightFileIn_data()
    {
        QTest::addColumn<ContentKind>("kind");
        QTest::newRow("hymnal") << ContentKind::hymnal;
        QTest::newRow("letters") << ContentKind::letters;
        QTest::newRow("commentary") << ContentKind::commentary;
    }
    void theCataloguesSizeLetsTheRightFileIn()
    {
        QFETCH(ContentKind, kind);
        InstalledContentEnv env;
        const KindUnderTest item = kindUnderTest(kind, env);
        const QString url = env.publish(item.bucket, "item/index.json", item.good);
        // Nothing is installed beforehand, so the file found afterwards can only have come from
        // this download.
        runToEnd(installOf(kind, url, item.good.size(), 1));
        QCOMPARE(readFileBytes(item.installedPath), item.good);
        QCOMPARE(env.leftovers(), QStringList());
    }

    // Downloads that grow past what their kind may be stop there: the
    // install fails and the installed item stays.
    void oversizedDownloadsAreRefused_data()
    {
        QTest::addColumn<QString>("layout");
        // Part of the message is checked, not just the failure, so a row cannot pass because the
        // install broke for some other reason.
        QTest::addColumn<QString>("failure");
        QTest::newRow("gzip bomb behind a .gz address") << "gz" << "unpacked data larger than";
        QTest::newRow("gzip bomb as a chunk") << "chunk" << "unpacked data larger than";
        QTest::newRow("past the catalogue's size") << "stated" << "Download too large";
    }
    void oversizedDownloadsAreRefused()
    {
        QFETCH(QString, layout);
        QFETCH(QString, failure);
        InstalledContentEnv env;
        const KindUnderTest item = kindUnderTest(ContentKind::letters, env);
        runToEnd(installOf(ContentKind::letters, env.publish(item.bucket, "good/index.json", item.good), std::nullopt, 1));
        // Spaces pack extremely well, so an unpacked size of 16 MiB over the cap travels as a
        // small file. Spaces are also harmless to a JSON reader, which leaves the size as the
        // reason to stop.
        const QByteArray bomb = gzipped(QByteArray(kJsonContentCap + 16 * 1024 * 1024, ' '));
        // Keeps the row honest: with less than 1 MiB on the wire, a bound on the downloaded bytes
        // would not be what stops it.
        QVERIFY(bomb.size() < 1024 * 1024);
        QString url;
        std::optional<qint64> stated;
        if (layout == QLatin1String("gz")) {
            url = env.publish(item.bucket, "bomb/index.json.gz", bomb);
        } else if (layout == QLatin1String("chunk")) {
            // The chunk list is small and valid and only the part it names is the bomb, so the
            // bound has to hold for each part as it is unpacked.
            const QString chunk = env.publish(item.bucket, "bomb/part1.json.gz", bomb);
            url = env.publish(item.bucket, "bomb/index.chunks.json",
                              json::dumpUtf8(Json{{"chunks", Json::array({Json{{"url", chunk}}})}}));
        } else {
            // 4 MiB of spaces with the good file's size stated: the transfer outgrows what the
            // catalogue promised. No compression is involved, hence the different message.
            url = env.publish(item.bucket, "big/index.json", QByteArray(4 * 1024 * 1024, ' '));
            stated = item.good.size();
        }
        const QString text = failureTextOf(installOf(ContentKind::letters, url, stated, 2));
        QVERIFY2(text.contains(failure), qPrintable(text));
        QCOMPARE(readFileBytes(item.installedPath), item.good);
        QCOMPARE(env.leftovers(), QStringList());
    }

    // A chunk nested far past any real one fails the install with the
    // reader's own message instead of ending the program.
    void tooDeepChunkFailsTheInstall_data()
    {
        QTest::addColumn<ContentKind>("kind");
        QTest::addColumn<QByteArray>("chunk");
        // The four chunks put the deep value in different places, inside a letter, a meta block or
        // a verse, since each may be read by a different path. The rest of each chunk has the
        // expected shape.
        QTest::newRow("letters, deep letter") << ContentKind::letters
                                              << QByteArray(R"({"letters":[{"id":"x","deep":)") + deepArrays(100000) + "}]}";
        QTest::newRow("letters, deep meta") << ContentKind::letters
                                            << QByteArray(R"({"meta":{"x":)") + deepArrays(100000) + R"(},"letters":[]})";
        QTest::newRow("commentary, deep meta") << ContentKind::commentary
                                               << QByteArray(R"({"meta":{"x":)") + deepArrays(100000) + R"(},"entries":{}})";
        QTest::newRow("commentary, deep remark")
            << ContentKind::commentary << QByteArray(R"({"entries":{"john":{"3":{"16":)") + deepArrays(100000) + "}}}}";
    }
    void tooDeepChunkFailsTheInstall()
    {
        QFETCH(ContentKind, kind);
        QFETCH(QByteArray, chunk);
        InstalledContentEnv env;
        const KindUnderTest item = kindUnderTest(kind, env);
        runToEnd(installOf(kind, env.publish(item.bucket, "good/index.json", item.good), std::nullopt, 1));
        // The chunk is published first because the list has to contain its address.
        const QString chunkUrl = env.publish(item.bucket, "deep/part1.json", chunk);
        const QString listUrl = env.publish(
            item.bucket, "deep/index.chunks.json", json::dumpUtf8(Json{{"chunks", Json::array({Json{{"url", chunkUrl}}})}}));
        const QString failure = failureTextOf(installOf(kind, listUrl, std::nullopt, 2));
        // 100000 levels against a limit of 512. Asking for this message tells a refusal by the
        // depth check from a failure at some later step.
        QVERIFY2(failure.contains(QStringLiteral("nested deeper than 512 levels")), qPrintable(failure));
        QCOMPARE(readFileBytes(item.installedPath), item.good);
        QCOMPARE(env.leftovers(), QStringList());
    }

    // A document of more values than any real index holds is refused before it is parsed,
    // whole or in chunks, and the installed item stays; one just within the bound installs.
    void documentsOfTooManyValuesKeepTheInstalledItem_data()
    {
        QTest::addColumn<ContentKind>("kind");
        QTest::addColumn<QList<int>>("chunks"); // tiny objects per chunk; one number: a whole file
        QTest::addColumn<QString>("failure");
        const QString pastTheBound = QStringLiteral("more than %1 values").arg(kJsonContentValueCap);
        // Each tiny object counts as two values, itself and its number, so half the cap in objects
        // already reaches it and the list and document around them go past. With a cap of 1000,
        // that is 500 objects and 1000 values before the wrapping.
        const int past = int(kJsonContentValueCap / 2);
        for (const ContentKind kind :
             {ContentKind::hymnal, ContentKind::letters, ContentKind::commentary, ContentKind::confession})
            QTest::addRow("%s, one file past the bound", kindName(kind)) << kind << QList<int>{past} << pastTheBound;
        for (const ContentKind kind : {ContentKind::letters, ContentKind::commentary}) {
            // The first chunk is tiny and the second breaks the bound alone, so the message is the
            // one for a single file.
            QTest::addRow("%s, one chunk past the bound", kindName(kind))
                << kind << QList<int>{10, past} << pastTheBound;
            // Each chunk stays within the bound and only their sum passes it. With a cap of
            // 1000000 each has 255000 objects, about 510000 values, and the two hold 1020000.
            QTest::addRow("%s, chunks past the bound together", kindName(kind))
                << kind << QList<int>{past / 2 + 5000, past / 2 + 5000}
                << QStringLiteral("hold more than %1 values together").arg(kJsonContentValueCap);
        }
        // Ten objects fewer take 20 values off, which leaves room for the list and document around
        // them. The empty failure text marks the row as one that must install.
        QTest::newRow("hymnal, just within the bound") << ContentKind::hymnal << QList<int>{past - 10} << QString();
    }
    void documentsOfTooManyValuesKeepTheInstalledItem()
    {
        QFETCH(ContentKind, kind);
        QFETCH(QList<int>, chunks);
        QFETCH(QString, failure);
        InstalledContentEnv env;
        const KindUnderTest item = kindUnderTest(kind, env);
        runToEnd(installOf(kind, env.publish(item.bucket, "good/index.json", item.good), std::nullopt, 1));
        QString url;
        // A single number is published as a plain file. More than one become parts behind a chunk
        // list, in the order given.
        if (chunks.size() == 1) {
            url = env.publish(item.bucket, "many/index.json", tinyObjects(kind, item.listKey, chunks.first()));
        } else {
            Json list = Json::array();
            for (qsizetype i = 0; i < chunks.size(); ++i)
                list.push_back(Json{{"url", env.publish(item.bucket, QStringLiteral("many/part%1.json").arg(i),
                                                        tinyObjects(kind, item.listKey, chunks.at(i)))}});
            url = env.publish(item.bucket, "many/index.chunks.json", json::dumpUtf8(Json{{"chunks", list}}));
        }
        const QString text = failureTextOf(installOf(kind, url, std::nullopt, 2));
        // Checked before the branch, so it holds for the accepted document as well as the refused
        // ones.
        QCOMPARE(env.leftovers(), QStringList());
        // The accepted document must have replaced the good one byte for byte. The return keeps
        // this row from the checks below, which expect the old file.
        if (failure.isEmpty()) {
            QCOMPARE(text, QString());
            QCOMPARE(readFileBytes(item.installedPath), tinyObjects(kind, item.listKey, chunks.first()));
            return;
        }
        QVERIFY2(text.contains(failure), qPrintable(text));
        QCOMPARE(readFileBytes(item.installedPath), item.good);
    }

    // An installed file of more values than any real index holds is not read into memory.
    void installedDocumentsOfTooManyValuesAreNotLoaded_data()
    {
        QTest::addColumn<ContentKind>("kind");
        for (const ContentKind kind :
             {ContentKind::hymnal, ContentKind::letters, ContentKind::commentary, ContentKind::confession})
            QTest::newRow(kindName(kind)) << kind;
    }
    void installedDocumentsOfTooManyValuesAreNotLoaded()
    {
        QFETCH(ContentKind, kind);
        InstalledContentEnv env;
        const KindUnderTest item = kindUnderTest(kind, env);
        runToEnd(installOf(kind, env.publish(item.bucket, "good/index.json", item.good), std::nullopt, 1));
        // Shows that the good item loads, so the refusal below is due to the new content. It also
        // means the document has been read once before the file changes.
        QVERIFY(runToEnd(loadsInstalled(kind)));
        // Written straight to disk, past the checks of the install, so only the loader's own bound
        // can stop it.
        QVERIFY(writeFileBytes(item.installedPath, tinyObjects(kind, item.listKey, int(kJsonContentValueCap / 2))));
        runToEnd(reinstallAsIs(kind));
        // Has to be set before the load that logs the warning. Qt fails the test if the message
        // does not come, so this also checks that the value bound was the reason.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("more than %1 values").arg(kJsonContentValueCap)));
        QVERIFY(!runToEnd(loadsInstalled(kind)));
    }
};

LECTORIO_TEST(InstallValidationTest)
#include "install_validation_test.moc"
