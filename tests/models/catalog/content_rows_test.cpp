/*
 * Reads rows for catalogues, cross-references, hymn links and topic scans from JSON, and checks
 * which gaps are filled and which throw JsonError. The readers differ in strictness even between
 * fields of the same row, so a rule seen for one number need not hold for the next. Audio entries
 * are also asked for the addresses they build, and scan results are written back and compared as
 * text. Nearly all input goes through the obj helper, which turns a literal into a JSON object.
 */
#include "features/topics/application/topic_scan_result.h"
#include "models/catalog/bible_audio_catalog_entry.h"
#include "models/catalog/catalog_entry.h"
#include "models/catalog/confession_catalog_entry.h"
#include "models/bible/cross_reference.h"
#include "models/hymns/hymn_external_link.h"
#include "models/catalog/hymnal_catalog_entry.h"
#include "models/catalog/letter_collection_catalog_entry.h"
#include "support/json_object.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

using lectorio::test::obj;

} // namespace

class ContentRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogueDefaults()
    {
        // The row leaves out tradition, hymn count, version and file size, so the checks below
        // show their defaults.
        const auto hymnal = HymnalCatalogEntry::fromJson(
            obj(R"({"id":"h","name":"N","short_code":"TH","data_url":"u","sort_order":3})"));
        QCOMPARE(hymnal.tradition, QString());
        QCOMPARE(hymnal.hymnCount, 0);
        // A version that is not given counts as 1, unlike the counts, which start at 0.
        QCOMPARE(hymnal.version, 1);
        // An unknown size stays unset, which keeps it distinct from a size of 0.
        QVERIFY(!hymnal.fileSizeBytes);

        // A fractional audio size is cut down, 12345.9 to 12345. The file size of the same kind of
        // row is stricter, and a fraction there throws, as the "real file size" row shows.
        const auto letters = LetterCollectionCatalogEntry::fromJson(
            obj(R"({"id":"l","author":"A","data_url":"u","audio_size_bytes":12345.9})"));
        QCOMPARE(letters.audioSizeBytes, std::optional<qint64>(12345));

        // A confession has no required keys: an empty object reads as a row of defaults, whose
        // kind is "confession".
        const auto confession = ConfessionCatalogEntry::fromJson(obj("{}"));
        QVERIFY(confession.id.isEmpty() && confession.title.isEmpty() && confession.abbreviation.isEmpty());
        QVERIFY(confession.dataUrl.isEmpty());
        QCOMPARE(confession.kind, QStringLiteral("confession"));
        QVERIFY(!confession.audioSizeBytes);
        QCOMPARE(confession.sectionCount, 0);
        QCOMPARE(confession.proofTextCount, 0);
        QCOMPARE(confession.version, 1);

        // A null period is the same as none given.
        const auto commentary = CatalogEntry::fromJson(
            obj(R"({"id":"c","author":"A","category":"k","data_url":"u","file_size_bytes":42,"period":null})"));
        QCOMPARE(commentary.fileSizeBytes, std::optional<qint64>(42));
        QVERIFY(!commentary.period);
    }

    void catalogueRowsFail_data()
    {
        // The number selects the row type in the switch of the test slot: 0 hymnal, 1 letter
        // collection, 2 CatalogEntry, 3 confession. A new row needs the number of the reader it is
        // meant for.
        QTest::addColumn<int>("reader");
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("real file size") << 1 << QByteArray(R"({"id":"l","author":"A","data_url":"u","file_size_bytes":12345.9})");
        QTest::newRow("string sort order") << 0 << QByteArray(R"({"id":"h","name":"N","short_code":"TH","data_url":"u","sort_order":"3"})");
        QTest::newRow("missing data url") << 0 << QByteArray(R"({"id":"h","name":"N","short_code":"TH"})");
        QTest::newRow("null author") << 2 << QByteArray(R"({"id":"c","author":null,"category":"k","data_url":"u"})");
        // Having defaults for its keys does not make the confession reader accept anything: a key
        // that is present with the wrong type still throws.
        QTest::newRow("confession wrong type") << 3 << QByteArray(R"({"chapter_count":"2"})");
    }
    void catalogueRowsFail()
    {
        QFETCH(int, reader);
        QFETCH(QByteArray, row);
        const Json j = json::parseObject(row);
        // The reader has to be chosen at run time because a table cell holds a value, not a type.
        switch (reader) {
        case 0: QVERIFY_THROWS_EXCEPTION(JsonError, (void)HymnalCatalogEntry::fromJson(j)); break;
        case 1: QVERIFY_THROWS_EXCEPTION(JsonError, (void)LetterCollectionCatalogEntry::fromJson(j)); break;
        case 2: QVERIFY_THROWS_EXCEPTION(JsonError, (void)CatalogEntry::fromJson(j)); break;
        default: QVERIFY_THROWS_EXCEPTION(JsonError, (void)ConfessionCatalogEntry::fromJson(j)); break;
        }
    }

    void bibleAudioAddresses()
    {
        // There is no translation in the row, so the id takes its place. The base address ends in
        // two slashes, and both must go before the book and chapter are added, or the results
        // would contain an empty path segment.
        const auto entry = BibleAudioCatalogEntry::fromJson(
            obj("{\"id\":\"kjv-a\",\"name\":\"KJV\",\"base_url\":\"https://cdn.example/kjv//\"}"));
        QCOMPARE(entry.translation, QStringLiteral("kjv-a"));
        QCOMPARE(entry.license, QStringLiteral("Public Domain"));
        QCOMPARE(entry.chapterUrl(QStringLiteral("john"), 3), QStringLiteral("https://cdn.example/kjv/john/3.mp3"));
        QCOMPARE(entry.timingUrl(QStringLiteral("john"), 3),
                 QStringLiteral("https://cdn.example/kjv/john/3.timing.json"));
    }

    void crossReferencesTruncateNumbers()
    {
        // Fractions are cut off, not rounded: 5.9 gives verse 5, and 3.0 is accepted as 3. Null
        // votes count as 0.
        const auto r = CrossReference::fromRow(obj(R"({"source_book":"john","source_chapter":3,"source_verse":16,)"
                                                   R"("target_book":"romans","target_chapter":3.0,)"
                                                   R"("target_verse_start":5.9,"target_verse_end":8,"votes":null})"));
        QCOMPARE(r.sourceVerse, 16);
        QCOMPARE(r.targetChapter, 3);
        QCOMPARE(r.targetVerseStart, 5);
        QCOMPARE(r.votes, 0);
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)CrossReference::fromRow(obj(R"({"source_book":"john"})")));
        // 1e300 fits no integer type, and converting such a double to an int is undefined in C++,
        // so the reader must throw before it converts.
        QVERIFY_THROWS_EXCEPTION(JsonError,
                                 (void)CrossReference::fromRow(obj(R"({"source_book":"j","source_chapter":1e300,)"
                                                                   R"("source_verse":1,"target_book":"r",)"
                                                                   R"("target_chapter":1,"target_verse_start":1,)"
                                                                   R"("target_verse_end":1})")));
    }

    void hymnLinkPlatforms()
    {
        // The platform text is pasted into the row as raw JSON, so callers supply their own quotes
        // and can also pass a bare null.
        const auto link = [](const char *platform) {
            return HymnExternalLink::fromJson(obj(
                (std::string("{\"hymn_id\":\"h\",\"url\":\"u\",\"notes\":\"n\",\"platform\":") + platform + "}").c_str()));
        };
        QCOMPARE(link(R"("spotify")").platform, HymnPlatform::spotify);
        // Names match by exact case. One that does not match becomes other and raises no error,
        // and so does null.
        QCOMPARE(link(R"("Spotify")").platform, HymnPlatform::other);
        QCOMPARE(link(R"("apple_music")").platform, HymnPlatform::appleMusic);
        QCOMPARE(link("null").platform, HymnPlatform::other);
        QCOMPARE(link(R"("hymnary")").sortOrder, 0);
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)HymnExternalLink::fromJson(obj(R"({"hymn_id":"h"})")));
    }

    void topicScanResults()
    {
        // Entries that are not objects, the 7 among the verses and the 3 among the letters, are
        // skipped, and a string in place of the hymn list reads as an empty list. The time 12.7 is
        // cut to 12.
        const auto r = TopicScanResult::fromJson(obj(R"({"topicId":"grace","scannedAt":12.7,)"
                                                     R"("verses":[{"bookId":"eph","chapter":2,"verse":8,)"
                                                     R"("attestation":"Word","strength":0.5},7],)"
                                                     R"("letters":[3,{"id":"l1","attestation":"definition"}],)"
                                                     R"("hymns":"none"})"));
        QCOMPARE(r.scannedAt, 12);
        QCOMPARE(r.verses.size(), 1);
        // "Word" is not a recognised attestation, so the field stays unset while the verse itself
        // is kept.
        QVERIFY(!r.verses[0].attestation);
        QCOMPARE(r.letters.size(), 1);
        QCOMPARE(r.letters[0].attestation, std::optional(TopicScanAttestation::definition));
        QVERIFY(r.hymns.isEmpty());
        // The comparison is on text, so it also fixes the order of the keys. Unset optionals are
        // written as null, missing names as empty strings, and empty lists as [].
        QCOMPARE(json::dump(r.toJson()),
                 QStringLiteral(R"({"topicId":"grace","topicName":"","definition":"","scopeLabel":"","scannedAt":12,)"
                                R"("verses":[{"bookId":"eph","chapter":2,"verse":8,"attestation":null,"note":null,)"
                                R"("strength":0.5}],"letters":[{"id":"l1","attestation":"definition","note":null}],)"
                                R"("hymns":[]})"));
        // Written output must survive another read and write unchanged, including the nulls and
        // empty strings that the first input did not have.
        QCOMPARE(json::dump(TopicScanResult::fromJson(r.toJson()).toJson()), json::dump(r.toJson()));
        QVERIFY(TopicScanResult::fromJson(obj(R"({"topicId":"t"})")).verses.isEmpty());
        // topicId is the one key that cannot be left out: alone it is enough, and without it the
        // read throws.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)TopicScanResult::fromJson(obj(R"({"topicName":"t"})")));
    }
};

LECTORIO_TEST(ContentRowsTest)
#include "content_rows_test.moc"
