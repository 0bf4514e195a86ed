/*
 * Maps the kind of a finished track to its review trigger; an absent kind, or one that matches
 * none of the three names exactly, leaves the review service untouched.
 */
#include "services/hymns/playback/hymn_playback_review_delight.h"

#include "services/app_review/app_review_service.h"

namespace lectorio {

void recordPlaybackDelight(const std::optional<QString> &kind)
{
    if (!kind)
        return;
    if (*kind == QLatin1String("hymn"))
        AppReviewService::instance().recordDelight(AppReviewTrigger::hymnPlaybackFinished);
    else if (*kind == QLatin1String("confession"))
        AppReviewService::instance().recordDelight(AppReviewTrigger::confessionNarrationFinished);
    else if (*kind == QLatin1String("letter"))
        AppReviewService::instance().recordDelight(AppReviewTrigger::letterNarrationFinished);
}

} // namespace lectorio
