/*
 * Supplies the colours, text styles and route helper that the history views share. An entry's
 * colour is found in steps: its anchor year gives the era, and the era's id gives the accent.
 * eraMark and inkOnLightChip then adapt an accent to the place where it is drawn.
 */
#include "shared/widgets/catalog/history_style.h"

#include "shared/navigation/router.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QHash>

namespace lectorio {

QColor historyCream() { return QColor(0xF8, 0xF4, 0xEC); }

// The same cream with an alpha of 199 out of 255, about 78 percent opaque.
QColor historyCreamMuted() { return QColor(0xF8, 0xF4, 0xEC, 0xC7); }

QColor eraAccent(const QString &eraId)
{
    static const QHash<QString, QColor> accents{
        {QStringLiteral("early"), QColor(0x3D, 0x4C, 0x8F)}, {QStringLiteral("medieval"), QColor(0x2A, 0x6F, 0x78)},
        {QStringLiteral("c16"), QColor(0x8E, 0x3B, 0x2F)},   {QStringLiteral("c17"), QColor(0x3B, 0x70, 0x54)},
        {QStringLiteral("c18"), QColor(0x94, 0x67, 0x12)},   {QStringLiteral("c19"), QColor(0x6B, 0x3A, 0x6A)},
    };
    // An id that is not in the table gets the same colour as "c16".
    return accents.value(eraId, QColor(0x8E, 0x3B, 0x2F));
}

QColor entryAccent(const HistoryEntry &entry) { return eraAccent(eraOfYear(entry.anchor).id); }

QColor eraMark(const QString &eraId, const QColor &background) { return readableHueOn(eraAccent(eraId), background, 3.0); }

QColor inkOnLightChip(const QColor &accent)
{
    // Darkens by scaling each channel to 45 percent: the accent (142, 59, 47) becomes (64, 27,
    // 21). The result is opaque, whatever the accent's alpha.
    const auto toward = [](int c) { return int(std::lround(c * 0.45)); };
    return QColor(toward(accent.red()), toward(accent.green()), toward(accent.blue()));
}

KitTextStyle kickerStyle(ColourRole colour)
{
    return {.font = kitFont(11, 800, 0.9), .colour = std::move(colour), .wrap = false};
}

KitTextStyle sectionTitleStyle() { return {.font = kitFont(20, 800, -0.2), .colour = &AppColors::text, .wrap = false}; }

KitText *historySectionTitle(const QString &text)
{
    auto *title = new KitText(text, sectionTitleStyle());
    title->setObjectName(QStringLiteral("HistorySectionTitle"));
    return title;
}

void pushHistoryRoute(Router *router, const QString &location)
{
    if (router)
        router->push(location);
}

} // namespace lectorio
