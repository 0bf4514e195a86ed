/*
 * Turns one JSON object of the classic verses into a FeaturedVerse, building its distribution
 * share by share with the second converter.
 */
#include "features/analyze/application/classic_verses_loader.h"

#include "utils/json_numbers.h"

namespace lectorio {

FeaturedVerse ClassicVersesLoader::_verseFromJson(const Json &object)
{
    PassageRef ref = passageRefFromJson(object);
    // The reference comes from the same object, not a nested one. Kind and companions are fixed,
    // so each result is a single passage.
    return {.ref = std::move(ref),
            .kindLabel = json::optionalString(object, "kindLabel").value_or(QStringLiteral("Interpretive Analysis")),
            .hook = json::stringOr(object, "hook"),
            .distribution = json::optionalList(object, "distribution", &ClassicVersesLoader::_shareFromJson),
            .kind = FeaturedAnalysisKind::verse,
            .companions = {}};
}

ThemeShare ClassicVersesLoader::_shareFromJson(const Json &object)
{
    json::requireObject(object, "share");
    return {.name = json::requireString(object, "name"),
            .hue = analyzeHueNamed(json::requireString(object, "hue")),
            .percent = json::requireTruncatedInt(object, "percent")};
}

} // namespace lectorio
