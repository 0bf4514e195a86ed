#include "theme/reading_font_library.h"

#include "config/app_paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace lectorio {

namespace {

// Family names become paths; only plain names are looked up.
bool isPlainFamilyName(const QString &family)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9 ]*$"));
    return plain.match(family).hasMatch();
}

QString familyFolderName(const QString &family) { return family.toLower().replace(QLatin1Char(' '), QLatin1Char('-')); }

QStringList familyFiles(const QString &fontsDir, const QString &family)
{
    const QString single = fontsDir + QLatin1Char('/') + family + QStringLiteral(".ttf");
    if (QFileInfo::exists(single))
        return {single};
    const QDir folder(fontsDir + QLatin1Char('/') + familyFolderName(family));
    QStringList files;
    for (const QString &name : folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                                                QDir::Name))
        files.push_back(folder.filePath(name));
    return files;
}

} // namespace

ReadingFontLibrary &ReadingFontLibrary::instance()
{
    static ReadingFontLibrary library;
    return library;
}

ReadingFontLibrary::ReadingFontLibrary(std::optional<QString> fontsDir) : _fontsDir(std::move(fontsDir)) {}

QString ReadingFontLibrary::_folder() const { return _fontsDir.value_or(assetPath(QStringLiteral("fonts"))); }

std::optional<QString> ReadingFontLibrary::load(const QString &family)
{
    if (const auto cached = _cache.constFind(family); cached != _cache.constEnd())
        return *cached;
    const auto answer = _register(family);
    _cache.insert(family, answer);
    return answer;
}

std::optional<QString> ReadingFontLibrary::_register(const QString &family) const
{
    if (!isPlainFamilyName(family))
        return std::nullopt;
    QStringList registered;
    for (const QString &file : familyFiles(_folder(), family)) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            qWarning().noquote() << "[fonts] unreadable font file:" << file;
            continue;
        }
        for (const QString &name : QFontDatabase::applicationFontFamilies(id))
            if (!registered.contains(name))
                registered.push_back(name);
    }
    if (registered.isEmpty()) {
        qWarning().noquote() << "[fonts] no font files for" << family << "in" << _folder();
        return std::nullopt;
    }
    if (registered.contains(family))
        return family;
    QFont::insertSubstitution(family, registered.front());
    return registered.front();
}

QList<LicenceEntry> ReadingFontLibrary::licences(const QStringList &families) const
{
    QList<LicenceEntry> out;
    for (const QString &family : families) {
        if (!isPlainFamilyName(family))
            continue;
        QFile file(_folder() + QLatin1Char('/') + familyFolderName(family) + QStringLiteral("/LICENSE.txt"));
        if (file.open(QIODevice::ReadOnly))
            out.push_back({{family}, QString::fromUtf8(file.readAll())});
    }
    return out;
}

} // namespace lectorio
