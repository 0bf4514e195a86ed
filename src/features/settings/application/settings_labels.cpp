#include "features/settings/application/settings_labels.h"

#include "constants/bible_translations.h"

#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace lectorio {

QString fontSizeLabel(double size)
{
    return QStringLiteral("Font Size: ") + QString::number(std::lround(size)) + QStringLiteral("pt");
}

QString scoreZoomLabel(double zoom)
{
    return QStringLiteral("Music Sheet Zoom: ") + QString::number(std::lround(zoom * 100)) + QStringLiteral("%");
}

QString fontWeightLabel(int weight)
{
    switch (weight) {
    case 400:
        return QStringLiteral("Regular");
    case 500:
        return QStringLiteral("Medium");
    case 600:
        return QStringLiteral("Semibold");
    case 700:
        return QStringLiteral("Bold");
    default:
        return QString::number(weight);
    }
}

QString bibleVersionLabel(const QString &translationId)
{
    if (const BibleTranslation *translation = translationById(translationId))
        return translation->abbreviation;
    return translationId.toUpper();
}

QString hideMenuLabel(HideMenuBarMode mode)
{
    switch (mode) {
    case HideMenuBarMode::never:
        return QStringLiteral("Never");
    case HideMenuBarMode::onScroll:
        return QStringLiteral("On Scroll");
    case HideMenuBarMode::always:
        return QStringLiteral("Always");
    }
    return QStringLiteral("Never");
}

QString reminderTimeFormat(const QLocale &locale)
{
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

QString reminderTimeLabel(int minutes, const QLocale &locale)
{
    // Whole minutes floor-divided, so a stray negative value still names a time.
    const int hour = int(std::floor(minutes / 60.0));
    const int minute = minutes - hour * 60;
    return locale.toString(QTime(((hour % 24) + 24) % 24, minute), reminderTimeFormat(locale));
}

} // namespace lectorio
