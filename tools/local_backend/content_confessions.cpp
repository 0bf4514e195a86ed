/*
 * Publishes a folder of confession documents: each file is checked, stored unchanged as a storage
 * object and described by a catalogue row whose counts come from its own chapters. Rows are
 * gathered and seeded together after the last file. A file that cannot be read or does not fit
 * throws and ends the run, so by then earlier documents may be stored while no row has been
 * seeded.
 */
#include "content_confessions.h"

#include "local_backend.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace lectorio::local {
namespace {

struct Counts {
    int chapters = 0;
    int sections = 0;
    int proofTexts = 0;
};

// A chapter without "sections" still counts as a chapter, and a section without "proofTexts" adds
// none. Two chapters with 3 and 0 sections give 2 and 3.
Counts countsOf(const Json &chapters)
{
    Counts counts;
    for (const Json &chapter : chapters) {
        ++counts.chapters;
        for (const Json &section : chapter.value("sections", Json::array())) {
            ++counts.sections;
            counts.proofTexts += int(section.value("proofTexts", Json::array()).size());
        }
    }
    return counts;
}

} // namespace

QStringList publishConfessions(LocalBackend &backend, const QDir &confessions)
{
    QStringList ids;
    Json rows = Json::array();
    // Sorted by name, because the position in this list becomes the row's sort_order.
    for (const QString &name : confessions.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QString path = confessions.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        const QByteArray bytes = file.readAll();
        // Bad JSON does not throw here; it becomes a value that is no object, so the check below
        // reports it with the file's path.
        const Json document = Json::parse(bytes.toStdString(), nullptr, false);
        const Json meta = document.is_object() ? document.value("meta", Json()) : Json();
        const Json chapters = document.is_object() ? document.value("chapters", Json()) : Json();
        if (!meta.is_object() || !meta.contains("id") || !meta["id"].is_string() || !chapters.is_array())
            throw std::runtime_error(path.toStdString() + " is no confession document");
        const std::string id = meta["id"].get<std::string>();
        // File names are unique within the folder, so this also keeps two documents from sharing
        // an id and overwriting each other's object.
        if (QFileInfo(name).completeBaseName().toStdString() != id)
            throw std::runtime_error(path.toStdString() + " is not named by its id");
        const Counts counts = countsOf(chapters);
        const QString object = QString::fromStdString(id) + QStringLiteral("/index.json");
        backend.putObject(QStringLiteral("confessions"), object, bytes);
        // Only the id is required; the title falls back to it and the version to 1. The row is not
        // yet in the list, so the first document gets sort_order 1.
        Json row{{"id", id},
                 {"title", meta.value("title", id)},
                 {"abbreviation", meta.value("abbreviation", "")},
                 {"kind", meta.value("kind", "confession")},
                 {"data_url", (backend.url().toString() + QStringLiteral("/storage/v1/object/public/confessions/") + object)
                                  .toStdString()},
                 {"audio_size_bytes", 0},
                 {"chapter_count", counts.chapters},
                 {"section_count", counts.sections},
                 {"proof_text_count", counts.proofTexts},
                 {"sort_order", int(rows.size()) + 1},
                 {"version", meta.value("version", 1)}};
        // Columns the document does not give are left out of the row, not set to an empty text.
        for (const char *field : {"tradition", "period", "source", "description"})
            if (meta.contains(field))
                row[field] = meta[field];
        rows.push_back(std::move(row));
        ids.push_back(QString::fromStdString(id));
    }
    if (!rows.empty())
        backend.seedRows(QStringLiteral("confession_catalog"), rows);
    return ids;
}

} // namespace lectorio::local
