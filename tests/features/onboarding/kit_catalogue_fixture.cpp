/*
 * Fills a local backend with four catalogue tables and with the files that some of their rows
 * point to. Each document is read from disk or from the shared fixtures, stored as an object, and
 * its public URL is written into the row, so that a test can follow a row to a real download.
 * Other rows name an address on port 1 with no file published for it, and exist to be weighed and
 * passed over. The sum of the known sizes goes back to the caller, who can check an estimate
 * against it.
 */
#include "kit_catalogue_fixture.h"

#include "services/library/installed_content_env.h"

#include <QDir>
#include <QFile>

namespace lectorio::test {

namespace {

// Reads from the source tree named by LECTORIO_SOURCE_DIR. A file that cannot be opened ends the
// process through qFatal, so a wrong environment stops here instead of seeding an empty document.
QByteArray builtInConfession(const QString &file)
{
    QFile source(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/assets/confessions/") + file);
    if (!source.open(QIODevice::ReadOnly))
        qFatal("missing built-in confession %s", qPrintable(file));
    return source.readAll();
}

// Scofield's notes as the build imported them: the Concise Commentary is built in, so not offered.
QByteArray importedScofield()
{
    QFile file(QDir(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR")).filePath(QStringLiteral("scofield.compact.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing commentary fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Stores the object first and then returns the URL that serves it, so a row can publish its file
// in the expression that fills data_url. For bucket "hymnals" and name "pdh/index.json" the path
// is /storage/v1/object/public/hymnals/pdh/index.json.
QString publishKitFile(local::LocalBackend &server, const QString &bucket, const QString &name, const QByteArray &bytes)
{
    server.putObject(bucket, name, bytes, QStringLiteral("application/json"));
    return server.url().toString() + QStringLiteral("/storage/v1/object/public/") + bucket + QLatin1Char('/') + name;
}

} // namespace

// Expects LECTORIO_SOURCE_DIR and LECTORIO_TEST_COMMENTARY_DIR to be set, and leaves the rows and
// objects in the given server.
KitCatalogueFixture seedKitCatalogues(local::LocalBackend &server)
{
    Json confessions = Json::array();
    // Counts down through the list, from 50 for the Apostles' Creed to 46 for the Athanasian. The
    // starter kit test expects the first three of these to be installed.
    int order = 50;
    for (const char *id : {"apostles_creed", "nicene_creed", "belgic_confession", "canons_of_dort", "athanasian_creed"}) {
        const QString file = QString::fromLatin1(id) + QStringLiteral(".json");
        QString slug = QString::fromLatin1(id);
        // Files on disk use underscores while row ids and storage paths use hyphens:
        // apostles_creed.json is published as apostles-creed/index.json.
        slug.replace(QLatin1Char('_'), QLatin1Char('-'));
        const QByteArray document = builtInConfession(file);
        // The row is titled as its document is, as the backend's catalogue is.
        const std::string title = Json::parse(document.toStdString())["meta"]["title"].get<std::string>();
        // The short fields are derived from the slug. "belgic-confession" gives the abbreviation
        // BEL and, having no "creed" in it, the kind "confession"; "canons-of-dort" is a
        // confession by the same rule.
        confessions.push_back(Json{{"id", slug.toStdString()},
                                   {"title", title},
                                   {"abbreviation", slug.left(3).toUpper().toStdString()},
                                   {"kind", slug.contains("creed") ? "creed" : "confession"},
                                   {"sort_order", order--},
                                   {"data_url", publishKitFile(server, "confessions", slug + "/index.json", document).toStdString()}});
    }
    server.seedRows("confession_catalog", confessions);

    const QByteArray hymnal = InstalledContentEnv::fixture("hymnal_three_hymns.json");
    const QByteArray letters = InstalledContentEnv::fixture("letters_ignatius.json");
    const QByteArray scofield = importedScofield();
    // 400 MiB and 300 MiB both lie above 268435456 bytes, the largest item that even the complete
    // tier accepts.
    constexpr qint64 kHuge = 400LL * 1048576;
    constexpr qint64 kVast = 300LL * 1048576;
    server.seedRows("hymnal_catalog",
                    Json::array({Json{{"id", "huge"}, {"name", "Huge"}, {"short_code", "HG"}, {"sort_order", 9},
                                      {"data_url", "http://127.0.0.1:1/huge.json"}, {"file_size_bytes", kHuge}},
                                 Json{{"id", "pdh"}, {"name", "Three Public-Domain Hymns"}, {"short_code", "PDH"},
                                      {"sort_order", 1}, {"hymn_count", 3}, {"file_size_bytes", hymnal.size()},
                                      {"data_url", publishKitFile(server, "hymnals", "pdh/index.json", hymnal).toStdString()}}}));
    // The second row leaves file_size_bytes out altogether, which is how an unknown size is
    // expressed, and so adds nothing to the sum.
    server.seedRows("letter_collection_catalog",
                    Json::array({Json{{"id", "ignatius"}, {"author", "Ignatius"}, {"sort_order", 5},
                                      {"file_size_bytes", letters.size()},
                                      {"data_url", publishKitFile(server, "letters", "ignatius/index.json", letters).toStdString()}},
                                 Json{{"id", "unsized"}, {"author", "Unsized"}, {"sort_order", 1},
                                      {"data_url", "http://127.0.0.1:1/unsized.json"}}}));
    const Json notes{{"id", "scofield"}, {"author", "C. I. Scofield"}, {"category", "Western Theology"}, {"period", "1917"},
                     {"file_size_bytes", scofield.size()},
                     {"data_url", publishKitFile(server, "commentaries", "scofield/index.compact.json", scofield).toStdString()}};
    server.seedRows("commentary_catalog",
                    Json::array({notes,
                                 Json{{"id", "vast"}, {"author", "Vast"}, {"category", "Puritans"}, {"file_size_bytes", kVast},
                                      {"data_url", "http://127.0.0.1:1/vast.json"}},
                                 Json{{"id", "nosize"}, {"author", "No Size"}, {"category", "Puritans"},
                                      {"data_url", "http://127.0.0.1:1/nosize.json"}}}));
    // Rows without a size are left out, and so are the confessions, whose rows carry none. The two
    // oversized files count here although no kit would take them.
    return {hymnal.size() + kHuge + letters.size() + scofield.size() + kVast};
}

} // namespace lectorio::test
