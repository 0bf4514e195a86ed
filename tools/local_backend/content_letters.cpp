/*
 * Publishes letter collections and, given a speech cache, offers narration for their paragraphs.
 * Each JSON file is stored unchanged as an object, while its catalogue row, the rows of its
 * letters and the texts of its clips are gathered for seeding after the loop. No speech is made
 * here: a maker registered for "letter-audio" looks the asked name up in the gathered texts and
 * hands the work to the speech queue.
 */
#include "content_letters.h"

#include "local_backend.h"
#include "speech_queue.h"
#include "spoken_audio.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <stdexcept>

namespace lectorio::local {
namespace {

// A paragraph is either a plain string or an object with a "text" string; other shapes give an
// empty text, which the clip maker later refuses.
QString paragraphText(const Json &paragraph)
{
    if (paragraph.is_string())
        return QString::fromStdString(paragraph.get<std::string>());
    if (paragraph.is_object() && paragraph.value("text", Json()).is_string())
        return QString::fromStdString(paragraph["text"].get<std::string>());
    return {};
}

// Each clip's object name ("<body id>/<section id>.<n>.mp3") with the paragraph it speaks.
void addClipTexts(const Json &letters, QHash<QString, QString> &clips)
{
    for (const Json &letter : letters) {
        const Json body = letter.is_object() ? letter.value("body", Json()) : Json();
        if (!body.is_object() || !body.value("id", Json()).is_string())
            continue;
        const QString bodyId = QString::fromStdString(body["id"].get<std::string>());
        for (const Json &section : body.value("sections", Json::array())) {
            if (!section.is_object() || !section.value("id", Json()).is_string())
                continue;
            const QString sectionId = QString::fromStdString(section["id"].get<std::string>());
            // Numbers restart at 1 in each section and count every paragraph, with or without
            // text, so they follow the position. Body "b1", section "s1" with a blank second
            // paragraph still gives b1/s1.1.mp3, b1/s1.2.mp3 and b1/s1.3.mp3. A name met twice
            // keeps the later text.
            int number = 0;
            for (const Json &paragraph : section.value("paragraphs", Json::array()))
                clips.insert(bodyId + u'/' + sectionId + u'.' + QString::number(++number) + QStringLiteral(".mp3"),
                             paragraphText(paragraph));
        }
    }
}

// Each letter in the catalogue the topic scan counts, reads and names its finds from.
void addCatalogueRows(const Json &collection, Json &rows)
{
    // Only an "id" is needed here, so a letter without a usable body still gets its row, though it
    // gets no clips.
    for (const Json &letter : collection) {
        if (!letter.is_object() || !letter.contains("id"))
            continue;
        Json row{{"status", "approved"}};
        // Fields the letter lacks are left out of the row instead of being set to null.
        for (const char *field : {"id", "title", "short_title", "author", "author_dates", "recipient", "year_written",
                                  "year_written_qualifier", "tradition", "subcategory", "description", "full_text_url",
                                  "text_format", "source", "translator", "is_public_domain"})
            if (letter.contains(field))
                row[field] = letter[field];
        rows.push_back(std::move(row));
    }
}

} // namespace

QStringList publishLetters(LocalBackend &backend, const QDir &letters, const QString &speechCache)
{
    QStringList ids;
    Json rows = Json::array();
    Json letterRows = Json::array();
    QHash<QString, QString> clips;
    for (const QString &name : letters.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QString path = letters.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        const QByteArray bytes = file.readAll();
        const Json document = Json::parse(bytes.toStdString(), nullptr, false);
        // A missing "meta" counts as an empty object, since each value read from it has a
        // fallback; a missing "letters" is an error.
        const Json meta = document.is_object() ? document.value("meta", Json::object()) : Json();
        const Json collection = document.is_object() ? document.value("letters", Json()) : Json();
        if (!meta.is_object() || !collection.is_array())
            throw std::runtime_error(path.toStdString() + " is no letter collection");
        // Only the last suffix is cut, so "a.b.json" gives the id "a.b".
        const QString id = QFileInfo(name).completeBaseName();
        const QString object = id + QStringLiteral("/index.json");
        backend.putObject(QStringLiteral("letters"), object, bytes);
        // The author shown is meta's "name", then its "author", then the id. The position counts
        // from 1 in file name order.
        Json row{{"id", id.toStdString()},
                 {"author", meta.value("name", meta.value("author", id.toStdString()))},
                 {"data_url", (backend.url().toString() + QStringLiteral("/storage/v1/object/public/letters/") + object)
                                  .toStdString()},
                 {"file_size_bytes", bytes.size()},
                 {"letter_count", int(collection.size())},
                 {"sort_order", int(rows.size()) + 1},
                 {"version", meta.value("version", 1)}};
        for (const char *field : {"tradition", "period", "description", "source"})
            if (meta.contains(field))
                row[field] = meta[field];
        rows.push_back(std::move(row));
        addCatalogueRows(collection, letterRows);
        addClipTexts(collection, clips);
        ids.push_back(id);
    }
    if (rows.empty())
        return ids;
    backend.seedRows(QStringLiteral("letter_collection_catalog"), rows);
    backend.seedRows(QStringLiteral("letters_catalog"), letterRows);
    // Without a cache folder the catalogues are still filled, but no maker is registered for the
    // clips.
    if (speechCache.isEmpty())
        return ids;
    // The maker holds its own copies of the clip texts and the cache path, because it is called
    // after this function has returned.
    backend.registerObjectMaker(QStringLiteral("letter-audio"), [clips, speechCache](const QString &name)
                                                                    -> std::optional<ObjectMaking> {
        const auto clip = clips.constFind(name);
        // Unknown names and blank paragraphs give no recording, so nothing is queued for them.
        if (clip == clips.cend() || clip->trimmed().isEmpty())
            return std::nullopt;
        const QString text = *clip;
        // For "b1/s1.2.mp3" the folder is letter-audio/b1 in the cache and the stem "s1.2", the
        // four characters of ".mp3" being cut. Every name in clips ends that way, so the lookup
        // above must come first.
        const QString folder = QDir(speechCache).filePath(QStringLiteral("letter-audio/") + name.section(u'/', 0, 0));
        const QString stem = name.section(u'/', 1).chopped(4);
        return serverSpeech().ask(
            folder + u'/' + stem,
            [=] {
                // The job works on copies of folder, stem and text, so it doesn't depend on the
                // lookup. Trimming comes after the recording is in hand and is given the whole
                // speech cache, not just this letter's folder.
                const SpokenRecording recording = cachedRecording(folder, stem, {text});
                trimSpokenCache(speechCache);
                return recording;
            },
            [](const SpokenRecording &recording) { return recording.mp3; });
    });
    return ids;
}

} // namespace lectorio::local
