#include "services/asset_packs/asset_pack_writes.h"

#include "services/asset_packs/asset_size_limits.h"

#include "utils/json.h"

#include <QFile>
#include <QStringDecoder>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace lectorio {
namespace {

[[noreturn]] void failWrite(const QString &path, const QString &reason)
{
    throw std::runtime_error(("cannot write " + path + ": " + reason).toStdString());
}

} // namespace

void writeThroughTmp(const QString &path, const QByteArray &bytes)
{
    const QString temporary = path + QStringLiteral(".tmp");
    // A leftover (or a planted link) goes first, so the write cannot follow it.
    QFile::remove(temporary);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        failWrite(path, file.errorString());
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString writeError = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(temporary);
        failWrite(path, writeError);
    }
    // Replaces an existing target in one step, unlike QFile::rename.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error) {
        QFile::remove(temporary);
        failWrite(path, QString::fromStdString(error.message()));
    }
}

void validatePackFile(const QString &assetPath, const QByteArray &bytes)
{
    if (bytes.size() > assetSizeLimit(assetPath))
        throw std::runtime_error("asset pack file " + assetPath.toStdString() + " is larger than such a file can be");
    if (!assetPath.endsWith(QLatin1String(".json"))) {
        if (bytes.isEmpty())
            throw std::runtime_error("empty payload");
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw JsonError("malformed UTF-8 in " + assetPath);
    (void)json::parse(text);
}

} // namespace lectorio
