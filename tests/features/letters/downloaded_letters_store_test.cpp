/*
 * Checks the stores of downloaded letters and their audio records, from the JSON of a single
 * record up to the letter library that lists and reads a saved letter. The cases run the stores'
 * coroutines to their end with runToEnd, then compare what a store holds in memory with the text
 * under its key in the preferences. The stores are reached through instance(), so a case builds
 * its LettersEnv before touching one and works on that environment's preferences. Stored text that
 * a case seeds has to be written before the call that loads it.
 */
#include "bootstrap/letter_download_hooks.h"
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/library/stored_record_list.h"
#include "letters_env.h"
#include "services/letters/letter_data_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/local_library_wiper.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The default of 100 bytes counts in the size totals: one letter saved with 500 and one with the
// default make 600.
DownloadedLetter savedLetter(const Json &raw, qint64 downloadedAtMs, qint64 sizeBytes = 100)
{
    return DownloadedLetter{.raw = raw, .portraitUrl = std::nullopt, .sizeBytes = sizeBytes, .downloadedAtMs = downloadedAtMs};
}

Json rawLetter(const QString &id)
{
    Json raw = Json::object();
    raw["id"] = id;
    raw["title"] = (QStringLiteral("Letter ") + id).toStdString();
    raw["author"] = "Test Author";
    raw["tradition"] = "Apostolic";
    return raw;
}

// Keeps the order it is given, so a comparison with its result also checks how the store sorts its
// list.
QStringList savedIds(const QList<DownloadedLetter> &letters)
{
    QStringList ids;
    for (const DownloadedLetter &letter : letters)
        ids.push_back(letter.id());
    return ids;
}

// Reads the ids in stored order, which differs from the order all() gives. The key must be
// present, as the string is dereferenced unchecked.
QStringList storedIds(PreferenceStore &prefs)
{
    QStringList ids;
    for (const Json &element : json::parse(*prefs.getString(DownloadedLettersStore::kKey)))
        ids.push_back(json::toQString(element.at("raw").at("id")));
    return ids;
}

} // namespace

class DownloadedLettersStoreTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedFormKeepsItsKeyOrderAndReadsMissingNumbersAsZero()
    {
        const DownloadedLetter letter{.raw = rawLetter("a"), .portraitUrl = QStringLiteral("https://example.org/a.png"),
                                      .sizeBytes = 12, .downloadedAtMs = 34};
        // The dump is compared as text, so a change in the order of the keys fails here even when
        // the values are equal.
        QCOMPARE(json::dump(letter.toJson()),
                 QStringLiteral("{\"raw\":{\"id\":\"a\",\"title\":\"Letter a\",\"author\":\"Test Author\","
                                "\"tradition\":\"Apostolic\"},\"portrait_url\":\"https://example.org/a.png\","
                                "\"size_bytes\":12,\"downloaded_at_ms\":34}"));
        QCOMPARE(DownloadedLetter::fromJson(letter.toJson()), letter);

        const DownloadedLetter bare = DownloadedLetter::fromJson(json::parse(QStringLiteral("{\"raw\":{\"id\":\"b\"}}")));
        QCOMPARE(bare.sizeBytes, 0);
        QCOMPARE(bare.downloadedAtMs, 0);
        QCOMPARE(bare.portraitUrl, std::nullopt);
        // A null raw reads as an empty object, while a value of the wrong kind in the two lines
        // below throws instead of falling back to a default.
        QVERIFY(DownloadedLetter::fromJson(json::parse(QStringLiteral("{\"raw\":null}"))).raw == Json::object());
        QVERIFY_THROWS_EXCEPTION(JsonError, DownloadedLetter::fromJson(json::parse(QStringLiteral("{\"size_bytes\":\"9\"}"))));
        QVERIFY_THROWS_EXCEPTION(JsonError, DownloadedLetter::fromJson(json::parse(QStringLiteral("{\"portrait_url\":3}"))));
    }

    void anUnreadableElementIsSkippedAndKeptThroughLaterWrites()
    {
        LettersEnv env;
        // Only size_bytes is of the wrong kind; the id is readable, yet the element as a whole is
        // set aside.
        const QString wrongKind = QStringLiteral("{\"raw\":{\"id\":\"bad\"},\"size_bytes\":\"large\"}");
        env.preferences().setString(DownloadedLettersStore::kKey,
                                    QStringLiteral("[%1,%2,\"text\",%3]")
                                        .arg(json::dump(savedLetter(rawLetter("a"), 1).toJson()), wrongKind,
                                             json::dump(savedLetter(rawLetter("c"), 2).toJson())));
        DownloadedLettersStore &store = DownloadedLettersStore::instance();
        runToEnd(store.initialize());
        // Newest first: c was downloaded at 2 and a at 1, the reverse of their stored order.
        QCOMPARE(savedIds(store.all()), QStringList({"c", "a"}));

        runToEnd(store.put(savedLetter(rawLetter("d"), 3)));
        // The save rewrites the key with the readable letters and d at the end. The two unreadable
        // elements move to a key of their own, in the order they had.
        QCOMPARE(storedIds(env.preferences()), QStringList({"a", "c", "d"}));
        const Json kept = json::parse(*env.preferences().getString(unreadableKeyOf(DownloadedLettersStore::kKey)));
        QVERIFY(kept == Json::array({json::parse(wrongKind), "text"}));
    }

    void savingAgainKeepsTheStoredPlaceAndTopsTheList()
    {
        LettersEnv env;
        DownloadedLettersStore &store = DownloadedLettersStore::instance();
        runToEnd(store.put(savedLetter(rawLetter("a"), 10)));
        runToEnd(store.put(savedLetter(rawLetter("b"), 20)));
        QSignalSpy changed(&store, &DownloadedLetterSource::changed);
        // The same id replaces the earlier record: its time of 30 beats b's 20 and lifts it to the
        // top of the list, while its stored place stays first. The total becomes 500 + 100.
        runToEnd(store.put(savedLetter(rawLetter("a"), 30, 500)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(savedIds(store.all()), QStringList({"a", "b"}));
        QCOMPARE(storedIds(env.preferences()), QStringList({"a", "b"}));
        QCOMPARE(store.totalSizeBytes(), 600);
        QCOMPARE(store.count(), 2);

        // A letter without an id is not saved and an unknown id removes nothing; neither signals,
        // so the count of changed stays at 1.
        runToEnd(store.put(savedLetter(Json::object(), 40)));
        runToEnd(store.remove(QStringLiteral("missing")));
        QCOMPARE(changed.count(), 1);
    }

    void clearRemovesTheKey()
    {
        LettersEnv env;
        DownloadedLettersStore &store = DownloadedLettersStore::instance();
        runToEnd(store.put(savedLetter(rawLetter("a"), 10)));
        QVERIFY(env.preferences().contains(DownloadedLettersStore::kKey));
        runToEnd(store.clear());
        QVERIFY(!env.preferences().contains(DownloadedLettersStore::kKey));
        QCOMPARE(store.count(), 0);
        // An emptied store still counts as loaded, which differs from one that has not read its
        // key yet.
        QVERIFY(store.isLoaded());
    }

    // A save that comes before the load never writes the saved list over.
    void aSaveBeforeTheLoadKeepsTheSavedLetters()
    {
        LettersEnv env;
        env.preferences().setString(DownloadedLettersStore::kKey,
                                    QStringLiteral("[%1]").arg(json::dump(savedLetter(rawLetter("old"), 1).toJson())));
        DownloadedLettersStore &store = DownloadedLettersStore::instance();
        QVERIFY(!store.isLoaded());
        // No initialize() comes first, so put has to bring in the stored letters before it writes,
        // or "old" would be lost.
        runToEnd(store.put(savedLetter(rawLetter("new"), 2)));
        QCOMPARE(storedIds(env.preferences()), QStringList({"old", "new"}));

        DownloadedLetterAudioStore &audio = DownloadedLetterAudioStore::instance();
        env.preferences().setString(DownloadedLetterAudioStore::kKey,
                                    QStringLiteral("[{\"id\":\"x\",\"clipCount\":2,\"sizeBytes\":9,\"downloadedAtMs\":0},"
                                                   "{\"id\":\"y\",\"clipCount\":\"two\"}]"));
        // The stored x is read, y has a clipCount of the wrong kind and is set aside, and z is
        // added, which gives two records.
        runToEnd(audio.put(DownloadedLetterAudio{.id = QStringLiteral("z"), .clipCount = 1, .sizeBytes = 4}));
        QCOMPARE(audio.count(), 2);
        QVERIFY(audio.isDownloaded(QStringLiteral("x")));
        QVERIFY(json::parse(*env.preferences().getString(unreadableKeyOf(DownloadedLetterAudioStore::kKey)))
                == Json::array({json::parse(QStringLiteral("{\"id\":\"y\",\"clipCount\":\"two\"}"))}));
    }

    // The saved letter is read with no installed collection and no connection.
    void theLetterLibraryListsAndReadsSavedLetters()
    {
        LettersEnv env;
        attachLetterDownloadHooks();
        const Json jude = LettersEnv::apostolicLetter(QStringLiteral("kjv-jude"));
        runToEnd(DownloadedLettersStore::instance().put(savedLetter(jude, 5)));
        LetterDataService &data = LetterDataService::instance();
        const LetterLibrary library = runToEnd(data.loadCatalog());
        QCOMPARE(library.letters.size(), 1);
        QCOMPARE(library.letters.front().title, QStringLiteral("The General Epistle of Jude"));
        QCOMPARE(library.topics.value(QStringLiteral("kjv-jude")), QStringList({"faith"}));
        const auto body = runToEnd(data.loadBody(library.letters.front()));
        QVERIFY(body);
        QCOMPARE(body->id, QStringLiteral("jude-body"));
        QCOMPARE(body->sections.front().paragraphs.size(), 25);
        QVERIFY(body->sections.front().paragraphs.front().startsWith(QStringLiteral("Jude, the servant of Jesus Christ")));
    }

    void theLocalWipeClearsBothStores()
    {
        LettersEnv env;
        attachLetterDownloadHooks();
        runToEnd(DownloadedLettersStore::instance().put(savedLetter(rawLetter("a"), 1)));
        runToEnd(DownloadedLetterAudioStore::instance().put(DownloadedLetterAudio{.id = QStringLiteral("a"), .clipCount = 1}));
        runToEnd(LocalLibraryWiper::wipeAll());
        // The keys are polled, so their removal may land a little after the wipe's task has ended;
        // the counts are read only once both keys are gone.
        QTRY_VERIFY(!env.preferences().contains(DownloadedLettersStore::kKey));
        QTRY_VERIFY(!env.preferences().contains(DownloadedLetterAudioStore::kKey));
        QCOMPARE(DownloadedLettersStore::instance().count(), 0);
        QCOMPARE(DownloadedLetterAudioStore::instance().count(), 0);
    }
};

LECTORIO_TEST(DownloadedLettersStoreTest)
#include "downloaded_letters_store_test.moc"
