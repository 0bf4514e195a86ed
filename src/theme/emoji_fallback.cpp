#include "theme/emoji_fallback.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QThread>

namespace lectorio {
namespace {

// Asking the font database goes through fontconfig each time, a tenth of a
// millisecond that every row of text set in a reading font would pay; the
// answers hold until the fonts change.
class KnownFamilies final {
public:
    static KnownFamilies &instance()
    {
        static KnownFamilies families;
        return families;
    }

    bool has(const QString &family)
    {
        QMutexLocker lock(&_guard);
        _watchFonts();
        if (const auto found = _known.constFind(family); found != _known.constEnd())
            return *found;
        const int generation = _generation;
        lock.unlock();
        const bool answer = QFontDatabase::hasFamily(family);
        lock.relock();
        if (_watching && generation == _generation)
            _known.insert(family, answer);
        return answer;
    }

private:
    // Only once the application exists, in its thread; until then nothing is kept.
    void _watchFonts()
    {
        if (_watching || !qGuiApp || QThread::currentThread() != qGuiApp->thread())
            return;
        _watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] {
            const QMutexLocker lock(&_guard);
            _known.clear();
            ++_generation;
        }, Qt::DirectConnection);
    }

    QMutex _guard;
    QHash<QString, bool> _known;
    int _generation = 0;
    bool _watching = false;
};

} // namespace

QFont withEmojiFallback(QFont font)
{
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
    if (families.contains(kEmojiFamily))
        return font;
    // A generic name ("Sans Serif") matches only on its own, never in a list
    // of families: the family it stands for is named instead.
    if (!KnownFamilies::instance().has(families.constFirst()))
        families.first() = QFontInfo(font).family();
    families.append(kEmojiFamily);
    font.setFamilies(families);
    return font;
}

} // namespace lectorio
