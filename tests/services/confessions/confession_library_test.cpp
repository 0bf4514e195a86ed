/*
 * Exercises the confession library with documents from three sources: entries installed on disk,
 * rows and files offered by a test server, and the texts built into the program. A test usually
 * creates an InstalledContentEnv, publishes files, seeds rows or installs entries, and then
 * compares the ids, headers or section ids the library returns. Reads recorded by the environment
 * show whether a file was really downloaded. The library, catalogue and storage services are
 * shared instances, so what one of them keeps can outlast a single call and has to be reset or
 * invalidated on purpose.
 */
#include "confession_fixtures.h"
#include "services/confessions/confession_library_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/installed_content_env.h"
#include "support/gzip_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <vector>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The 21 built-in documents the library lists, in table order.
const QStringList kListedBuiltIns{
    "westminster-confession",     "westminster-larger-catechism", "westminster-shorter-catechism",
    "apostles-creed",             "nicene-creed",                 "athanasian-creed",
    "luthers-small-catechism",    "thirty-nine-articles",         "augsburg-confession",
    "heidelberg-catechism",       "belgic-confession",            "canons-of-dort",
    "consensus-tigurinus",        "directory-public-worship",     "form-presbyterial-government",
    "french-confession",          "irish-articles",               "savoy-declaration",
    "scots-confession",           "second-helvetic-confession",   "zwingli-67-articles"};

// Every call reaches the same instance, so documents loaded earlier in a test stay known to it
// until they are invalidated or the library is reset.
ConfessionLibraryService &confessionLibrary() { return ConfessionLibraryService::instance(); }

QStringList documentIdsOf(const QList<ConfessionDocument> &documents)
{
    QStringList ids;
    for (const ConfessionDocument &document : documents)
        ids.push_back(document.meta.id);
    return ids;
}

QStringList sectionIdsOf(const ConfessionDocument &document)
{
    QStringList ids;
    for (const ConfessionSection &section : document.sections())
        ids.push_back(section.id);
    return ids;
}

// Writes the document into the documents folder and installs its entry.
void installConfession(InstalledContentEnv &env, const ConfessionManifestEntry &entry, const Json &document)
{
    // The folder is the kind with an "s" added: a creed called test-installed goes to
    // confessions/creeds/test-installed/index.json. Installing the same kind and id again
    // therefore overwrites the same file.
    const QString path = env.documentsPath("confessions/" + entry.kind + "s/" + entry.id + "/index.json");
    // Opening a file for writing does not create its folders, so they have to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns from this helper only. If the file can't be opened, the failure is recorded,
    // nothing is installed and the calling test carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jsonBytes(document));
    // Closing flushes the buffered bytes, so the whole document is on disk before the entry that
    // points to it is installed.
    file.close();
    // The data path is known only here, so it is set on a copy and callers can pass entries
    // without one.
    ConfessionManifestEntry installed = entry;
    installed.dataPath = path;
    runToEnd(ConfessionStorageService::instance().install(installed));
}

// Leaves tradition, period and description unset, so whatever a loaded document shows there has
// come from its file or a built-in header, unless the test sets it.
ConfessionManifestEntry manifestEntry(const QString &id, const QString &title, const QString &kind, int version)
{
    return ConfessionManifestEntry{.id = id, .title = title, .abbreviation = "INS", .kind = kind, .version = version};
}

// Publishes the document as the only catalogue row, a creed at version 1.
void offerOnlyInCatalogue(InstalledContentEnv &env, const QString &file, const Json &document,
                          const QString &rowTitle)
{
    const QString url = env.publish("confessions", file, jsonBytes(document));
    // The row's id is read from the document itself, so the two can't disagree. The title is a
    // separate argument, which lets a test leave it empty and see the file's title instead.
    const QString id = QString::fromStdString(document["meta"]["id"].get<std::string>());
    env.server().seedRows("confession_catalog", confessionCatalogRow(id, rowTitle, "creed", 1, url, 1));
}

