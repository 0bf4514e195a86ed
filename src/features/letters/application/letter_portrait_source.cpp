/*
 * Sorts a portrait value into a web address, a local file or the letter mark. Web addresses are
 * checked by form only; a local path must exist and resolve to a place inside the documents
 * folder.
 */
#include "features/letters/application/letter_portrait_source.h"

#include "services/asset_packs/asset_pack_paths.h"
#include "services/downloads/documents_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace lectorio {

LetterPortraitSource letterPortraitSource(const std::optional<QString> &portrait)
{
    using Kind = LetterPortraitSource::Kind;
    const QString value = portrait.value_or(QString()).trimmed();
    if (value.isEmpty())
        return {};
    if (value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        const QUrl url(value);
        return url.isValid() && !url.host().isEmpty() ? LetterPortraitSource{Kind::network, value} : LetterPortraitSource{};
    }
    const QString local = QDir::fromNativeSeparators(value);
    // Network shares and relative paths are never read; "file:" addresses are no path.
    if (local.startsWith(QLatin1String("//")) || !QDir::isAbsolutePath(local))
        return {};
    const std::optional<QString> documents = currentDocumentsDir();
    // Canonical paths have symbolic links and ".." resolved, so the folder test compares real
    // locations. They are empty for a path that doesn't exist, which is rejected below.
    const QString resolved = QFileInfo(local).canonicalFilePath();
    const QString root = documents ? QFileInfo(*documents).canonicalFilePath() : QString();
    if (resolved.isEmpty() || root.isEmpty() || !isInsideFolder(resolved, root))
        return {};
    return {Kind::file, resolved};
}

} // namespace lectorio
