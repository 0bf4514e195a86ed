/*
 * Turns the published JSON into a manifest, field by field. A build or url that is missing or
 * unusable rejects the whole manifest, while an unusable size, hash or signature is only left out,
 * so callers must look at those optionals themselves.
 */
#include "services/desktop_update/desktop_update_manifest.h"

#include "config/support_config.h"

#include <cmath>
#include <limits>

namespace lectorio {
namespace {

// A JSON number truncated to an integer; none when absent.
std::optional<qint64> truncatedNumber(const Json &object, std::string_view key)
{
    const Json *value = json::optional(object, key, json::Type::Number);
    if (!value)
        return std::nullopt;
    // An unsigned value above the qint64 range becomes the largest qint64 instead of wrapping to a
    // negative number.
    if (value->is_number_integer())
        return value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : value->get<qint64>();
    const double number = std::trunc(value->get<double>());
    if (!std::isfinite(number))
        return std::nullopt;
    // Just inside the qint64 range of about 9.22e18, so the conversion from double is always
    // defined. Fractions were cut before: 3.7 becomes 3, and 0.9 becomes 0.
    constexpr double kLimit = 9.2e18;
    return qint64(std::clamp(number, -kLimit, kLimit));
}

std::optional<QString> hexDigest(const Json &object)
{
    const std::optional<QString> text = json::optionalString(object, "sha256");
    if (!text)
        return std::nullopt;
    // Trimmed and lower-cased first, so a digest published in capitals compares equal to one in
    // small letters.
    const QString digest = text->trimmed().toLower();
    if (digest.size() != 64)
        return std::nullopt;
    for (const QChar c : digest)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return std::nullopt;
    return digest;
}

std::optional<QByteArray> signatureBytes(const Json &object)
{
    const std::optional<QString> text = json::optionalString(object, "signature");
    if (!text)
        return std::nullopt;
    // Strict decoding refuses stray characters instead of skipping them; 64 bytes is the length of
    // an Ed25519 signature.
    const auto decoded = QByteArray::fromBase64Encoding(text->trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 64)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

std::optional<DesktopUpdateManifest> DesktopUpdateManifest::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    DesktopUpdateManifest manifest;
    manifest.build = truncatedNumber(value, "build").value_or(0);
    manifest.url = json::stringOr(value, "url").trimmed();
    manifest.version = json::stringOr(value, "version").trimmed();
    const std::optional<qint64> size = truncatedNumber(value, "size_bytes");
    // A size of zero or less is treated as not given.
    if (size && *size >= 1)
        manifest.sizeBytes = size;
    manifest.sha256 = hexDigest(value);
    manifest.signature = signatureBytes(value);
    // A missing build was read as 0 and a missing url as empty text, so this one test covers
    // absent and unusable values alike.
    if (manifest.build <= 0 || manifest.url.isEmpty())
        return std::nullopt;
    return manifest;
}

// toLongLong gives 0 for text that is not a number.
qint64 runningDesktopBuild() { return appBuildNumber().toLongLong(); }

} // namespace lectorio
