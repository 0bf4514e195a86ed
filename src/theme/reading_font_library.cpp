/*
 * Finds a family's font files on disk, registers them with Qt's font database and remembers the
 * name to ask for. The slow part, _registerFiles(), may run early on a pool thread through
 * loadAside(); load() then picks up that result, or does the work itself, and passes it to
 * _answer(), which may add a substitution. Futures under way sit in _aside behind a mutex, while
 * _cache has no lock and is not touched by the pool tasks.
 */
#include "theme/reading_font_library.h"

#include "config/app_paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace lectorio {

namespace {

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Family names become paths; only plain names (ASCII letters, digits and
// inner spaces, a letter or digit first) are looked up.
bool isPlainFamilyName(const QString &family)
{
    if (family.isEmpty() || !isAsciiLetterOrDigit(family.front()))
        return false;
    // Dots and slashes fail here, so a name cannot lead out of the fonts folder.
    return std::all_of(family.cbegin(), family.cend(), [](QChar c) { return c == u' ' || isAsciiLetterOrDigit(c); });
}

// "EB Garamond" becomes "eb-garamond".
QString familyFolderName(const QString &family) { return family.toLower().replace(QLatin1Char(' '), QLatin1Char('-')); }

QStringList familyFiles(const QString &fontsDir, const QString &family)
{
    // A single file wins; the folder is then not looked at.
    const QString single = fontsDir + QLatin1Char('/') + family + QStringLiteral(".ttf");
    if (QFileInfo::exists(single))
        return {single};
    const QDir folder(fontsDir + QLatin1Char('/') + familyFolderName(family));
    QStringList files;
    // Sorted by name, so the first family registered, which _answer() may fall back on, does not
    // depend on disk order.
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

ReadingFontLibrary::~ReadingFontLibrary()
{
    // The pool tasks do not take this mutex, so waiting with it held cannot deadlock.
    const QMutexLocker locked(&_asideGuard);
    for (const std::shared_future<QStringList> &registering : std::as_const(_aside))
        registering.wait();
}

QString ReadingFontLibrary::_folder() const { return _fontsDir.value_or(assetPath(QStringLiteral("fonts"))); }

std::optional<QString> ReadingFontLibrary::load(const QString &family)
{
    if (const auto cached = _cache.constFind(family); cached != _cache.constEnd())
        return *cached;
    std::shared_future<QStringList> aside;
    {
        const QMutexLocker locked(&_asideGuard);
        // Taken out under the lock but waited for after it, so a slow registration does not hold
        // up other callers.
        aside = _aside.take(family);
    }
    const auto answer = _answer(family, aside.valid() ? aside.get() : _registerFiles(family));
    // A failure is cached too, so a missing family is searched for and warned about once.
    _cache.insert(family, answer);
    return answer;
}

bool ReadingFontLibrary::isRequested(const QString &family) const
{
    const QMutexLocker locked(&_asideGuard);
    return _cache.contains(family) || _aside.contains(family);
}

void ReadingFontLibrary::loadAside(const QString &family)
{
    if (_cache.contains(family))
        return;
    const QMutexLocker locked(&_asideGuard);
    if (_aside.contains(family))
        return;
    // The future goes in before the task starts, so a load() right after finds it; the shared
    // pointer lets a copyable task hold the move-only promise.
    auto registered = std::make_shared<std::promise<QStringList>>();
    _aside.insert(family, registered->get_future().share());
    QThreadPool::globalInstance()->start([this, family, registered] { registered->set_value(_registerFiles(family)); });
}

QStringList ReadingFontLibrary::_registerFiles(const QString &family) const
{
    QStringList registered;
    if (!isPlainFamilyName(family))
        return registered;
    for (const QString &file : familyFiles(_folder(), family)) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            qWarning().noquote() << "[fonts] unreadable font file:" << file;
            continue;
        }
        // Several files, such as a regular and a bold, often report the same family.
        for (const QString &name : QFontDatabase::applicationFontFamilies(id))
            if (!registered.contains(name))
                registered.push_back(name);
    }
    return registered;
}

std::optional<QString> ReadingFontLibrary::_answer(const QString &family, const QStringList &registered) const
{
    // Tested again because a refused name also arrives with an empty list, which would otherwise
    // log missing files.
    if (!isPlainFamilyName(family))
        return std::nullopt;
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
        // A family without a licence file is left out without a warning.
        if (file.open(QIODevice::ReadOnly))
            out.push_back({{family}, QString::fromUtf8(file.readAll())});
    }
    return out;
}

} // namespace lectorio
