#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/hymn_storage_service.h"
#include "study_store_harness.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Installed hymnals (over the preferences a harness opened first) in a folder of their own, with the backend placeholder so
// that no recordings are asked for; the hymn services start and end empty.
class InstalledHymnals final {
public:
    InstalledHymnals() : _previousUrl(qgetenv("SUPABASE_URL"))
    {
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        reset();
    }
    ~InstalledHymnals()
    {
        reset();
        qputenv("SUPABASE_URL", _previousUrl);
    }
    InstalledHymnals(const InstalledHymnals &) = delete;
    InstalledHymnals &operator=(const InstalledHymnals &) = delete;

    void install(const QString &id, const QString &name, const QByteArray &document)
    {
        const QString path = _folder.filePath(id + QStringLiteral("/index.compact.json"));
        QVERIFY(writeFileBytes(path, document));
        runToEnd(HymnStorageService::instance().install(
            HymnalManifestEntry{.id = id, .name = name, .shortCode = id, .dataPath = path, .installedAt = 1}));
    }

    void installFixture(const QString &id, const QString &name, const QString &fixture)
    {
        install(id, name, readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + "/tests/fixtures/hymns/" + fixture));
    }

private:
    static void reset()
    {
        HymnStorageService::instance().resetForTesting();
        HymnDataService::instance().resetForTesting();
    }

    QByteArray _previousUrl;
    QTemporaryDir _folder;
};

QStringList hymnResultKeys(const QList<HymnLookupResult> &results)
{
    QStringList keys;
    for (const HymnLookupResult &r : results)
        keys.push_back(r.hymn.id + QLatin1Char('@') + (r.hymnal ? r.hymnal->shortCode : QStringLiteral("-")) +
                       QLatin1Char('#') + r.hymnNumber.value_or(QStringLiteral("-")) + QLatin1Char(' ') +
                       r.scriptureRef.id);
    return keys;
}

} // namespace

class BibleStudyStoreHymnsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingBeforeTheLibraryIsLoaded()
    {
        StudyStoreHarness h;
        h.load();
        QVERIFY(!h.store.hymnLibrary());
        QVERIFY(h.store.getHymnsForVerse("psalms", 100, 1).isEmpty());
    }

    void hymnsOfAVerseFromTheInstalledHymnals()
    {
        StudyStoreHarness h;
        InstalledHymnals hymnals;
        hymnals.installFixture("psalter", "Psalms of the Church", "psalter.json");
        hymnals.installFixture("praise", "Hymns of Praise", "hymns_of_praise.json");
        h.load();
        QSignalSpy changed(&h.store, &BibleStudyStore::changed);
        runWithin(h.store.hydrateHymnLibrary(), 10s);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(h.store.hymnLibrary()->hymns.size(), 3);

        // Two references cover Psalm 100:3, each listed once per hymnal.
        const QList<HymnLookupResult> found = h.store.getHymnsForVerse("Psalms", 100, 3);
        QCOMPARE(hymnResultKeys(found), QStringList({"old-hundredth@HOP#1 old-hundredth-0",
                                                     "old-hundredth@PSA#100 old-hundredth-0",
                                                     "old-hundredth@HOP#1 old-hundredth-4",
                                                     "old-hundredth@PSA#100 old-hundredth-4"}));
        QCOMPARE(found.first().hymnal->name, QStringLiteral("Hymns of Praise"));
        QCOMPARE(found.first().tune, (std::optional<Tune>(Tune{"OLD-100", "Old 100th"})));
        QCOMPARE(found.first().externalLinks.size(), 2);
        QCOMPARE(found.first().externalLinks[0].platform, HymnPlatform::youtube);
        QCOMPARE(found.first().externalLinks[1].platform, HymnPlatform::hymnary);

        QVERIFY(h.store.getHymnsForVerse("psalms", 90, 3).isEmpty());
        const QList<HymnLookupResult> allusion = h.store.getHymnsForVerse("PSALMS", 90, 4);
        QCOMPARE(hymnResultKeys(allusion), QStringList({"our-help@PSA#90 our-help-3"}));
        QCOMPARE(allusion.first().audioUrlPiano,
                 std::optional<QString>("https://example.org/psalter/our-help-piano.mp3"));
        QVERIFY(allusion.first().externalLinks.isEmpty());

        // Loaded once.
        runWithin(h.store.hydrateHymnLibrary(), 10s);
        QCOMPARE(changed.count(), 1);
    }

    void installedHymnalChangesReloadTheLibrary()
    {
        StudyStoreHarness h;
        InstalledHymnals hymnals;
        hymnals.installFixture("psalter", "Psalms of the Church", "psalter.json");
        h.load();
        BibleStudyStoreLifecycle::attachHymnStorageListener(h.store);
        runWithin(h.store.hydrateHymnLibrary(), 10s);
        QVERIFY(h.store.getHymnsForVerse("psalms", 150, 6).isEmpty());
        hymnals.installFixture("praise", "Hymns of Praise", "hymns_of_praise.json");
        QTRY_COMPARE(h.store.getHymnsForVerse("psalms", 150, 6).size(), 1);
        runToEnd(HymnStorageService::instance().uninstall("praise"));
        QTRY_VERIFY(h.store.getHymnsForVerse("psalms", 150, 6).isEmpty());
        // The user's data leaves the library alone.
        h.load();
        BibleStudyStoreLifecycle::clear(h.store);
        QCOMPARE(h.store.hymnLibrary()->hymns.size(), 2);
    }

    void failedReloadKeepsTheLibrary()
    {
        StudyStoreHarness h;
        InstalledHymnals hymnals;
        hymnals.installFixture("psalter", "Psalms of the Church", "psalter.json");
        runWithin(h.store.reloadHymnsFromStorage(), 10s);
        hymnals.install("bad", "Bad", "{\"hymns\": [{\"title\": \"no id\"}]}");
        QVERIFY_THROWS_EXCEPTION(JsonError, runWithin(h.store.reloadHymnsFromStorage(), 10s));
        QCOMPARE(h.store.hymnLibrary()->hymns.size(), 2);
    }
};

LECTORIO_TEST(BibleStudyStoreHymnsTest)
#include "bible_study_store_hymns_test.moc"
