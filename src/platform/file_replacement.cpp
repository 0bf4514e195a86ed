#include "platform/file_replacement.h"

#include <QUuid>

#include <filesystem>
#include <system_error>

namespace lectorio {

bool openAsNewFile(QFile &file)
{
    // Removing a link removes the link, not what it points at.
    QFile::remove(file.fileName());
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

FileReplacement::FileReplacement(QString target, QString partPath)
    : _target(std::move(target)),
      // A name of its own by default: a write cut off by its deadline may still be going on beside a retry.
      _file(partPath.isEmpty() ? _target + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(8) +
                                     QStringLiteral(".part")
                               : std::move(partPath))
{
    (void)openAsNewFile(_file);
}

FileReplacement::~FileReplacement()
{
    if (_committed)
        return;
    _file.close();
    QFile::remove(_file.fileName());
}

bool FileReplacement::write(const QByteArray &bytes)
{
    return _file.isOpen() && _file.write(bytes) == bytes.size();
}

bool FileReplacement::finish()
{
    if (_finished)
        return true;
    if (!_file.isOpen() || !_file.flush())
        return false;
    _file.close();
    _finished = true;
    return true;
}

bool FileReplacement::commit()
{
    if (!finish())
        return false;
    // Replaces what stands at the name in one step, a link included, unlike QFile::rename.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(_file.fileName().toStdU16String()),
                            std::filesystem::path(_target.toStdU16String()), error);
    if (error) {
        _error = QString::fromStdString(error.message());
        return false;
    }
    _committed = true;
    return true;
}

bool replaceFileContents(const QString &path, const QByteArray &bytes, QString *error)
{
    FileReplacement file(path);
    const bool written = file.write(bytes) && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

} // namespace lectorio
