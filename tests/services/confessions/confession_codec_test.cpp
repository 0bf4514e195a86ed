/*
 * Checks three separate parts of the confession code by calling them directly: decoding bytes or
 * text into a document, laying outer metadata over a file's header, and turning catalogue failures
 * into user wording. Decoding runs as a coroutine that runToEnd drives to its result or its
 * exception, so the tests can compare the text and the failure type alike. The overlay tests start
 * from one header whose descriptive fields begin with "File", so any other wording in a result
 * shows that the outer source won.
 */
#include "services/backend/backend_error.h"
#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_library_meta_overlay.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/gunzip_io.h"
#include "services/library/confession_catalog_service.h"
#include "support/gzip_bytes.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Qt's data tables keep each cell in a QVariant, so the exception column in catalogueErrors_data
// needs this declaration. It has to stay at global scope, ahead of the first use of the type.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// The bytes c3 a9 are one UTF-8 character, so the text also shows whether decoding treats the
// input as UTF-8. Version 4 differs from 1, which an entry has when none is given.
const QByteArray kSmallDocument =
    "{\"meta\": {\"id\": \"doc\", \"title\": \"Doc\", \"kind\": \"creed\", \"tradition\": \"Own\", \"description\": "
    "\"Own words\", \"modernSource\": \"Modern\", \"version\": 4}, \"chapters\": [{\"number\": 1, \"sections\": "
    "[{\"id\": \"s1\", \"text\": \"caf\xc3\xa9\"}]}]}";

// Taking the error by value keeps its concrete type in the pointer, so code that rethrows it can
// still catch a BackendError or a NetworkFailure as such.
template <typename Error> std::exception_ptr thrownError(Error error) { return std::make_exception_ptr(error); }

// True only if the decode throws Error or a type derived from it. Finishing normally and throwing
// something else both give false, so a failed check does not tell the two apart.
template <typename Error> bool decodeFailsWith(QCoro::Task<ConfessionDocument> decode)
{
    try {
        runToEnd(std::move(decode));
    } catch (const Error &) {
        return true;
    } catch (...) {
    }
    return false;
}

// Gives every overlay the same full header, so a field that is wrongly cleared shows up just as
// one that is wrongly replaced.
ConfessionMeta fileMeta()
{
    return ConfessionMeta{.id = "doc",
                          .title = "File title",
                          .abbreviation = "FT",
                          .kind = "creed",
                          .tradition = "File tradition",
                          .period = "File period",
                          .description = "File description",
                          .source = "File source",
                          .modernSource = "File modern",
                          .version = 4};
}

} // namespace

class ConfessionCodecTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesOnAWorker_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("gzipped");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << kSmallDocument << false << QStringLiteral("caf\u00e9");
        QTest::newRow("gzip") << gzipped(kSmallDocument) << true << QStringLiteral("caf\u00e9");
        QByteArray broken = kSmallDocument;
        // Removes the second byte of the two-byte character. The lone lead byte is then followed
        // by the closing quote, which must survive: the decoder should yield one U+FFFD and still
        // find well-formed JSON.
        broken.replace("caf\xc3\xa9", "caf\xc3");
        QTest::newRow("malformed UTF-8 replaced") << gzipped(broken) << true << QStringLiteral("caf\uFFFD");
    }
    void decodesOnAWorker()
    {
        QFETCH(QByteArray, bytes);
        // This local hides the gzipped() helper for the rest of the function, which is why the
        // rows arrive already compressed.
        QFETCH(bool, gzipped);
        QFETCH(QString, text);
        const ConfessionDocument document = runToEnd(decodeConfessionDocumentBytes(bytes, gzipped));
        QCOMPARE(document.meta.version, 4);
        QCOMPARE(document.sections().at(0).text, text);
        // The overload for text that is already a QString takes no compression flag and must give
        // the same section text.
        QCOMPARE(runToEnd(decodeConfessionDocument(QString::fromUtf8(kSmallDocument))).sections().at(0).text,
                 QStringLiteral("caf\u00e9"));
    }

    void failuresKeepTheirKind()
    {
        // The flag decides and the bytes are not sniffed: compressed input marked as plain reaches
        // the JSON parser, while plain input marked as compressed fails in the gunzip step.
        QVERIFY(decodeFailsWith<JsonError>(decodeConfessionDocumentBytes(gzipped(kSmallDocument), false)));
        QVERIFY(decodeFailsWith<GzipFormatError>(decodeConfessionDocumentBytes(kSmallDocument, true)));
        // The remaining inputs are valid JSON of the wrong shape: a root that is no object,
        // chapters that are no array, and a version given as a string, which is not converted to
        // 2.
        QVERIFY(decodeFailsWith<JsonError>(decodeConfessionDocument(QStringLiteral("[1, 2]"))));
        QVERIFY(decodeFailsWith<JsonError>(decodeConfessionDocument(QStringLiteral("{\"chapters\": {}}"))));
        QVERIFY(decodeFailsWith<JsonError>(decodeConfessionDocument(QStringLiteral("{\"meta\": {\"version\": \"2\"}}"))));
    }

    void catalogueRowOverlay()
    {
        const ConfessionMeta bare = catalogEntryMeta(ConfessionCatalogEntry{.id = "row-only", .title = "Row"});
        QCOMPARE(bare.kind, QStringLiteral("confession"));
        QCOMPARE(bare.version, 1);
        QCOMPARE(bare.tradition, std::nullopt);
        QCOMPARE(catalogEntryMeta(ConfessionCatalogEntry{.id = "v", .version = 3}).version, 3);

        // Only what the row has replaces the file's header; the version always does.
        const ConfessionMeta sparse = applyCatalogMeta(fileMeta(), ConfessionCatalogEntry{.version = 2});
        QCOMPARE(sparse.title, QStringLiteral("File title"));
        QCOMPARE(sparse.tradition, std::optional<QString>("File tradition"));
        QCOMPARE(sparse.description, QStringLiteral("File description"));
        QCOMPARE(sparse.version, 2);
        const ConfessionMeta full = applyCatalogMeta(
            fileMeta(), ConfessionCatalogEntry{.id = "row", .title = "Row title", .kind = "catechism",
                                               .tradition = "Row tradition", .description = "Row description"});
        QCOMPARE(full.id, QStringLiteral("row"));
        QCOMPARE(full.title, QStringLiteral("Row title"));
        QCOMPARE(full.kind, QStringLiteral("catechism"));
        QCOMPARE(full.tradition, std::optional<QString>("Row tradition"));
        QCOMPARE(full.period, std::optional<QString>("File period"));
        QCOMPARE(full.description, QStringLiteral("Row description"));
        QCOMPARE(full.modernSource, QStringLiteral("File modern"));
        // The entry names no version, so it counts as 1 and still replaces the file's 4, even
        // though that lowers the number.
        QCOMPARE(full.version, 1);
    }

    void manifestAndBuiltInOverlays()
    {
        // The entry leaves abbreviation and description unset, so both come from the file, while
        // its version 1 replaces the file's 4.
        const ConfessionMeta installed =
            applyManifestMeta(fileMeta(), ConfessionManifestEntry{.id = "doc", .title = "Installed", .kind = "creed",
                                                                  .source = "Manifest source", .version = 1});
        QCOMPARE(installed.title, QStringLiteral("Installed"));
        QCOMPARE(installed.abbreviation, QStringLiteral("FT"));
        QCOMPARE(installed.description, QStringLiteral("File description"));
        QCOMPARE(installed.source, QStringLiteral("Manifest source"));
        QCOMPARE(installed.version, 1);

        // The id argument selects the overlay, not the header's own id, which is "doc" throughout.
        // Only tradition and period change; the title stays the file's.
        for (const char *id : {"westminster-confession", "westminster-larger-catechism", "westminster-shorter-catechism"}) {
            const ConfessionMeta westminster = applyBundledMeta(QString::fromLatin1(id), fileMeta());
            QCOMPARE(westminster.period, std::optional<QString>("17th century"));
            QCOMPARE(westminster.tradition, std::optional<QString>("Reformed"));
            QCOMPARE(westminster.title, QStringLiteral("File title"));
        }
        const ConfessionMeta other = applyBundledMeta(QStringLiteral("heidelberg-catechism"), fileMeta());
        QCOMPARE(other.tradition, std::optional<QString>("File tradition"));
        QCOMPARE(other.period, std::optional<QString>("File period"));
    }

    void catalogueErrors_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<bool>("schemaMissing");
        QTest::addColumn<QString>("words");
        // The words a user reads: never the hosting service's own terms.
        const QString lacks = QStringLiteral("The account server doesn't offer the creed catalogue.");
        QTest::newRow("PGRST205 about any table")
            << thrownError(BackendError(404, "Could not find the table 'public.other' in the schema cache", "PGRST205"))
            << true << lacks;
        // The code is compared without regard to case, and the message here names no table, so the
        // code alone has to be enough.
        QTest::newRow("code in lower case") << thrownError(BackendError(404, "missing", "pgrst205")) << true << lacks;
        // With no code given, the table name in the message has to identify the missing schema.
        QTest::newRow("message naming the catalogue")
            << thrownError(
                   BackendError(404, "Could not find the table 'public.confession_catalog' in the schema cache"))
            << true << lacks;
        QTest::newRow("message naming the proof index")
            << thrownError(BackendError(404, "could not find the table 'public.confession_proof_index'")) << true
            << lacks;
        QTest::newRow("another REST failure") << thrownError(BackendError(500, "boom", "XX000")) << false
                                              << QStringLiteral("Couldn't get the creed catalogue: boom");
        QTest::newRow("time-out") << thrownError(NetworkFailure("timed out")) << false
                                  << QStringLiteral("Couldn't reach the account server for the creed catalogue. Check "
                                                    "your connection and try again.");
        // An empty pointer must be caught before any rethrow, since std::rethrow_exception has
        // undefined behaviour on null. It counts as an ordinary failure, not as a missing schema.
        QTest::newRow("no failure") << std::exception_ptr() << false
                                    << QStringLiteral("Couldn't get the creed catalogue: unknown error");
    }
    void catalogueErrors()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(bool, schemaMissing);
        const ScopedEnv server("SUPABASE_URL", "http://127.0.0.1:9");
        QCOMPARE(ConfessionCatalogService::isCatalogSchemaUnavailable(error), schemaMissing);
        // QTEST compares with the "words" column of the current row directly, so that column needs
        // no QFETCH.
        QTEST(ConfessionCatalogService::describeCatalogError(error), "words");
    }
};

// The .moc include that follows is needed because a Q_OBJECT class declared in a .cpp file must
// have its generated code compiled in the same unit.
LECTORIO_TEST(ConfessionCodecTest)
#include "confession_codec_test.moc"
