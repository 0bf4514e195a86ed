/*
 * Checks the bytes of pack files and puts bytes on disk. validatePackFile only judges the bytes
 * and writes nothing, so it has to run before writeThroughTmp, which accepts whatever it is given;
 * both report failure by throwing.
 */
#include "services/asset_packs/asset_pack_writes.h"

#include "platform/file_replacement.h"
#include "services/asset_packs/asset_size_limits.h"

#include "utils/json.h"

#include <QStringDecoder>

#include <stdexcept>

namespace lectorio {
namespace {

[[noreturn]] void failWrite(const QString &path, const QString &reason)
{
    throw std::runtime_error(("cannot write " + path + ": " + reason).toStdString());
}

} // namespace

void writeThroughTmp(const QString &path, const QByteArray &bytes)
{
    FileReplacement file(path, path + QStringLiteral(".tmp"));
    if (!file.write(bytes) || !file.commit())
        failWrite(path, file.errorString());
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
    // Decoding replaces malformed bytes instead of stopping, so the error flag must be read before
    // the text is parsed, or altered text could pass as valid JSON.
    if (decoder.hasError())
        throw JsonError("malformed UTF-8 in " + assetPath);
    (void)json::parse(text);
}

} // namespace lectorio
