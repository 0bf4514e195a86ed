/*
 * Turns a card choice into one '|'-joined string and back, and derives changed copies and a usable
 * variant index. The variant is copied and stored raw and bounded on reading by safeVariant(), so
 * a number too large for one style survives a switch to another.
 */
#include "features/share_card/application/share_card_config.h"

#include <QStringList>

namespace lectorio {

ShareCardConfig ShareCardConfig::copyWith(const Changes &changes) const
{
    return ShareCardConfig{.style = changes.style.value_or(style),
                           .swatchId = changes.swatchId.value_or(swatchId),
                           .fontId = changes.fontId.value_or(fontId),
                           .variant = changes.variant.value_or(variant)};
}

int ShareCardConfig::safeVariant() const
{
    const auto count = int(shareCardSpec(style).variants.size());
    if (count == 0)
        return 0;
    // The remainder keeps the sign of the variant: with three variants 7 gives 1, while -1 gives
    // -1 and is lifted to 2.
    const int reduced = variant % count;
    return reduced < 0 ? reduced + count : reduced;
}

QString ShareCardConfig::encode() const
{
    // Nothing is escaped, so the ids must not contain the separator.
    return QStringList{shareCardStyleName(style), swatchId, fontId, QString::number(variant)}.join(QLatin1Char('|'));
}

ShareCardConfig ShareCardConfig::decode(const QString &stored)
{
    // Empty parts are kept, so an empty id does not shift the fields after it.
    const QStringList parts = stored.split(QLatin1Char('|'));
    if (parts.size() < 4)
        return {};
    bool ok = false;
    const int variant = parts[3].toInt(&ok, 10);
    return ShareCardConfig{.style = shareCardStyleNamed(parts[0]).value_or(ShareCardStyle::studio),
                           .swatchId = parts[1],
                           .fontId = parts[2],
                           .variant = ok ? variant : 0};
}

} // namespace lectorio
