/*
 * Drives the singleton LetterStorageService inside an InstalledContentEnv of each test's own. The
 * first three tests install a collection, then remove, rewrite or replace its data file, and the
 * document that comes back shows whether the service went to the disk again or reused what it had
 * read. The last test turns to the entries themselves: which portraits a catalogue may fill in,
 * and whether the manifest is already saved in the preferences when the change signal goes out.
 */
#include "letter_test_support.h"
#include "services/library/letter_storage_service.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
// QCOMPARE on Json weighs its qfloat16 overload, which needs the complete type.
#include <QFloat16>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

InstalledDocument collectionNow(const QString &id)
{
    return runWithin(LetterStorageService::instance().loadInstalledCollection(id), 10s);
}

LetterCollectionCatalogEntry catalogueRowWithPortrait(const QString &id, std::optional<QString> portrait)
{
    return LetterCollectionCatalogEntry{.id = id, .author = id, .portraitUrl = std::move(portrait), .dataUrl = "x"};
}

} // namespace

class LetterStorageTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void overlappingLoadsShareOneRead()
    {
        InstalledContentEnv env;
        installLetterCollection(env, "large", "Zeno", largeLetterCollection("long-letter"));
        auto &storage = LetterStorageService::instance();
        // The load has to reach the file before this call returns, because the file is deleted
        // while the task is still pending. The large document keeps it pending: a small one could
        // be finished at once, and there would be no running read to join.
        auto first = storage.loadInstalledCollection("large");
        // A second read now would find no file: the second load must join the first.
        QVERIFY(QFile::remove(storage.getEntry("large")->dataPath));
        auto second = storage.loadInstalledCollection("large");
        const auto a = runWithin(std::move(first), 10s);
        const auto b = runWithin(std::move(second), 10s);
        QVERIFY(a && b);
        QCOMPARE(*a, *b);
        QCOMPARE((*a)["letters"][0]["id"], Json("long-letter"));
        // One read: both have the same document, kept once read.
        QCOMPARE(a, b);
        // The file is gone and both loads are over, so this one can only succeed from the document
        // the service kept.
        QCOMPARE(collectionNow("large"), a);
    }

    void unreadableCollectionIsReadAgainEachTime()
    {
        InstalledContentEnv env;
        // The array is cut off after its opening bracket, so the file exists but does not parse,
        // and the load gives an empty result.
        installLetterCollection(env, "polycarp", "Polycarp", "{\"letters\": [");
        QVERIFY(!collectionNow("polycarp"));
        QVERIFY(!collectionNow("polycarp"));
        // The file is rewritten directly, without a new install, so nothing tells the service of
        // the change. Two letters come back only if the earlier failures were not remembered.
        QVERIFY(writeFileBytes(LetterStorageService::instance().getEntry("polycarp")->dataPath,
                               letterFixture("polycarp.json")));
        QCOMPARE((*collectionNow("polycarp"))["letters"].size(), std::size_t(2));
        QVERIFY(!collectionNow("not-installed"));
        QVERIFY(LetterStorageService::instance().getEntry("polycarp"));
    }

    void reinstallReadsTheNewDocument()
    {
        InstalledContentEnv env;
        installLetterCollection(env, "polycarp", "Polycarp", letterFixture("polycarp.json"));
        QCOMPARE((*collectionNow("polycarp"))["letters"].size(), std::size_t(2));
        // The second install has the same id, path and installedAt of 1 as the first, so the entry
        // itself gives no hint of a new document. The two letters already read must still give way
        // to none.
        installLetterCollection(env, "polycarp", "Polycarp", "{\"letters\": []}");
        QCOMPARE((*collectionNow("polycarp"))["letters"].size(), std::size_t(0));
    }

    void cataloguePortraitsFillOnlyMissingOnesAndAreSavedFirst()
    {
        InstalledContentEnv env;
        installLetterCollection(env, "a", "Ambrose", "{}");
        installLetterCollection(env, "b", "Basil", "{}", QStringLiteral("/docs/letters/b/portrait.png"));
        installLetterCollection(env, "c", "Cyprian", "{}", QStringLiteral(""));
        installLetterCollection(env, "d", "Didymus", "{}");
        auto &storage = LetterStorageService::instance();
        QString storedWhenNotified;
        // With no context object the lambda runs directly inside the emission, so it records what
        // the preferences held at that moment. A save made after the signal would leave the new
        // portraits out of the string.
        const auto connection = QObject::connect(&storage, &LetterStorageService::changed, [&] {
            storedWhenNotified = env.preferences().getString("letter_collection_manifest").value_or(QString());
        });
        QSignalSpy changed(&storage, &LetterStorageService::changed);
        // Entry a has no portrait and takes the offered one, while b keeps its local path. The
        // empty string of c counts as missing, and of its two rows the later, c.png, wins. The
        // empty offer for d is no portrait, so d stays at nullopt rather than getting an empty
        // string.
        runWithin(storage.adoptCatalogPortraits({catalogueRowWithPortrait("a", "https://example.org/a.png"),
                                                 catalogueRowWithPortrait("b", "https://example.org/b.png"),
                                                 catalogueRowWithPortrait("c", "https://example.org/c0.png"),
                                                 catalogueRowWithPortrait("c", "https://example.org/c.png"),
                                                 catalogueRowWithPortrait("d", "")}),
                  5s);
        // The lambda refers to locals of this test, while the service is a singleton that outlives
        // them, so the connection must end here.
        QObject::disconnect(connection);
        // Two entries changed, yet the whole batch gives one notice.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(storage.getEntry("a")->portraitPath, std::optional<QString>("https://example.org/a.png"));
        QCOMPARE(storage.getEntry("b")->portraitPath, std::optional<QString>("/docs/letters/b/portrait.png"));
        QCOMPARE(storage.getEntry("c")->portraitPath, std::optional<QString>("https://example.org/c.png"));
        QCOMPARE(storage.getEntry("d")->portraitPath, std::nullopt);
        QVERIFY(storedWhenNotified.contains("https://example.org/a.png"));
        QVERIFY(storedWhenNotified.contains("https://example.org/c.png"));

        // Nothing left to adopt: no save, no notice.
        runWithin(storage.adoptCatalogPortraits({catalogueRowWithPortrait("d", std::nullopt),
                                                 catalogueRowWithPortrait("b", "https://example.org/b.png")}),
                  5s);
        QCOMPARE(changed.count(), 1);
    }
};

LECTORIO_TEST(LetterStorageTest)
#include "letter_storage_test.moc"
