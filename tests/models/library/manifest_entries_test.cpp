/*
 * Checks the JSON contract of the library manifest entries: which keys the writers emit and in
 * what order, which keys a reader can do without, and which key a failed read names. One helper
 * turns a written object into a list of keys that can be compared, another turns a thrown
 * JsonError into its message. Each test builds its own entries, so the tests share no state and do
 * not depend on their order.
 */
#include "models/library/bible_audio_manifest_entry.h"
#include "models/library/commentary_manifest_entry.h"
#include "models/library/confession_manifest_entry.h"
#include "models/library/hymnal_manifest_entry.h"
#include "models/library/letter_collection_manifest_entry.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Every key of the written object, in order.
QStringList manifestKeysOf(const Json &object)
{
    QStringList keys;
    // The loop uses iterators because a range-for over a Json object yields values only, and the
    // key is needed here.
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(QString::fromStdString(it.key()));
    return keys;
}

// Returns the message of the JsonError, or an empty string when the read succeeds. An empty string
// contains no key name, so a read that wrongly succeeds still fails the contains() check of the
// caller.
template <typename Entry> QString readFailure(const char *text)
{
    try {
        (void)Entry::fromJson(json::parse(QByteArray(text)));
    } catch (const JsonError &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

// Each private slot is run by QTest as one test. The class has Q_OBJECT in a .cpp, which is why
// the .moc file is included at the end.
class ManifestEntriesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writersEmitEveryKeyInOrderNullsIncluded()
    {
        // The lists are compared with their order, so adding, renaming or moving a key in a writer
        // needs the same change here.
        QCOMPARE(manifestKeysOf(BibleAudioManifestEntry{}.toJson()),
                 QStringList({"id", "translation", "bookId", "bookName", "chapterCount", "dataDir", "installedAt",
                              "version", "fileSizeBytes"}));
        QCOMPARE(manifestKeysOf(HymnalManifestEntry{}.toJson()),
                 QStringList({"id", "name", "shortCode", "tradition", "yearPublished", "description", "coverPath",
                              "dataPath", "hymnCount", "installedAt", "version", "fileSizeBytes"}));
        QCOMPARE(manifestKeysOf(LetterCollectionManifestEntry{}.toJson()),
                 QStringList({"id", "author", "tradition", "period", "description", "source", "sourceUrl",
                              "portraitPath", "dataPath", "letterCount", "installedAt", "version", "fileSizeBytes"}));
        QCOMPARE(manifestKeysOf(ConfessionManifestEntry{}.toJson()),
                 QStringList({"id", "title", "abbreviation", "kind", "tradition", "period", "source", "sourceUrl",
                              "description", "dataPath", "installedAt", "version", "fileSizeBytes"}));
        const Json commentary = CommentaryManifestEntry{}.toJson();
        QCOMPARE(manifestKeysOf(commentary),
                 QStringList({"id", "author", "category", "source", "sourceUrl", "portraitPath", "period", "dataPath",
                              "isBundled", "installedAt", "fileSizeBytes", "version", "patchedAt",
                              "patchedParagraphs"}));
        // The key list says nothing about values, so this pins the unset time to null.
        QVERIFY(commentary["patchedAt"].is_null());
    }

    void missingOptionalKeysTakeTheirDefaults()
    {
        const auto audio = BibleAudioManifestEntry::fromJson(json::parse(QByteArray(
            R"({"id": "kjv:genesis", "translation": "kjv", "bookId": "genesis", "dataDir": "/d", "installedAt": 5})")));
        QCOMPARE(audio.bookName, QString());
        QCOMPARE(audio.chapterCount, 0);
        QCOMPARE(audio.version, 1);
        // An unknown size stays an empty optional and does not become 0, unlike chapterCount.
        QCOMPARE(audio.fileSizeBytes, std::nullopt);
        const auto hymnal = HymnalManifestEntry::fromJson(json::parse(QByteArray(
            R"({"id": "h", "name": "H", "shortCode": "HH", "dataPath": "/h", "installedAt": 5})")));
        QCOMPARE(hymnal.tradition, QString());
        QCOMPARE(hymnal.version, 1);
        QCOMPARE(HymnalManifestEntry::fromJson(hymnal.toJson()), hymnal);
    }

    void requiredKeysMustBeThereWithTheirType()
    {
        // Each text in this test has a single fault, a missing or mistyped key, so the message
        // must name that key.
        QVERIFY(readFailure<HymnalManifestEntry>(R"({"id": "h", "name": "H", "shortCode": "HH", "installedAt": 5})")
                    .contains("dataPath"));
        QVERIFY(readFailure<CommentaryManifestEntry>(
                    R"({"id": "c", "author": "A", "category": "x", "dataPath": "/c", "isBundled": "no", "installedAt": 1})")
                    .contains("isBundled"));
        QVERIFY(readFailure<ConfessionManifestEntry>(
                    R"({"id": "c", "title": "T", "abbreviation": "A", "dataPath": "/c", "installedAt": 1})")
                    .contains("kind"));
        QVERIFY(readFailure<LetterCollectionManifestEntry>(
                    R"({"id": "l", "author": "A", "dataPath": "/l", "installedAt": "yesterday"})")
                    .contains("installedAt"));
    }
};

LECTORIO_TEST(ManifestEntriesTest)
#include "manifest_entries_test.moc"
