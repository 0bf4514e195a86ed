/*
 * Tells retired slide keys from live ones by the list that liveFunnelSlideKeys returns, and joins
 * slide counts into one line of text.
 */
#include "features/admin/application/admin_onboarding_live_flow.h"

#include "services/onboarding/onboarding_slide_keys.h"

#include <QSet>
#include <QStringList>

namespace lectorio {

namespace {

// Built on the first call and kept until the program ends, so later calls do not read the key list
// again.
const QSet<QString> &_liveSlides()
{
    static const QSet<QString> live = [] {
        const QStringList keys = liveFunnelSlideKeys();
        return QSet<QString>(keys.begin(), keys.end());
    }();
    return live;
}

} // namespace

bool isRetiredSlide(const QString &slide)
{
    return !_liveSlides().contains(slide);
}

QString retiredSummary(const QList<RetiredSlideCount> &slides)
{
    QStringList parts;
    for (const RetiredSlideCount &slide : slides) {
        if (slide.count > 0)
            parts.append(slide.label + QLatin1Char(' ') + QString::number(slide.count));
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

} // namespace lectorio
