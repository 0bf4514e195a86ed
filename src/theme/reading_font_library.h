#pragma once

#include "platform/licence_registry.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// Our downloadable-fonts facility: the reading fonts ship in the assets'
// fonts/ folder (one sub-folder per family, named in lower case with hyphens,
// or a single <family>.ttf), and a family's files are registered with the
// font database on its first request. The answer is cached for the run.
class ReadingFontLibrary final {
public:
    [[nodiscard]] static ReadingFontLibrary &instance();

    // Without a folder, the assets' fonts/ folder as it is at each request.
    explicit ReadingFontLibrary(std::optional<QString> fontsDir = std::nullopt);

    // The name the font database lists the family under (a file under
    // another name is reached through a substitution of the family), or none
    // when the family has no readable files here.
    std::optional<QString> load(const QString &family);
    [[nodiscard]] bool isCached(const QString &family) const { return _cache.contains(family); }

    // The licence text beside each family's files, for the licence list.
    [[nodiscard]] QList<LicenceEntry> licences(const QStringList &families) const;

private:
    std::optional<QString> _register(const QString &family) const;
    [[nodiscard]] QString _folder() const;

    std::optional<QString> _fontsDir;
    QHash<QString, std::optional<QString>> _cache;
};

} // namespace lectorio
