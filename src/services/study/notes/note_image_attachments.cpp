/*
 * Puts a picked picture into a note and finds its file again later. attachNoteImage has the bytes
 * checked first, then writes the bytes the check gave back and returns an embed whose ref holds
 * the full path. noteImageFile uses only the file name in such a ref and looks for it in this
 * device's folder. The names writeNewCopy makes and the pattern in noteImageFile must agree, or
 * stored pictures are no longer found.
 */
#include "services/study/notes/note_image_attachments.h"

#include "config/app_paths.h"
#include "services/study/notes/note_image_moderation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <stdexcept>

namespace lectorio {
namespace {

// The part after the last "."; the whole name when there is none.
QString pickedExtension(const QString &name)
{
    // "Photo.JPG" gives "jpg". "scan" gives "scan", which has no media type, so the check
    // re-encodes that picture as PNG.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.mid(dot + 1)).toLower();
}

qint64 epochMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// A new file of its own: a taken name moves on to the next microsecond.
QString writeNewCopy(const QByteArray &bytes, const QString &extension)
{
    const QString folder = noteImagesDir();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("could not create the note images folder");
    for (qint64 stamp = epochMicroseconds();; ++stamp) {
        const QString path = QDir(folder).filePath(QStringLiteral("note-img-%1.%2").arg(stamp).arg(extension));
        QFile file(path);
        // NewOnly makes open fail on an existing file, so no stored picture is overwritten. The
        // exists test then tells a taken name from a real failure, such as a folder that can't be
        // written, which would otherwise loop without end.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(path))
                continue;
            throw std::runtime_error(("could not write " + path + ": " + file.errorString()).toStdString());
        }
        // The flush is part of the test because buffered bytes may fail only there. The error text
        // is read before close and remove can change it, and the partial file is removed.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const QString error = file.errorString();
            file.close();
            file.remove();
            throw std::runtime_error(("could not write " + path + ": " + error).toStdString());
        }
        return QFileInfo(path).absoluteFilePath();
    }
}

} // namespace

QString noteImagesDir() { return QDir(appDataDir()).filePath(QStringLiteral("note_images")); }

QCoro::Task<NoteBlock> attachNoteImage(BackendClient &client, QByteArray bytes, QString pickedName)
{
    const CheckedNoteImage checked = co_await ensureNoteImageAllowed(client, std::move(bytes), pickedExtension(pickedName));
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::image;
    block.ref = Json::object();
    // The extension comes from the check, not from the picked name: a picture picked as "a.bmp" is
    // stored as png.
    block.ref["path"] = writeNewCopy(checked.bytes, checked.extension);
    block.label = pickedName;
    co_return block;
}

std::optional<QString> noteImageFile(const Json &ref)
{
    const auto path = ref.is_object() ? ref.find("path") : ref.end();
    if (path == ref.end() || !path->is_string())
        return std::nullopt;
    // With neither separator both searches give -1, so the name starts at 0 and is the whole
    // string. "C:\a\note-img-7.png" gives "note-img-7.png".
    const QString given = json::toQString(*path);
    // Only the last component counts, whichever separator the writing device used.
    const QString name = given.mid(std::max(given.lastIndexOf(QLatin1Char('/')), given.lastIndexOf(QLatin1Char('\\'))) + 1);
    static const QRegularExpression ownName(QStringLiteral("\\Anote-img-[0-9]+\\.(?:jpg|jpeg|png|webp|gif)\\z"));
    if (!ownName.match(name).hasMatch())
        return std::nullopt;
    const QFileInfo file(QDir(noteImagesDir()).filePath(name));
    // isFile follows a symbolic link to its target, so links have to be refused separately.
    if (!file.isFile() || file.isSymLink())
        return std::nullopt;
    return file.absoluteFilePath();
}

} // namespace lectorio
