/*
 * Fills the backend with commentaries read from "<id>.compact.json" files in a folder.
 * seedSampleCommentaries stores each known file as a storage object and adds its catalogue row;
 * seedSampleCommentaryVerseIndex breaks one such file into a row per remark for lookups by verse.
 * The two are independent, but the ids returned by the first are the ones whose files could be
 * read, and so the ones to pass to the second.
 */
#include "local_backend.h"

#include <QDir>
#include <QFile>

namespace lectorio::local {
namespace {

// The parts of a catalogue row that are not read from the commentary's file. The id also gives the
// file name and the object's folder.
struct CatalogCommentarySample {
    const char *id;
    const char *author;
    const char *category;
    const char *period;
    const char *description;
};

constexpr CatalogCommentarySample kCatalogCommentaries[] = {
    {"scofield", "C. I. Scofield", "Western Theology", "1917",
     "Study notes of the 1917 reference edition, from Genesis to Revelation."},
    {"tdavid", "C. H. Spurgeon", "Puritans", "1869\u20131885",
     "The Treasury of David: an overview and a verse-by-verse exposition of every psalm."},
};

// "Song of Solomon" → "song-of-solomon", as the canon names its books.
QString sampleIndexBookId(const std::string &bookName)
{
    return QString::fromStdString(bookName).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

} // namespace

int seedSampleCommentaryVerseIndex(LocalBackend &backend, const QString &folder, const QString &id)
{
    QFile file(QDir(folder).filePath(id + QStringLiteral(".compact.json")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Parsing without exceptions gives a discarded value for bad JSON, which is not an object and
    // so ends in the return of 0 below.
    const Json whole = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!whole.is_object() || !whole.contains("entries") || !whole["entries"].is_object())
        return 0;
    Json rows = Json::array();
    // The entries nest as book, chapter, verse, then an array of remarks, each with its text in
    // "t" and perhaps its work in "w". A part of the wrong shape is skipped alone, and the rest is
    // still indexed.
    for (const auto &[book, chapters] : whole["entries"].items()) {
        if (!chapters.is_object())
            continue;
        for (const auto &[chapter, verses] : chapters.items()) {
            bool chapterOk = false;
            // The whole key must be a number: "3" is taken, "3a" or "intro" drops that chapter.
            const int chapterNumber = QString::fromStdString(chapter).toInt(&chapterOk);
            if (!verses.is_object() || !chapterOk)
                continue;
            for (const auto &[verse, remarks] : verses.items()) {
                bool verseOk = false;
                const int verseNumber = QString::fromStdString(verse).toInt(&verseOk);
                if (!remarks.is_array() || !verseOk)
                    continue;
                // Numbered anew for each verse, and only by the remarks that are kept: of three
                // remarks whose second has no text, the first gets 0 and the third 1. The number
                // is the part of the table's key that tells a verse's remarks apart.
                int segment = 0;
                for (const Json &remark : remarks) {
                    if (!remark.is_object() || !remark.contains("t") || !remark["t"].is_string())
                        continue;
                    rows.push_back(Json{{"commentary_id", id.toStdString()},
                                        {"book_id", sampleIndexBookId(book).toStdString()},
                                        {"chapter", chapterNumber},
                                        {"verse", verseNumber},
                                        {"segment_index", segment++},
                                        {"work", remark.contains("w") && remark["w"].is_string() ? remark["w"] : Json()},
                                        {"text", remark["t"]}});
                }
            }
        }
    }
    if (!rows.empty())
        backend.seedRows(QStringLiteral("commentary_verse_index"), rows);
    return int(rows.size());
}

QStringList seedSampleCommentaries(LocalBackend &backend, const QString &folder)
{
    QStringList seeded;
    Json rows = Json::array();
    for (const CatalogCommentarySample &sample : kCatalogCommentaries) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(sample.id) + QStringLiteral(".compact.json")));
        // A sample without its file is left out and is no error, so the folder may hold some or
        // none of them.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // The object is named "scofield/index.json" although the file is scofield.compact.json;
        // the same name must go into both putObject and the URL.
        const QString name = QString::fromLatin1(sample.id) + QStringLiteral("/index.json");
        backend.putObject(QStringLiteral("commentaries"), name, bytes, QStringLiteral("application/json"));
        // The backend's address is written into the row here, so url() must already give the
        // address that clients will use.
        const QString dataUrl = backend.url().toString() + QStringLiteral("/storage/v1/object/public/commentaries/") + name;
        // The size is that of the bytes stored above, which is what a download of data_url
        // transfers. Columns with nothing to tell are set to null.
        rows.push_back(Json{{"id", sample.id},
                            {"author", sample.author},
                            {"category", sample.category},
                            {"period", sample.period},
                            {"source", nullptr},
                            {"source_url", nullptr},
                            {"description", sample.description},
                            {"portrait_url", nullptr},
                            {"data_url", dataUrl.toStdString()},
                            {"file_size_bytes", bytes.size()}});
        seeded.append(QString::fromLatin1(sample.id));
    }
    if (!rows.empty())
        backend.seedRows(QStringLiteral("commentary_catalog"), rows);
    return seeded;
}

} // namespace lectorio::local
