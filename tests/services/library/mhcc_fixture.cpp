/*
 * Reads the imported commentary once, builds its catalogue rows, and publishes it either as a test
 * chooses or, through publishMhccChunks, as a list of three chunks.
 */
#include "mhcc_fixture.h"

#include <QFile>


namespace lectorio::test {

QByteArray mhccIndexBytes()
{
    // The file is read on the first call and the same bytes are handed out afterwards. Without it
    // the run ends, as no test using it could go on.
    static const QByteArray bytes = [] {
        QFile file(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the imported commentary is missing: set LECTORIO_TEST_COMMENTARY");
        return file.readAll();
    }();
    return bytes;
}

Json mhccCatalogRow(const QString &dataUrl, int version)
{
    return Json{{"id", "mhcc"},
                {"author", "Matthew Henry"},
                {"category", "Puritans"},
                {"period", "1662-1714"},
                {"source", "Matthew Henry's Concise Commentary on the Whole Bible"},
                {"source_url", "https://example.org/mhcc"},
                {"portrait_url", nullptr},
                {"data_url", dataUrl.toStdString()},
                {"version", version}};
}

CatalogEntry mhccEntry(const QString &dataUrl, int version) { return CatalogEntry::fromJson(mhccCatalogRow(dataUrl, version)); }

QString publishMhccChunks(InstalledContentEnv &env, const QString &folder)
{
    const Json whole = json::parseObject(mhccIndexBytes());
    const Json &entries = whole["entries"];
    Json parts[3] = {Json{{"meta", whole["meta"]}, {"entries", Json::object()}}, Json{{"entries", Json::object()}},
                     Json{{"meta", {{"id", "other"}, {"author", "Someone Else"}, {"category", "Early Fathers"}}},
                          {"entries", Json::object()}}};
    std::size_t book = 0;
    // Books 0 to 21 go to the first part, 22 to 43 to the second and the rest to the third; min
    // keeps a count above 66 from running past the array.
    for (const auto &[name, chapters] : entries.items())
        parts[std::min<std::size_t>(book++ / 22, 2)]["entries"][name] = chapters;
    Json chunks = Json::array();
    const QString names[3] = {"part1.json", "part2.json.gz", "part3.json"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray body = json::dumpUtf8(parts[i]);
        // Only the middle chunk is gzipped, matching its .gz name, so a reader meets both forms in
        // one list.
        const QString url = env.publish("commentaries", folder + "/" + names[i], i == 1 ? gzipped(body) : body);
        chunks.push_back(Json{{"url", url.toStdString()}});
    }
    return env.publish("commentaries", folder + "/index.chunks.json", json::dumpUtf8(Json{{"chunks", chunks}}));
}

} // namespace lectorio::test
