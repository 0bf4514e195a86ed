#pragma once

#include "platform/licence_registry.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <future>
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
    // Waits for the registrations still under way aside, which use it.
    ~ReadingFontLibrary();

    // The name the font database lists the family under (a file under
    // another name is reached through a substitution of the family), or none
    // when the family has no readable files here.
    std::optional<QString> load(const QString &family);
    // Registers the family's files on a pool thread now, for a later load()
    // to find done. Adding a font empties the adding thread's font cache; off
    // the interface thread, the fonts it has found stay found.
    void loadAside(const QString &family);
    // Loaded, or being registered aside.
    [[nodiscard]] bool isRequested(const QString &family) const;

    // The licence text beside each family's files, for the licence list.
    [[nodiscard]] QList<LicenceEntry> licences(const QStringList &families) const;

private:
    // The families the files were registered under; safe on any thread.
    [[nodiscard]] QStringList _registerFiles(const QString &family) const;
    // On the interface thread: a substitution is not safe elsewhere.
    std::optional<QString> _answer(const QString &family, const QStringList &registered) const;
    [[nodiscard]] QString _folder() const;

    std::optional<QString> _fontsDir;
    QHash<QString, std::optional<QString>> _cache;
    mutable QMutex _asideGuard;
    QHash<QString, std::shared_future<QStringList>> _aside;
};

} // namespace lectorio
