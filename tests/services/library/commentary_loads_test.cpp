/*
 * Checks what happens to a commentary once it is on disk: loading it into memory, listing the
 * built-in one, filling in catalogue details and patching it to a newer version. Most tests write
 * an index with placeInstalled, register it through the storage service's install, then load it or
 * let the patch service refresh it. The storage service keeps the manifest, the loaded indexes and
 * a count of parses, and the tests read all three to tell a cached answer from a fresh one.
 * Patches are published under patches/vN.json, where N is the version they lead to.
 */
#include "installed_content_env.h"
#include "mhcc_fixture.h"
#include "services/downloads/download_caps.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_patch_service.h"
#include "services/library/commentary_storage_service.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One remark, at John 3:16. The id in its meta is "gill", which matters where the file is
// installed under another id.
constexpr const char *kSmallIndex = R"({"meta": {"id": "gill", "author": "John Gill", "category": "Puritans",
    "source": "Exposition"}, "entries": {"John": {"3": {"16": [{"t": "God so loved"}]}}}})";

// The work as installed: its file under the documents folder and its entry.
CommentaryManifestEntry placeInstalled(InstalledContentEnv &env, const QString &id, const QByteArray &bytes,
                                       int version = 1)
{
    const QString path = env.documentsPath("commentaries/Puritans/" + id + "/index.compact.json");
    QDir().mkpath(QFileInfo(path).path());
    writeFileBytes(path, bytes);
    // This only describes the file; the caller still has to pass the entry to install. The
    // installedAt of 1 is far in the past, so a test can tell when a later step has renewed it.
    // The size is taken from disk after writing.
    return CommentaryManifestEntry{.id = id, .author = "Matthew Henry", .category = "Puritans", .dataPath = path,
                                   .installedAt = 1, .fileSizeBytes = QFileInfo(path).size(), .version = version};
}

QCoro::Task<QList<std::optional<CommentaryCompactIndex>>> twoOverlappingLoads(QString id)
{
    auto &storage = CommentaryStorageService::instance();
    // Both loads are started before the first is awaited, so the second finds the first still
    // running.
    auto first = storage.loadInstalled(id);
    auto second = storage.loadInstalled(id);
    QList<std::optional<CommentaryCompactIndex>> both;
    both.push_back(co_await first);
    both.push_back(co_await second);
    co_return both;
}

// A load started, then the id installed again from another file.
QCoro::Task<std::optional<CommentaryCompactIndex>> loadOvertakenByInstall(CommentaryManifestEntry replacement)
{
    auto &storage = CommentaryStorageService::instance();
    auto running = storage.loadInstalled(replacement.id);
    // The install finishes while the first load is still pending, and only then is that load's
    // result collected.
    co_await storage.install(replacement);
    co_return co_await running;
}

// The envelope of a patch that takes one work from one version to another. Both numbers have to
// fit the step at which the patch is applied.
Json patchOf(const char *id, int from, int to, Json changes)
{
    return Json{{"format", "commentary-patch-v1"}, {"id", id}, {"from", from}, {"to", to}, {"changes", std::move(changes)}};
}

// A change points at one remark by book, chapter, verse and zero-based position in the verse's
// list, and brings its new text and work.
Json change(const char *book, const char *chapter, const char *verse, int index, const std::string &text)
{
    return Json{{"b", book}, {"c", chapter}, {"v", verse}, {"i", index}, {"s", {{"t", text}, {"w", "Concise Commentary"}}}};
}

Json twoChanges()
{
    // Both places exist in the mhcc index, so a patch built from these can be refused only for
    // something else about it.
    return Json::array({change("John", "3", "1", 0, "Nicodemus, corrected."), change("Genesis", "1", "3", 0, "Light, corrected.")});
}

} // namespace

class CommentaryLoadsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void overlappingLoadsReadOnceAndLayTheManifestOver()
    {
        InstalledContentEnv env;
        auto &storage = CommentaryStorageService::instance();
        CommentaryManifestEntry entry = placeInstalled(env, "mhcc", mhccIndexBytes());
        // A source of nothing but spaces counts as missing, so the index keeps its own title. The
        // address and period set below are not blank and are laid over the loaded index.
        entry.source = "   ";
        entry.sourceUrl = "https://example.org/mhcc";
        entry.period = "1662-1714";
        runToEnd(storage.install(entry));
        // The storage service is shared, so the count may not start at zero; only the difference
        // is compared.
        const int parses = storage.parsesStarted();
        const auto both = runToEnd(twoOverlappingLoads("mhcc"));
        // Two overlapping loads cost one parse, and both callers get an equal index. A later load
        // is answered from memory, which the unchanged count shows further down.
        QCOMPARE(storage.parsesStarted(), parses + 1);
        QVERIFY(both[0] && both[1]);
        QCOMPARE(*both[0], *both[1]);
        QCOMPARE(both[0]->source, QStringLiteral("Matthew Henry's Concise Commentary on the Whole Bible"));
        QCOMPARE(both[0]->sourceUrl, entry.sourceUrl);
        QCOMPARE(both[0]->period, entry.period);
        QCOMPARE(both[0]->entriesAt("John", 3, 1).size(), 1);
        QCOMPARE(storage.loadedIds(), QStringList({"mhcc"}));
        QVERIFY(runToEnd(storage.loadInstalled("mhcc")));
        QCOMPARE(storage.parsesStarted(), parses + 1);
        // An id that was never installed gives null rather than an error.
        QVERIFY(!runToEnd(storage.loadInstalled("absent")));
    }

    void installDuringALoadAnswersItWithoutKeepingIt()
    {
        InstalledContentEnv env;
        auto &storage = CommentaryStorageService::instance();
        runToEnd(storage.install(placeInstalled(env, "mhcc", mhccIndexBytes())));
        // The replacement gets its own folder first and the id mhcc afterwards. The old file
        // therefore stays intact, and the load already running can still finish from it.
        CommentaryManifestEntry replacement = placeInstalled(env, "mhcc-new", kSmallIndex);
        replacement.id = "mhcc";
        const auto running = runToEnd(loadOvertakenByInstall(replacement));
        QVERIFY(running);
        // The overtaken load still answers its caller with the old work, but its result is not
        // kept. Had it been kept, the next load would return Matthew Henry although the manifest
        // already points to the other file.
        QCOMPARE(running->author, QStringLiteral("Matthew Henry"));
        QVERIFY(storage.loadedIds().isEmpty());
        const auto next = runToEnd(storage.loadInstalled("mhcc"));
        QVERIFY(next);
        QCOMPARE(next->author, QStringLiteral("John Gill"));
        // The file's own meta says "gill"; the id in the manifest wins.
        QCOMPARE(next->id, QStringLiteral("mhcc"));
    }

    void unreadableIndexGivesNullAndIsReadAgain_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("{\"meta\": ");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("entries of the wrong type") << QByteArray(R"({"meta": {"author": "A", "category": "B"}, "entries": []})");
        // Empty bytes tell the test to delete the file, so this row stands for a missing file and
        // not for an empty one.
        QTest::newRow("missing file") << QByteArray();
        // Well-formed, but past the size every text asset is held to (48 MB).
        QTest::newRow("past the size bound") << QByteArray(kSmallIndex) + QByteArray(49 * 1024 * 1024, ' ');
    }
    void unreadableIndexGivesNullAndIsReadAgain()
    {
        QFETCH(QByteArray, bytes);
        InstalledContentEnv env;
        auto &storage = CommentaryStorageService::instance();
        const CommentaryManifestEntry entry = placeInstalled(env, "gill", bytes);
        if (bytes.isEmpty())
            QFile::remove(entry.dataPath);
        // The install accepts the entry even though the file is unreadable or gone; the trouble
        // shows only when it is loaded.
        runToEnd(storage.install(entry));
        QVERIFY(!runToEnd(storage.loadInstalled("gill")));
        QVERIFY(storage.loadedIds().isEmpty());
        // The file is repaired in place without a new install. The load then succeeds, so a failed
        // one is not remembered.
        QVERIFY(writeFileBytes(entry.dataPath, kSmallIndex));
        QVERIFY(runToEnd(storage.loadInstalled("gill")));
        QCOMPARE(storage.loadedIds(), QStringList({"gill"}));
    }

    void builtInEntryReadsItsAssetAndNothingOutside()
    {
        InstalledContentEnv env;
        QTemporaryDir assets;
        QVERIFY(writeFileBytes(assets.filePath("commentaries/gill.json"), kSmallIndex));
        QVERIFY(writeFileBytes(env.documentsPath("outside.json"), kSmallIndex));
        // The assets folder is taken from the environment, which the whole process shares, so the
        // old value is kept to be put back.
        const QByteArray previous = qgetenv("LECTORIO_ASSETS");
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        auto &storage = CommentaryStorageService::instance();
        runToEnd(storage.install(CommentaryManifestEntry{.id = "gill", .author = "John Gill", .category = "Puritans",
                                                         .dataPath = "assets/commentaries/gill.json", .isBundled = true}));
        // This path starts with assets/ but climbs out of it with "..", towards a file in the
        // documents folder. The prefix alone must not be enough to get it read.
        runToEnd(storage.install(CommentaryManifestEntry{.id = "escape", .author = "X", .category = "Puritans",
                                                         .dataPath = "assets/../" + QDir(assets.path()).relativeFilePath(env.documentsPath("outside.json")),
                                                         .isBundled = true}));
        const QList<CommentaryCompactIndex> all = runToEnd(storage.loadAllInstalled());
        // Put back before the checks, because a failing QCOMPARE leaves the function at once and
        // would skip it.
        qputenv("LECTORIO_ASSETS", previous);
        // Two entries are installed and one index comes back: an entry that cannot be loaded is
        // left out and does not spoil the rest.
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].id, QStringLiteral("gill"));
        QCOMPARE(all[0].entriesAt("John", 3, 16).first().text, QStringLiteral("God so loved"));
    }

    // A new installation lists the Concise Commentary the build imported as
    // installed and built in, once, across restarts and a wipe of the
    // downloads; a download of the same work stays the user's.
    void builtInCommentaryIsListedFromTheFirstStart()
    {
        InstalledContentEnv env(true);
        auto &storage = CommentaryStorageService::instance();
        const QString asset = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY");
        QVERIFY(QFileInfo(asset).isFile());
        // The spy is attached before initialize, otherwise the one signal sent for the newly
        // listed work would be missed.
        QSignalSpy changed(&storage, &CommentaryStorageService::changed);
        runToEnd(storage.initialize());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(storage.manifest().size(), 1);
        const CommentaryManifestEntry listed = storage.manifest().first();
        QCOMPARE(listed.id, QStringLiteral("mhcc"));
        QCOMPARE(listed.author, QStringLiteral("Matthew Henry"));
        QVERIFY(listed.isBundled);
        QCOMPARE(listed.dataPath, QStringLiteral("assets/commentaries/mhcc/index.compact.json"));
        // Unlike a download, the built-in entry points into the assets, but its size is still that
        // of the real file.
        QCOMPARE(listed.fileSizeBytes, std::optional<qint64>(QFileInfo(asset).size()));
        const auto index = runToEnd(storage.loadInstalled(QStringLiteral("mhcc")));
        QVERIFY(index);
        const CommentaryCompactIndex imported = CommentaryCompactIndex::fromJson(json::parseObject(mhccIndexBytes()));
        QCOMPARE(index->entriesAt("Genesis", 1, 1).first().text, imported.entriesAt("Genesis", 1, 1).first().text);
        // The built-in work gets no library row; those are for works the user has installed.
        QCOMPARE(env.libraryRows(), QStringList());

        // The next start finds it saved and lists it once, saying nothing.
        storage.resetForTesting();
        changed.clear();
        runToEnd(storage.initialize());
        QCOMPARE(storage.manifest(), QList<CommentaryManifestEntry>{listed});
        QCOMPARE(changed.size(), 0);

        // Emptying the downloads keeps what ships with the program, and its file.
        storage.clearAllInstalled();
        QCOMPARE(storage.manifest(), QList<CommentaryManifestEntry>{listed});
        QVERIFY(QFileInfo(asset).isFile());

        // A download of the same work is the user's, before and after a start.
        const CommentaryManifestEntry downloaded = placeInstalled(env, "mhcc", mhccIndexBytes());
        runToEnd(storage.install(downloaded));
        storage.resetForTesting();
        // After the restart the built-in work must not take back the id: one entry remains, and it
        // is the download exactly as it was installed.
        runToEnd(storage.initialize());
        QCOMPARE(storage.manifest(), QList<CommentaryManifestEntry>{downloaded});
    }

    void catalogueDetailsChangeNothingWithoutBackendEntriesOrAnswer()
    {
        InstalledContentEnv env;
        auto &storage = CommentaryStorageService::instance();
        // With nothing installed there is nothing to fill in, so the answer is false. True means
        // that some entry changed.
        QVERIFY(!runToEnd(storage._mergeCatalogMeta()));
        CommentaryManifestEntry entry = placeInstalled(env, "mhcc", mhccIndexBytes());
        runToEnd(storage.install(entry));
        Json row = mhccCatalogRow("https://example.org/x/index.compact.json");
        // The spaces around the period check that it is trimmed before it is stored.
        row["period"] = " 1700s ";
        env.server().seedRows("commentary_catalog", row);
        {
            // The backend counts as unconfigured only while this object lives, so the inner block
            // ends that state before the next step.
            UnconfiguredBackend unconfigured;
            QVERIFY(!runToEnd(storage._mergeCatalogMeta()));
            QCOMPARE(storage.getEntry("mhcc"), entry);
        }
        // A backend that is configured but does not answer must also leave the entry alone, and
        // the call reports false instead of throwing.
        env.setReachable(false);
        QVERIFY(!runToEnd(storage._mergeCatalogMeta()));
        QCOMPARE(storage.getEntry("mhcc"), entry);
        env.setReachable(true);
        QVERIFY(runToEnd(storage._mergeCatalogMeta()));
        QCOMPARE(storage.getEntry("mhcc")->period, QStringLiteral("1700s"));
    }

    void patchesBringVersionThreeToFive()
    {
        InstalledContentEnv env;
        const QString dataUrl = env.publicUrl("commentaries", "mhcc/index.compact.json");
        // Version 3 is installed and the catalogue offers 5, so two steps are needed, 3 to 4 and 4
        // to 5, each with its own patch file.
        runToEnd(CommentaryStorageService::instance().install(placeInstalled(env, "mhcc", mhccIndexBytes(), 3)));
        env.server().seedRows("commentary_catalog", mhccCatalogRow(dataUrl, 5));
        env.publish("commentaries", "mhcc/patches/v4.json", json::dumpUtf8(patchOf("mhcc", 3, 4, twoChanges())));
        env.publish("commentaries", "mhcc/patches/v5.json",
                    json::dumpUtf8(patchOf("mhcc", 4, 5, Json::array({change("Romans", "8", "28", 0, "All things, corrected.")}))));
        (void)env.takeReads();
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(runToEnd(CommentaryPatchService::instance().refreshOutdatedInstalls()), QStringList({"mhcc"}));
        // The patches are fetched in ascending order, and the full index is not downloaded again.
        QCOMPARE(env.takeReads(), QStringList({"commentaries/mhcc/patches/v4.json", "commentaries/mhcc/patches/v5.json"}));
        const auto entry = CommentaryStorageService::instance().getEntry("mhcc");
        QCOMPARE(entry->version, 5);
        // Adds up the changes of both patches: two in v4 and one in v5.
        QCOMPARE(entry->patchedParagraphs, 3);
        QVERIFY(entry->patchedAt && *entry->patchedAt >= before);
        // The entry was placed with installedAt 1, so this holds only if patching renewed the
        // time.
        QVERIFY(entry->installedAt >= before);
        QCOMPARE(entry->fileSizeBytes, QFileInfo(entry->dataPath).size());
        const auto index = runToEnd(CommentaryStorageService::instance().loadInstalled("mhcc"));
        QCOMPARE(index->entriesAt("John", 3, 1).first().text, QStringLiteral("Nicodemus, corrected."));
        QCOMPARE(index->entriesAt("Romans", 8, 28).first().text, QStringLiteral("All things, corrected."));
        // A neighbouring verse of the same chapter must still equal the import, so a patch touches
        // no more than the places it names.
        QCOMPARE(index->entriesAt("Romans", 8, 26), CommentaryCompactIndex::fromJson(json::parseObject(mhccIndexBytes())).entriesAt("Romans", 8, 26));
        QVERIFY(env.leftovers().isEmpty());
    }

    void refusedPatchLeavesTheFileByteForByte_data()
    {
        QTest::addColumn<QByteArray>("second");
        // Version 3 is installed and the v4 patch is good in every row, so this second patch must
        // go from 4 to 5. Here it starts at 3, and in the next row it ends at 6.
        QTest::newRow("from 3") << json::dumpUtf8(patchOf("mhcc", 3, 5, twoChanges()));
        QTest::newRow("to 6") << json::dumpUtf8(patchOf("mhcc", 4, 6, twoChanges()));
        QTest::newRow("another work") << json::dumpUtf8(patchOf("gill", 4, 5, twoChanges()));
        // John 3:22 is taken to hold a single remark, at position 0, so position 1 lies past the
        // end.
        QTest::newRow("past the verse's remarks")
            << json::dumpUtf8(patchOf("mhcc", 4, 5, Json::array({change("John", "3", "22", 1, "none")})));
        // Book names are matched with their case: the index has "John", not "john".
        QTest::newRow("unknown book") << json::dumpUtf8(patchOf("mhcc", 4, 5, Json::array({change("john", "3", "1", 0, "x")})));
        // Each change is eight values: this patch, of changes that would apply, holds more than any index may.
        Json many = Json::array();
        // The eight are the change object, its b, c, v and i, the s object, and the t and w inside
        // it. One change more than the cap divided by eight is therefore enough to go over it.
        for (qint64 i = 0; i <= kJsonContentValueCap / 8; ++i)
            many.push_back(change("John", "3", "1", 0, "Nicodemus, again."));
        QTest::newRow("past the value bound") << json::dumpUtf8(patchOf("mhcc", 4, 5, many));
    }
    void refusedPatchLeavesTheFileByteForByte()
    {
        QFETCH(QByteArray, second);
        InstalledContentEnv env;
        const CommentaryManifestEntry entry = placeInstalled(env, "mhcc", mhccIndexBytes(), 3);
        runToEnd(CommentaryStorageService::instance().install(entry));
        env.server().seedRows("commentary_catalog", mhccCatalogRow(env.publicUrl("commentaries", "mhcc/index.compact.json"), 5));
        env.publish("commentaries", "mhcc/patches/v4.json", json::dumpUtf8(patchOf("mhcc", 3, 4, twoChanges())));
        env.publish("commentaries", "mhcc/patches/v5.json", second);
        // The good first patch must not survive alone. Bytes and entry are still those of version
        // 3, so the steps are applied together or not at all.
        QVERIFY(runToEnd(CommentaryPatchService::instance().refreshOutdatedInstalls()).isEmpty());
        QCOMPARE(readFileBytes(entry.dataPath), mhccIndexBytes());
        QCOMPARE(CommentaryStorageService::instance().getEntry("mhcc"), entry);
    }

    // A patch that would make the index hold more values than any index may is not applied:
    // the next load would refuse the work.
    void aPatchPastTheValueBoundLeavesTheFileByteForByte()
    {
        InstalledContentEnv env;
        // Two values a remark, one more once a change gives it its work: 450,009 values, then 505,009.
        QByteArray index = R"({"meta": {"id": "mhcc", "author": "Matthew Henry", "category": "Puritans",
            "source": "Concise"}, "entries": {"John": {"3": {"1": [)";
        for (int i = 0; i < 225'000; ++i)
            index += i ? R"(,{"t":"x"})" : R"({"t":"x"})";
        index += "]}}}}";
        Json changes = Json::array();
        // At eight values each these changes make about 440,000, fewer than the index itself
        // holds, so the patch is within bounds. Only the result, 450,009 plus 55,000, goes over.
        for (int i = 0; i < 55'000; ++i)
            changes.push_back(change("John", "3", "1", i, "x"));
        // Installed at version 4, so one patch is all that lies between it and the catalogue's 5.
        const CommentaryManifestEntry entry = placeInstalled(env, "mhcc", index, 4);
        runToEnd(CommentaryStorageService::instance().install(entry));
        env.server().seedRows("commentary_catalog",
                              mhccCatalogRow(env.publicUrl("commentaries", "mhcc/index.compact.json"), 5));
        env.publish("commentaries", "mhcc/patches/v5.json", json::dumpUtf8(patchOf("mhcc", 4, 5, changes)));
        QVERIFY(runToEnd(CommentaryPatchService::instance().refreshOutdatedInstalls()).isEmpty());
        QCOMPARE(readFileBytes(entry.dataPath), index);
        QCOMPARE(CommentaryStorageService::instance().getEntry("mhcc"), entry);
        // The untouched index still loads, which shows that it was within the bound to begin with
        // and that the growth alone was refused.
        QVERIFY(runToEnd(CommentaryStorageService::instance().loadInstalled("mhcc")));
    }

    void wrongFormatSkipsOnlyThatWork()
    {
        InstalledContentEnv env;
        auto &storage = CommentaryStorageService::instance();
        runToEnd(storage.install(placeInstalled(env, "mhcc", mhccIndexBytes(), 1)));
        runToEnd(storage.install(placeInstalled(env, "gill", kSmallIndex, 1)));
        Json gill = mhccCatalogRow(env.publicUrl("commentaries", "gill/index.compact.json"), 2);
        gill["id"] = "gill";
        gill["author"] = "John Gill";
        env.server().seedRows("commentary_catalog",
                              Json::array({mhccCatalogRow(env.publicUrl("commentaries", "mhcc/index.compact.json"), 2), gill}));
        // Everything but the format name is right, so that name alone causes the refusal.
        Json wrong = patchOf("mhcc", 1, 2, twoChanges());
        wrong["format"] = "commentary-patch-v2";
        env.publish("commentaries", "mhcc/patches/v2.json", json::dumpUtf8(wrong));
        env.publish("commentaries", "gill/patches/v2.json",
                    json::dumpUtf8(patchOf("gill", 1, 2, Json::array({change("John", "3", "16", 0, "For God so loved")}))));
        // Each work is refreshed by itself: the refused mhcc patch does not stop Gill's, and the
        // list returned names only works that were really updated.
        QCOMPARE(runToEnd(CommentaryPatchService::instance().refreshOutdatedInstalls()), QStringList({"gill"}));
        QCOMPARE(storage.getEntry("mhcc")->version, 1);
        QCOMPARE(storage.getEntry("gill")->version, 2);
        QCOMPARE(storage.getEntry("gill")->patchedParagraphs, 1);
    }

    void builtInUnlistedAndCurrentWorksAskForNoPatch()
    {
        InstalledContentEnv env;
        auto &storage = CommentaryStorageService::instance();
        // There are three reasons to ask for nothing: mhcc already has the catalogue's version 5,
        // "unlisted" has no catalogue row, and Gill is built in, even though the catalogue offers
        // version 9 of him.
        runToEnd(storage.install(placeInstalled(env, "mhcc", mhccIndexBytes(), 5)));
        runToEnd(storage.install(placeInstalled(env, "unlisted", kSmallIndex, 1)));
        runToEnd(storage.install(CommentaryManifestEntry{.id = "gill", .author = "John Gill", .category = "Puritans",
                                                         .dataPath = "assets/commentaries/gill.json", .isBundled = true}));
        Json gill = mhccCatalogRow(env.publicUrl("commentaries", "gill/index.compact.json"), 9);
        gill["id"] = "gill";
        env.server().seedRows("commentary_catalog",
                              Json::array({mhccCatalogRow(env.publicUrl("commentaries", "mhcc/index.compact.json"), 5), gill}));
        (void)env.takeReads();
        QVERIFY(runToEnd(CommentaryPatchService::instance().refreshOutdatedInstalls()).isEmpty());
        QVERIFY(env.takeReads().isEmpty());
        {
            UnconfiguredBackend unconfigured;
            QVERIFY(runToEnd(CommentaryPatchService::instance().refreshOutdatedInstalls()).isEmpty());
            // The one read comes from the first refresh. The count does not move in the second, so
            // without a backend not even the catalogue is asked for.
            QCOMPARE(env.readsOf("/commentary_catalog"), 1);
        }
    }
};

// As with any Q_OBJECT class declared in a .cpp, the moc code included below is needed for the
// test slots to be found and run.
LECTORIO_TEST(CommentaryLoadsTest)
#include "commentary_loads_test.moc"
