/*
 * Publishes a whole content folder to the backend, one kind of content after another. Each kind
 * has its own subfolder and a function that stores its files and returns the ids it published;
 * publishContentFolder turns those ids into one report line per kind and leaves out kinds that
 * gave none. A file that a function here cannot open throws, which ends the run with what came
 * before already published.
 */
#include "content_folder.h"

#include "content_confessions.h"
#include "content_hymnals.h"
#include "content_letters.h"
#include "spoken_bible_audio.h"
#include "local_backend.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace lectorio::local {
namespace {

// Every file under bibles/translations/ as an object of "bibles"; the ids given.
QStringList publishTranslations(LocalBackend &backend, const QDir &bibles)
{
    // Walks all of the bibles folder, so an object keeps its path below it, such as
    // "translations/<id>/index.json".
    QDirIterator files(bibles.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        backend.putObject(QStringLiteral("bibles"), bibles.relativeFilePath(file.fileName()), file.readAll());
    }
    QStringList ids;
    const QDir translations(bibles.filePath(QStringLiteral("translations")));
    // Only folders with an index.json are reported as translations; the files of the others have
    // been stored above all the same. A missing folder simply gives no ids.
    for (const QString &id : translations.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFile::exists(translations.filePath(id + QStringLiteral("/index.json"))))
            ids.push_back(id);
    return ids;
}

// Every file under asset-packs/<pack>/ as the object "<pack>/<path>" of the
// packs' bucket, over what the sample packs put there; the packs given.
QStringList publishAssetPacks(LocalBackend &backend, const QDir &packs)
{
    QStringList ids;
    for (const QString &id : packs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The file list marks a folder as a pack. Without it nothing of the folder is stored,
        // unlike a translation without its index.
        if (!QFile::exists(packs.filePath(id + QStringLiteral("/files.json"))))
            continue;
        QDirIterator files(packs.filePath(id), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + file.fileName().toStdString());
            // The path is taken from the folder of all packs, not from the pack's own, so that the
            // name starts with the pack's id.
            backend.putObject(QStringLiteral("asset-packs"), packs.relativeFilePath(file.fileName()), file.readAll());
        }
        ids.push_back(id);
    }
    return ids;
}

// Gives a line such as "hymnals: a, b".
QString kindLine(const char *kind, const QStringList &ids)
{
    return QString::fromLatin1(kind) + QStringLiteral(": ") + ids.join(QStringLiteral(", "));
}

} // namespace

QStringList publishContentFolder(LocalBackend &backend, const QString &folder, const SpokenContent &spoken)
{
    // Absolute, so the objects are named from the bucket's folder down however the folder was given.
    const QDir content(QFileInfo(folder).absoluteFilePath());
    // Only the top folder must exist: a wrong path would otherwise look like a folder with nothing
    // to publish.
    if (!content.exists())
        throw std::runtime_error("no content folder at " + folder.toStdString());
    QStringList lines;
    const QString commentaries = content.filePath(QStringLiteral("commentaries"));
    if (const QStringList ids = seedSampleCommentaries(backend, commentaries); !ids.isEmpty()) {
        // The ids are those whose files were just read, so the index is built for the commentaries
        // that are in the catalogue.
        for (const QString &id : ids)
            seedSampleCommentaryVerseIndex(backend, commentaries, id);
        lines.push_back(kindLine("commentaries", ids));
    }
    if (const QStringList ids = publishTranslations(backend, QDir(content.filePath(QStringLiteral("bibles"))));
        !ids.isEmpty())
        lines.push_back(kindLine("translations", ids));
    if (const QStringList ids = publishAssetPacks(backend, QDir(content.filePath(QStringLiteral("asset-packs"))));
        !ids.isEmpty())
        lines.push_back(kindLine("asset packs", ids));
    if (const QStringList ids = publishHymnals(backend, QDir(content.filePath(QStringLiteral("hymnals"))));
        !ids.isEmpty())
        lines.push_back(kindLine("hymnals", ids));
    if (const QStringList ids = publishConfessions(backend, QDir(content.filePath(QStringLiteral("confessions"))));
        !ids.isEmpty())
        lines.push_back(kindLine("confessions", ids));
    if (const QStringList ids = publishLetters(backend, QDir(content.filePath(QStringLiteral("letters"))), spoken.cacheFolder);
        !ids.isEmpty())
        lines.push_back(kindLine("letters", ids));
    // Spoken Bible audio needs both folders, so it is skipped if either is unset; the letters
    // above are published in any case and are just handed the cache folder, empty or not.
    if (!spoken.cacheFolder.isEmpty() && !spoken.assetsFolder.isEmpty())
        if (const QStringList ids = offerSpokenBibleAudio(backend, spoken.assetsFolder, spoken.cacheFolder); !ids.isEmpty())
            lines.push_back(kindLine("bible audio", ids));
    return lines;
}

} // namespace lectorio::local
