/*
 * Checks the desktop update manifest from its JSON text to the decision whether to offer a build.
 * Parsing separates three outcomes: a missing or unusable build or url gives no manifest, an
 * unusable size, hash or signature is only left out, and a value of the wrong JSON type throws.
 * The service fetches the manifest from a local server, which DesktopUpdateEnv has to set up
 * first, and answers with a newer build, with success and no build, or with failure. The
 * installer's address and the signature over build and hash are checked on their own.
 */
#include "services/desktop_update/desktop_update_manifest.h"
#include "services/desktop_update/desktop_update_service.h"
#include "services/desktop_update/desktop_update_trust.h"
#include "support/desktop_update_env.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

// QTest::addColumn takes only types known to Qt's meta-type system, and readsTheSignature_data()
// needs this one. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// 64 lower-case hex digits, the form in which the manifest keeps a hash. The rows below cut, alter
// or upper-case it.
const QString kDigest = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

} // namespace

class DesktopUpdateManifestTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsManifest_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<qint64>("build");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("version");
        QTest::addColumn<std::optional<qint64>>("size");
        QTest::addColumn<std::optional<QString>>("sha256");

        const std::optional<qint64> noSize;
        const std::optional<QString> noHash;
        QTest::newRow("trimmed url, nothing else") << QByteArray("{\"build\":103,\"url\":\"  u  \"}") << true << qint64(103)
                                                   << "u" << "" << noSize << noHash;
        QTest::newRow("every key") << ("{\"build\":104,\"url\":\"https://x/y.exe\",\"version\":\" 1.2 \",\"size_bytes\":2048,"
                                       "\"sha256\":\"" + kDigest.toUtf8() + "\",\"extra\":[1]}")
                                   << true << qint64(104) << "https://x/y.exe" << "1.2" << std::optional<qint64>(2048)
                                   << std::optional<QString>(kDigest);
        // Blanks are trimmed and the digits lowered, so this row expects the same text as kDigest.
        QTest::newRow("upper-case hash") << ("{\"build\":103,\"url\":\"u\",\"sha256\":\"  " + kDigest.toUpper().toUtf8() + "\"}")
                                         << true << qint64(103) << "u" << "" << noSize << std::optional<QString>(kDigest);
        QTest::newRow("63 digits") << ("{\"build\":103,\"url\":\"u\",\"sha256\":\"" + kDigest.left(63).toUtf8() + "\"}")
                                   << true << qint64(103) << "u" << "" << noSize << noHash;
        QTest::newRow("non-hex digit") << ("{\"build\":103,\"url\":\"u\",\"sha256\":\"" + kDigest.left(63).toUtf8() + "g\"}")
                                       << true << qint64(103) << "u" << "" << noSize << noHash;
        QTest::newRow("size 0") << QByteArray("{\"build\":103,\"url\":\"u\",\"size_bytes\":0}") << true << qint64(103) << "u"
                                << "" << noSize << noHash;
        QTest::newRow("negative size") << QByteArray("{\"build\":103,\"url\":\"u\",\"size_bytes\":-5}") << true << qint64(103)
                                       << "u" << "" << noSize << noHash;
        // Numbers are cut, not rounded: 103.9 becomes 103 and 10.7 bytes become 10.
        QTest::newRow("fractions truncated") << QByteArray("{\"build\":103.9,\"url\":\"u\",\"size_bytes\":10.7}") << true
                                             << qint64(103) << "u" << "" << std::optional<qint64>(10) << noHash;
        // From here on there is no manifest; the remaining columns are fillers that
        // readsManifest() never reads, as it returns before them.
        QTest::newRow("no build") << QByteArray("{\"url\":\"u\"}") << false << qint64(0) << "" << "" << noSize << noHash;
        QTest::newRow("build 0") << QByteArray("{\"build\":0,\"url\":\"u\"}") << false << qint64(0) << "" << "" << noSize
                                 << noHash;
        QTest::newRow("blank url") << QByteArray("{\"build\":103,\"url\":\"   \"}") << false << qint64(0) << "" << ""
                                   << noSize << noHash;
        // Valid JSON of another kind is answered with no manifest, whereas a wrong type inside the
        // object throws.
        QTest::newRow("not an object") << QByteArray("[103]") << false << qint64(0) << "" << "" << noSize << noHash;
    }

    void readsManifest()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, exists);
        const std::optional<DesktopUpdateManifest> manifest = DesktopUpdateManifest::fromJson(json::parse(json));
        QCOMPARE(manifest.has_value(), exists);
        if (!exists)
            return;
        QTEST(manifest->build, "build");
        QTEST(manifest->url, "url");
        QTEST(manifest->version, "version");
        QTEST(manifest->sizeBytes, "size");
        QTEST(manifest->sha256, "sha256");
    }

    void wrongTypesThrow_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("build as text") << QByteArray("{\"build\":\"103\",\"url\":\"u\"}");
        QTest::newRow("url as number") << QByteArray("{\"build\":103,\"url\":5}");
        QTest::newRow("hash as number") << QByteArray("{\"build\":103,\"url\":\"u\",\"sha256\":12}");
        QTest::newRow("size as text") << QByteArray("{\"build\":103,\"url\":\"u\",\"size_bytes\":\"12\"}");
    }

    void wrongTypesThrow()
    {
        QFETCH(QByteArray, json);
        // The rows are all well-formed JSON, so the JsonError comes from reading the fields and
        // not from parse().
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)DesktopUpdateManifest::fromJson(json::parse(json)));
    }

    // The rows of checkAnswersOnlyNewerBuilds_data() are chosen around 102: 90 and 102 are not
    // offered, 103 is. A new build number means moving them too.
    void runningBuildIs102() { QCOMPARE(runningDesktopBuild(), qint64(102)); }

    void checkAnswersOnlyNewerBuilds_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<qint64>("build");
        // A build of 0 in the last column stands for no manifest in the answer. The succeeded
        // column tells a check with nothing to offer from one whose file could not be read.
        QTest::newRow("the running build") << QByteArray("{\"build\":102,\"url\":\"u\"}") << true << qint64(0);
        QTest::newRow("an older build") << QByteArray("{\"build\":90,\"url\":\"u\"}") << true << qint64(0);
        QTest::newRow("a newer build") << QByteArray("{\"build\":103,\"url\":\"u\"}") << true << qint64(103);
        QTest::newRow("no url") << QByteArray("{\"build\":103}") << true << qint64(0);
        QTest::newRow("build as text") << QByteArray("{\"build\":\"103\",\"url\":\"u\"}") << false << qint64(0);
        QTest::newRow("not JSON") << QByteArray("{\"build\":") << false << qint64(0);
        // The byte 0xff can't occur in UTF-8, so the text is refused although the JSON around it
        // is complete.
        QTest::newRow("not UTF-8") << QByteArray("{\"build\":103,\"url\":\"\xff\"}") << false << qint64(0);
    }

    void checkAnswersOnlyNewerBuilds()
    {
        QFETCH(QByteArray, json);
        DesktopUpdateEnv env;
        env.publishManifest(json);
        const DesktopUpdateCheck check = runWithin(DesktopUpdateService::instance().checkForUpdate(), 20s);
        QTEST(check.succeeded, "succeeded");
        QFETCH(qint64, build);
        QCOMPARE(check.manifest.has_value(), build > 0);
        if (check.manifest)
            QCOMPARE(check.manifest->build, build);
        // Exactly one file is read, the one for Linux, whatever its content; no second request
        // follows an unreadable answer.
        QCOMPARE(env.server().takePublicReads(), QStringList{"desktop-builds/desktop-latest-linux.json"});
    }

    void readsTheSignature_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<std::optional<QByteArray>>("signature");
        const QByteArray bytes(64, '\x5a');
        QTest::newRow("64 bytes") << "\"" + bytes.toBase64() + "\"" << std::optional<QByteArray>(bytes);
        QTest::newRow("surrounded by blanks") << "\" " + bytes.toBase64() + " \"" << std::optional<QByteArray>(bytes);
        // 63 bytes encode to 84 base64 characters without padding: the text decodes, but the
        // length is wrong and the signature is dropped.
        QTest::newRow("63 bytes") << "\"" + bytes.left(63).toBase64() + "\"" << std::optional<QByteArray>();
        QTest::newRow("not base64") << QByteArray("\"not*base64\"") << std::optional<QByteArray>();
        QTest::newRow("absent") << QByteArray() << std::optional<QByteArray>();
    }

    void readsTheSignature()
    {
        QFETCH(QByteArray, value);
        // The value is pasted in as raw JSON, so the rows bring their own quotes; an empty value
        // leaves the whole key out.
        const QByteArray json = "{\"build\":103,\"url\":\"u\"" + (value.isEmpty() ? QByteArray() : ",\"signature\":" + value) + "}";
        // value() throws when there is no manifest, so this also shows that an unusable signature
        // doesn't cost the manifest itself.
        QTEST(DesktopUpdateManifest::fromJson(json::parse(json)).value().signature, "signature");
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)DesktopUpdateManifest::fromJson(json::parse(QByteArray("{\"build\":103,\"url\":\"u\",\"signature\":5}"))));
    }

    void installersComeOnlyOverHttpsFromTheUpdateHost_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("https on the host") << "https://127.0.0.1:4443/desktop-builds/l.exe" << true;
        // The port may differ or be absent; the host name is what has to match.
        QTest::newRow("https, default port") << "https://127.0.0.1/l.exe" << true;
        QTest::newRow("plain http") << "http://127.0.0.1/l.exe" << false;
        QTest::newRow("another host") << "https://downloads.example.org/l.exe" << false;
        // A comparison by prefix would accept this address; the host has to be equal as a whole.
        QTest::newRow("the host as a subdomain") << "https://127.0.0.1.example.org/l.exe" << false;
        QTest::newRow("a user name") << "https://someone@127.0.0.1/l.exe" << false;
        QTest::newRow("another scheme") << "ftp://127.0.0.1/l.exe" << false;
        QTest::newRow("no address") << "" << false;
    }

    void installersComeOnlyOverHttpsFromTheUpdateHost()
    {
        QFETCH(QString, address);
        DesktopUpdateEnv env;
        QCOMPARE(desktopUpdateHost(), QStringLiteral("127.0.0.1"));
        QTEST(isTrustedInstallerAddress(QUrl(address)), "trusted");
    }

    void signaturesHoldOnlyForTheirBuildAndHash()
    {
        DesktopUpdateEnv env;
        DesktopUpdateManifest manifest;
        manifest.build = 103;
        manifest.url = QStringLiteral("https://127.0.0.1/l.exe");
        manifest.sha256 = kDigest;
        // The signature covers the build number and the hash, so two of the cases below change one
        // of them at a time and keep the signature.
        manifest.signature = env.sign(103, kDigest);
        const QByteArray key = env.server().desktopBuildPublicKey();
        QCOMPARE(key.size(), 32);
        QVERIFY(desktopUpdateSignatureHolds(manifest, key));
        QVERIFY(!desktopUpdateSignatureHolds(manifest, QByteArray(32, '\x01')));
        QVERIFY(!desktopUpdateSignatureHolds(manifest, QByteArray()));
        DesktopUpdateManifest later = manifest;
        later.build = 104;
        QVERIFY(!desktopUpdateSignatureHolds(later, key));
        DesktopUpdateManifest otherHash = manifest;
        // The first digit 0 becomes f, which still makes a well-formed hash, so only the signature
        // can give the change away.
        otherHash.sha256 = QString(kDigest).replace(0, 1, QLatin1Char('f'));
        QVERIFY(!desktopUpdateSignatureHolds(otherHash, key));
        // Each case works on a copy; flipping the lowest bit of byte 10 leaves the original
        // signature as it was.
        DesktopUpdateManifest flipped = manifest;
        (*flipped.signature)[10] = char((*flipped.signature)[10] ^ 1);
        QVERIFY(!desktopUpdateSignatureHolds(flipped, key));
    }

    void missingManifestFailsTheCheck()
    {
        DesktopUpdateEnv env;
        // Nothing was published, so the request finds no file: that is a failed check, unlike a
        // file without a newer build.
        const DesktopUpdateCheck check = runWithin(DesktopUpdateService::instance().checkForUpdate(), 20s);
        QVERIFY(!check.succeeded);
        QVERIFY(!check.manifest);
    }

    void unconfiguredCheckAsksNothing()
    {
        DesktopUpdateEnv env;
        int requests = 0;
        // The observer counts whatever request reaches the server, so the zero below holds for
        // every path and not only for the manifest.
        env.server().setRequestObserver([&requests](const local::HttpRequest &) { ++requests; });
        // The local server's own address, but still the placeholder: no request may reach it.
        qputenv("SUPABASE_URL", (env.server().url().toString() + QStringLiteral("/YOUR_PROJECT")).toUtf8());
        QVERIFY(!DesktopUpdateService::instance().isSupported());
        const DesktopUpdateCheck check = runWithin(DesktopUpdateService::instance().checkForUpdate(), 20s);
        QVERIFY(!check.succeeded);
        QCOMPARE(requests, 0);
    }
};

LECTORIO_TEST(DesktopUpdateManifestTest)
#include "desktop_update_manifest_test.moc"
