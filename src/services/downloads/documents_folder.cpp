/*
 * Stored absolute paths are moved to the current documents folder by walking a JSON tree. The walk
 * and its per-element step call each other: containers recurse, strings are tested and rewritten
 * in place, and a flag saying whether anything changed travels back up.
 */
#include "services/downloads/documents_folder.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace lectorio {

std::optional<QString> currentDocumentsDir()
{
    const QString overridden = qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR");
    // An empty variable counts as unset.
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

bool rebaseStoredManifest(Json &manifest, const QString &anchor)
{
    const auto documents = currentDocumentsDir();
    if (!documents)
        return false;
    return rebaseManifestPaths(manifest, *documents, anchor);
}

bool _isAbsoluteFilePath(const QString &text)
{
    // Addresses with a scheme are ruled out first, so they are never rewritten as files.
    if (text.contains(QLatin1String("://")))
        return false;
    if (text.startsWith(QLatin1Char('/')))
        return true;
    // Matches "C:\x" and "C:/x" but not "C:x", which is relative to the drive's current folder.
    static const QRegularExpression drive(QStringLiteral(R"(^[A-Za-z]:[\\/])"));
    return drive.match(text).hasMatch();
}

QString rebaseOntoDocuments(const QString &path, const QString &documentsPath, const QString &anchor)
{
    const QString marker = QLatin1Char('/') + anchor + QLatin1Char('/');
    // The last match wins: with anchor "a" and documents path "/new", "/old/a/x/a/f.json" becomes
    // "/new/a/f.json". A path without the marker comes back unchanged.
    const qsizetype at = path.lastIndexOf(marker);
    if (at < 0)
        return path;
    return documentsPath + marker + path.mid(at + marker.size());
}

namespace {

bool rebaseElement(Json &element, const QString &documentsPath, const QString &anchor)
{
    if (element.is_string()) {
        const QString text = json::toQString(element);
        if (!_isAbsoluteFilePath(text))
            return false;
        const QString moved = rebaseOntoDocuments(text, documentsPath, anchor);
        // A path already in place is no change, so a second run over the same manifest returns
        // false.
        if (moved == text)
            return false;
        element = moved;
        return true;
    }
    if (element.is_array() || element.is_object())
        return rebaseManifestPaths(element, documentsPath, anchor);
    return false;
}

} // namespace

bool rebaseManifestPaths(Json &value, const QString &documentsPath, const QString &anchor)
{
    bool changed = false;
    if (value.is_array() || value.is_object()) {
        // Iterating an object visits its values, so keys are never rewritten; a bare string as the
        // root is left alone too.
        for (auto &element : value) {
            if (rebaseElement(element, documentsPath, anchor))
                changed = true;
        }
    }
    return changed;
}

} // namespace lectorio