// Starts every load before awaiting the first. A QCoro task begins running when it is created, so
// the calls really overlap; awaiting inside the first loop would run them one after another. The
// id is taken by value because a coroutine can outlive its caller's temporaries.
QCoro::Task<std::vector<ConfessionDocument>> overlappingLoads(QString id, int count)
{
    std::vector<QCoro::Task<ConfessionDocument>> loads;
    for (int i = 0; i < count; ++i)
        loads.push_back(confessionLibrary().loadDocument(id));
    std::vector<ConfessionDocument> out;
    for (auto &load : loads)
        out.push_back(co_await std::move(load));
    co_return out;
}

// Sets the flag only after the load succeeds; if it throws, the exception passes on to whoever
// awaits this task and the flag stays false. The pointed-to bool must live until the task ends.
QCoro::Task<> markWhenSettled(QCoro::Task<ConfessionDocument> load, bool *settled)
{
    co_await std::move(load);
    *settled = true;
}

} // namespace

class ConfessionLibraryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before and cleanup after each test function and each data row, so no
    // document kept by the shared library reaches the next one.
    void init() { confessionLibrary().resetForTesting(); }
    void cleanup() { confessionLibrary().resetForTesting(); }

    void offlineListsInstalledThenVisibleBuiltIns()
    {
        InstalledContentEnv env;
        installConfession(env, manifestEntry("test-installed", "Installed Creed", "creed", 1),
                          confessionDocumentJson("test-installed", "Installed Creed", "creed", 1, {{"ti-1", {}}}));
        installConfession(env, manifestEntry("nicaea-i-creed", "Council Creed", "creed", 1),
                          confessionDocumentJson("nicaea-i-creed", "Council Creed", "creed", 1, {{"n-1", {}}}));
        // Comes after the installs, so from here only installed and built-in documents can answer.
        env.setReachable(false);

        const QList<ConfessionDocument> listed = runToEnd(confessionLibrary().loadCatalog());
        // The second installed id, nicaea-i-creed, is missing from the list on purpose. The first
        // takes index 0 and moves the built-ins up by one, so the shorter catechism, at position 2
        // in the table, is read at index 3 below.
        QCOMPARE(documentIdsOf(listed), QStringList{"test-installed"} + kListedBuiltIns);
        QCOMPARE(documentIdsOf(runToEnd(confessionLibrary().loadCatalogPreview())), documentIdsOf(listed));
        // Only the two hand-made texts carry content yet.
        QCOMPARE(sectionIdsOf(listed.at(3)), QStringList({"wsc-1", "wsc-2", "wsc-3"}));
        QCOMPARE(sectionIdsOf(listed.at(4)), QStringList({"apc-1"}));
        QVERIFY(listed.at(4).sections().at(0).text.startsWith("I believe in God the Father Almighty"));
        QCOMPARE(listed.at(5).meta.title, QStringLiteral("Nicene Creed"));
        // This built-in is listed by its header alone, so an empty chapter list is a valid result
        // and not a failed load.
        QVERIFY(listed.at(5).chapters.isEmpty());

        // Hidden ids are not listed yet load by id, installed or built in.
        QCOMPARE(sectionIdsOf(runToEnd(confessionLibrary().loadDocument("nicaea-i-creed"))), QStringList({"n-1"}));
        QCOMPARE(runToEnd(confessionLibrary().loadDocument("first-london-baptist-confession")).meta.title,
                 QStringLiteral("First London Baptist Confession (1644)"));
    }

    void catalogueRowsComeFirstAndRepeatABuiltInOnce()
    {
        InstalledContentEnv env;
        // All three rows share this one file. Only ids are compared, and they have to be the rows'
        // ids, since the file calls itself test-remote.
        const QString remote = env.publish("confessions", "remote.json",
                                           jsonBytes(confessionDocumentJson("test-remote", "Remote", "catechism", 1, {})));
        env.server().seedRows("confession_catalog",
                              Json::array({confessionCatalogRow("test-remote", "Remote", "catechism", 1, remote, 20),
                                           confessionCatalogRow("nicene-creed", "Nicene Creed", "creed", 1, remote, 10),
                                           confessionCatalogRow("nicaea-i-canons", "Canons", "canon", 1, remote, 5)}));
        installConfession(env, manifestEntry("test-installed", "Installed", "creed", 1),
                          confessionDocumentJson("test-installed", "Installed", "creed", 1, {}));

        // The rows with sort orders 20 and 10 lead, in that sequence. The row for nicaea-i-canons
        // is expected nowhere, so being in the catalogue does not make a hidden id visible.
        QStringList expected{"test-remote", "nicene-creed", "test-installed"};
        // The nicene-creed row has already claimed its place, so the built-in of the same id must
        // not appear a second time.
        for (const QString &id : kListedBuiltIns)
            if (id != QLatin1String("nicene-creed"))
                expected.push_back(id);
        QCOMPARE(documentIdsOf(runToEnd(confessionLibrary().loadCatalog())), expected);
    }

    void sourcesAndTheirHeaders()
    {
        InstalledContentEnv env;
        // The file's title and its version 7 both differ from the row's, so the header checks
        // below can tell which of the two was used.
        const QString newer = env.publish(
            "confessions", "nicene.json",
            jsonBytes(confessionDocumentJson("nicene-creed", "File title", "creed", 7, {{"remote-1", {}}})));
        const QString same = env.publish("confessions", "athanasian.json",
                                         jsonBytes(confessionDocumentJson("athanasian-creed", "Unused", "creed", 1, {})));
        env.server().seedRows(
            "confession_catalog",
            Json::array({confessionCatalogRow("nicene-creed", "Nicene Creed (row)", "creed", 2, newer, 3),
                         confessionCatalogRow("athanasian-creed", "Athanasian Creed (row)", "creed", 1, same, 2),
                         confessionCatalogRow("apostles-creed", "Apostles (row)", "creed", 9, newer, 1)}));
        // The catalogue offers this id at version 9, above the installed 5, and the installed copy
        // is still expected to win. A higher number in a row does not displace an installed text.
        ConfessionManifestEntry installed = manifestEntry("apostles-creed", "Apostles (installed)", "creed", 5);
        installed.tradition = QStringLiteral("Ecumenical");
        installConfession(env, installed,
                          confessionDocumentJson("apostles-creed", "Apostles (file)", "creed", 1, {{"inst-1", {}}}));

        // Installed and built in: the installed copy with the manifest's header,
        // its missing description taken from the file, its version always.
        const ConfessionDocument apostles = runToEnd(confessionLibrary().loadDocument("apostles-creed"));
        QCOMPARE(sectionIdsOf(apostles), QStringList({"inst-1"}));
        QCOMPARE(apostles.meta.title, QStringLiteral("Apostles (installed)"));
        QCOMPARE(apostles.meta.tradition, std::optional<QString>("Ecumenical"));
        QCOMPARE(apostles.meta.description, QStringLiteral("From the file"));
        // The manifest's 5 replaces the 1 written in the file.
        QCOMPARE(apostles.meta.version, 5);

        // A newer catalogue copy is downloaded and takes the row's header.
        const ConfessionDocument nicene = runToEnd(confessionLibrary().loadDocument("nicene-creed"));
        QCOMPARE(sectionIdsOf(nicene), QStringList({"remote-1"}));
        QCOMPARE(nicene.meta.title, QStringLiteral("Nicene Creed (row)"));
        // The document reports the row's 2 and not the 7 inside the downloaded file.
        QCOMPARE(nicene.meta.version, 2);

        // Equal versions: the built-in text under the row's header, nothing downloaded.
        (void)env.takeReads();
        // The reads recorded so far have just been taken out, so the list checked after this load
        // holds only what the load itself fetched.
        const ConfessionDocument athanasian = runToEnd(confessionLibrary().loadDocument("athanasian-creed"));
        QVERIFY(athanasian.chapters.isEmpty());
        QCOMPARE(athanasian.meta.title, QStringLiteral("Athanasian Creed (row)"));
        QCOMPARE(athanasian.meta.abbreviation, QStringLiteral("ROW"));
        QCOMPARE(env.takeReads(), QStringList());

        // The newer copy unreachable: the built-in text, with the row's header and version.
        confessionLibrary().invalidateDocument("nicene-creed");
        // Only the file fails, and the row stays readable, which is how its title and version
        // still reach the header. Without the invalidation before this, the copy loaded earlier
        // would answer and the failing file would not be tried.
        env.server().failObject("confessions", "nicene.json", 503);
        const ConfessionDocument offline = runToEnd(confessionLibrary().loadDocument("nicene-creed"));
        QVERIFY(offline.chapters.isEmpty());
        QCOMPARE(offline.meta.title, QStringLiteral("Nicene Creed (row)"));
        QCOMPARE(offline.meta.version, 2);

        // A Westminster built-in always reads as Reformed and 17th century.
        const ConfessionDocument wsc = runToEnd(confessionLibrary().loadDocument("westminster-shorter-catechism"));
        QCOMPARE(wsc.meta.tradition, std::optional<QString>("Reformed"));
        QCOMPARE(wsc.meta.period, std::optional<QString>("17th century"));
        QCOMPARE(wsc.meta.version, 2);
    }

    void unknownDocumentFailsAndIsTriedAgain()
    {
        InstalledContentEnv env;
        offerOnlyInCatalogue(env, "later.json", confessionDocumentJson("test-later", "Later", "creed", 1, {}), "Later");
        // The id is neither installed nor built in, so with the server out of reach no source
        // knows it.
        env.setReachable(false);
        QCOMPARE(failureTextOf(confessionLibrary().loadDocument("test-later")),
                 QStringLiteral("Unknown confession document: test-later"));
        // There is no reset or invalidation between the two calls, so the second succeeds only if
        // neither the failed load nor the failed catalogue read was kept.
        env.setReachable(true);
        QCOMPARE(runToEnd(confessionLibrary().loadDocument("test-later")).meta.title, QStringLiteral("Later"));
    }

    void oneLoadPerIdAndCachedLoadsAnswerLater()
    {
        InstalledContentEnv env;
        offerOnlyInCatalogue(env, "shared.json",
                             confessionDocumentJson("test-shared", "Shared", "creed", 1, {{"s-1", {}}}), "Shared");

        const std::vector<ConfessionDocument> ten = runToEnd(overlappingLoads("test-shared", 10));
        QCOMPARE(int(ten.size()), 10);
        for (const ConfessionDocument &document : ten)
            QCOMPARE(sectionIdsOf(document), QStringList({"s-1"}));
        // Ten callers share a single download, and each still gets the complete document.
        QCOMPARE(env.takeReads(), QStringList({"confessions/shared.json"}));

        bool settled = false;
        auto cached = markWhenSettled(confessionLibrary().loadDocument("test-shared"), &settled);
        // Even a load answered from memory must not finish inside the call that starts it. Callers
        // can rely on the result arriving later, whether or not the document was already known.
        QVERIFY(!settled);
        runToEnd(std::move(cached));
        QVERIFY(settled);
        // The earlier check emptied the list, so an empty one here means the second load read
        // nothing from the server.
        QCOMPARE(env.takeReads(), QStringList());
    }

    void invalidateDuringALoadKeepsNothing()
    {
        InstalledContentEnv env;
        // The row has no title, so the file's title shows which text was read.
        offerOnlyInCatalogue(env, "changing.json", confessionDocumentJson("test-changing", "Old", "creed", 1, {}), "");

        // The load is only started here, not awaited, so the invalidation that follows reaches it
        // while it is still running.
        auto running = confessionLibrary().loadDocument("test-changing");
        confessionLibrary().invalidateDocument("test-changing");
        // Invalidating does not cancel a load under way: its caller still gets the text it had
        // begun to read.
        QCOMPARE(runToEnd(std::move(running)).meta.title, QStringLiteral("Old"));

        // A new text: the next load reads it instead of the one read before.
        env.publish("confessions", "changing.json",
                    jsonBytes(confessionDocumentJson("test-changing", "New", "creed", 1, {})));
        QCOMPARE(runToEnd(confessionLibrary().loadDocument("test-changing")).meta.title, QStringLiteral("New"));
        // Two reads of the same file show that the overtaken load left nothing behind. If its
        // result had been kept, there would be one read and the title would still be "Old".
        QCOMPARE(env.takeReads(), QStringList({"confessions/changing.json", "confessions/changing.json"}));
    }

    void replacedOrRemovedInstallIsNotServedByALoadItOvertook_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("firstSectionAfter");
        // With the install gone, the built-in text of the same id answers, and its first section
        // is apc-1. In neither row may a section starting with "old-" come back.
        QTest::newRow("removed") << false << QStringLiteral("apc-1");
        QTest::newRow("installed again") << true << QStringLiteral("new-1");
    }
    void replacedOrRemovedInstallIsNotServedByALoadItOvertook()
    {
        QFETCH(bool, replaced);
        QFETCH(QString, firstSectionAfter);
        InstalledContentEnv env;
        // Large enough that its decoding is still under way when the install changes.
        std::vector<std::string> ids;
        // The ids are all stored before any pointer to them is taken. A fixture holds a bare const
        // char *, and growing the vector could move the strings and leave earlier pointers
        // dangling, so the two loops must stay apart and the vector must outlive the call that
        // builds the JSON.
        for (int n = 1; n <= 2000; ++n)
            ids.push_back("old-" + std::to_string(n));
        QList<SectionFixture> sections;
        for (const std::string &id : ids)
            sections.push_back({id.c_str(), {}});
        const ConfessionManifestEntry entry = manifestEntry("apostles-creed", "Installed", "creed", 1);
        installConfession(env, entry, confessionDocumentJson("apostles-creed", "Installed", "creed", 1, sections));
        // Keeps the catalogue out of it, so the only possible answers are the installed copy and
        // the built-in one.
        env.setReachable(false);

        bool settled = false;
        auto running = markWhenSettled(confessionLibrary().loadDocument("apostles-creed"), &settled);
        // Confirms that the load is still open before the install changes.
        QVERIFY(!settled);
        // Both branches run tasks to their end, which gives the open load a chance to progress as
        // well. That is why the flag is checked again afterwards: if the load had finished by
        // then, it would no longer be overtaken.
        if (replaced)
            installConfession(env, entry,
                              confessionDocumentJson("apostles-creed", "Installed", "creed", 1, {{"new-1", {}}}));
        else
            runToEnd(ConfessionStorageService::instance().uninstall("apostles-creed"));
        QVERIFY(!settled);
        // The library is told after the install has changed. Doing it earlier would leave a gap in
        // which a new load could pick up the old copy again.
        confessionLibrary().invalidateDocument("apostles-creed");
        // The overtaken load is only waited for, and its own result is not judged. What counts is
        // that its late finish does not put the old text back for the next caller.
        runToEnd(std::move(running));
        // value(0) gives an empty string for a document without sections, so that case fails the
        // comparison instead of reading out of range.
        QCOMPARE(sectionIdsOf(runToEnd(confessionLibrary().loadDocument("apostles-creed"))).value(0),
                 firstSectionAfter);
    }

    void previewDownloadsNothingUntilOpened()
    {
        InstalledContentEnv env;
        QByteArray bytes = jsonBytes(confessionDocumentJson("test-remote", "File title", "catechism", 1, {{"r-1", {}}}));
        // The byte ff can't occur in valid UTF-8. It is put into the finished JSON and before
        // compression, because the text can no longer be found in the gzipped bytes.
        bytes.replace("Text of r-1", "Text\xff of r-1");
        const QString url = env.publish("confessions", "remote.json.gz", gzipped(bytes));
        env.server().seedRows("confession_catalog",
                              confessionCatalogRow("test-remote", "Remote Catechism", "catechism", 3, url, 1));

        const QList<ConfessionDocument> preview = runToEnd(confessionLibrary().loadCatalogPreview());
        QCOMPARE(documentIdsOf(preview), QStringList{"test-remote"} + kListedBuiltIns);
        QCOMPARE(preview.at(0).meta.title, QStringLiteral("Remote Catechism"));
        // The row says 3 and the file says 1, so this number can come only from the row, without
        // opening the file.
        QCOMPARE(preview.at(0).meta.version, 3);
        QVERIFY(preview.at(0).chapters.isEmpty());
        QCOMPARE(env.takeReads(), QStringList());

        const ConfessionDocument opened = runToEnd(confessionLibrary().loadDocument("test-remote"));
        QCOMPARE(opened.sections().at(0).text, QStringLiteral("Text\uFFFD of r-1"));
        QCOMPARE(opened.meta.title, QStringLiteral("Remote Catechism"));
        // Once opened, the document's text is also used by the preview, which showed the same row
        // without chapters before.
        QCOMPARE(sectionIdsOf(runToEnd(confessionLibrary().loadCatalogPreview()).at(0)), QStringList({"r-1"}));
    }

    void verseSearchPutsTheProofIndexFirst()
    {
        InstalledContentEnv env;
        // Section tr-1 cites verse 36 alone and tr-2 cites 33 to 36, so both match Romans 11:36 by
        // their own proof texts.
        const QString remote = env.publish(
            "confessions", "remote.json",
            jsonBytes(confessionDocumentJson("test-remote", "Remote", "catechism", 1,
                                             {{"tr-1", {{"romans", 11, {}, 36, {}}}},
                                              {"tr-2", {{"romans", 11, {}, 33, 36}}},
                                              {"tr-3", {{"john", 1, {}, 1, {}}}}})));
        // Cites only Genesis, so this document can reach the Romans results solely through the
        // proof index.
        const QString remoteB = env.publish(
            "confessions", "remote-b.json",
            jsonBytes(confessionDocumentJson("test-remote-b", "Remote B", "catechism", 1,
                                             {{"trb-1", {{"genesis", 1, {}, 1, {}}}}})));
        // This text does cite the verse and is also in the index, yet its id is a hidden one, so
        // it must not turn up in any search.
        const QString hidden = env.publish(
            "confessions", "hidden.json",
            jsonBytes(confessionDocumentJson("first-london-baptist-confession", "Hidden", "confession", 1,
                                             {{"flb-1", {{"romans", 11, {}, 36, {}}}}})));
        // The shorter catechism's row has version 2, the same as the built-in, so the built-in
        // text is used and the file its row points to is not.
        env.server().seedRows(
            "confession_catalog",
            Json::array({confessionCatalogRow("test-remote", "Remote", "catechism", 1, remote, 30),
                         confessionCatalogRow("test-remote-b", "Remote B", "catechism", 1, remoteB, 20),
                         confessionCatalogRow("westminster-shorter-catechism", "WSC", "catechism", 2, remote, 10),
                         confessionCatalogRow("first-london-baptist-confession", "Hidden", "confession", 2, hidden,
                                              5)}));
        // Each row is filed under Romans 11:36. The section is passed as Json and not as a string
        // so that a row can carry null there.
        const auto indexRow = [](const char *id, const char *document, Json section, int sortOrder) {
            return Json{{"id", id},       {"document_id", document}, {"section_id", section}, {"book_id", "romans"},
                        {"chapter", 11}, {"verse", 36},             {"sort_order", sortOrder}};
        };
        // In rising sort order: 40 is a hidden document, 50 names a section that does not exist,
        // 60 gives tr-2, 65 has no section, 70 gives tr-1, 80 repeats tr-2 and 90 gives trb-1. The
        // rows are seeded in another order, so a result in seeding order would fail.
        env.server().seedRows("confession_proof_index",
                              Json::array({indexRow("a", "test-remote-b", "trb-1", 90),
                                           indexRow("b", "test-remote", "tr-2", 80),
                                           indexRow("c", "test-remote", "tr-1", 70),
                                           indexRow("d", "test-remote", "tr-2", 60),
                                           indexRow("e", "test-remote", nullptr, 65),
                                           indexRow("f", "westminster-shorter-catechism", "wsc-99", 50),
                                           indexRow("g", "first-london-baptist-confession", "flb-1", 40)}));

        // The index hits come first, in the order of their rows. The shorter catechism's only
        // index row leads nowhere, so it is found by its own proof texts and follows them despite
        // that row's low sort order of 50.
        QCOMPARE(hitKeys(runToEnd(confessionLibrary().findDocumentsForVerse("romans", 11, 36))),
                 QStringList({"test-remote:tr-2", "test-remote:tr-1", "test-remote-b:trb-1",
                              "westminster-shorter-catechism:wsc-1"}));
        // A verse the index does not know: every listed document by its proof texts.
        QCOMPARE(hitKeys(runToEnd(confessionLibrary().findDocumentsForVerse("john", 1, 1))), QStringList({"test-remote:tr-3"}));

        // The proof index unreachable, the catalogue kept: every listed document by its proof texts.
        confessionLibrary().resetForTesting();
        env.setReachable(false);
        // Without the index, tr-1 comes before tr-2, as in the document, and test-remote-b drops
        // out because it cites only Genesis.
        QCOMPARE(hitKeys(runToEnd(confessionLibrary().findDocumentsForVerse("romans", 11, 36))),
                 QStringList({"test-remote:tr-1", "test-remote:tr-2", "westminster-shorter-catechism:wsc-1"}));

        // Without the backend: the installed and built-in documents by their proof texts.
        ConfessionCatalogService::instance().resetForTesting();
        // With the catalogue's rows dropped as well, test-remote is no longer a listed document,
        // which leaves the built-in match.
        QCOMPARE(hitKeys(runToEnd(confessionLibrary().findDocumentsForVerse("romans", 11, 36))),
                 QStringList({"westminster-shorter-catechism:wsc-1"}));
        // A second verse cited by the same section, so the built-in proof texts are shown to match
        // on more than one citation.
        QCOMPARE(hitKeys(runToEnd(confessionLibrary().findDocumentsForVerse("psalms", 73, 28))),
                 QStringList({"westminster-shorter-catechism:wsc-1"}));
    }

    void rangeSearch_data()
    {
        // A chapter of 0 asks for the whole book.
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapterOrZero");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("whole book") << QString("romans") << 0
                                    << QStringList({"test-range:r-1", "test-range:r-2",
                                                    "westminster-shorter-catechism:wsc-1"});
        // Chapter 3 lies inside r-1's range of 2 to 4, though neither end names it.
        QTest::newRow("inside a chapter range") << QString("romans") << 3 << QStringList({"test-range:r-1"});
        // Section r-2 has no end chapter, so it covers chapter 5 alone and does not run on to the
        // end of the book.
        QTest::newRow("a single chapter") << QString("romans") << 5 << QStringList({"test-range:r-2"});
        // The built-in section cites one verse of chapter 11. A range search stops at the chapter,
        // so that is enough for a hit.
        QTest::newRow("verses are not looked at") << QString("romans") << 11
                                                  << QStringList({"westminster-shorter-catechism:wsc-1"});
        QTest::newRow("another book") << QString("ecclesiastes") << 12
                                      << QStringList({"westminster-shorter-catechism:wsc-3"});
        QTest::newRow("nothing cites it") << QString("jude") << 0 << QStringList();
    }
    void rangeSearch()
    {
        QFETCH(QString, book);
        QFETCH(int, chapterOrZero);
        QFETCH(QStringList, hits);
        InstalledContentEnv env;
        // The fixture values are book, first chapter, last chapter, first verse and last verse.
        // Section r-3 cites Genesis and is expected in no row, so a search that ignored the book
        // would show up.
        installConfession(env, manifestEntry("test-range", "Range", "confession", 1),
                          confessionDocumentJson("test-range", "Range", "confession", 1,
                                                 {{"r-1", {{"romans", 2, 4, 1, {}}}},
                                                  {"r-2", {{"romans", 5, {}, {}, {}}}},
                                                  {"r-3", {{"genesis", 3, {}, 15, {}}}}}));
        env.setReachable(false);
        // Turns the column's 0 into nullopt, the search's form for no chapter limit, while a 3 is
        // passed on as chapter 3.
        const std::optional<int> chapter = chapterOrZero > 0 ? std::optional<int>(chapterOrZero) : std::nullopt;
        QCOMPARE(hitKeys(runToEnd(confessionLibrary().findDocumentsForRange(book, chapter))), hits);
    }
};

LECTORIO_TEST(ConfessionLibraryTest)
#include "confession_library_test.moc"
