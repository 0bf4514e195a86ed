/*
 * Reads built-in asset text and converts its hue names and passage objects into the Analyze types,
 * with a lenient fallback for hues and strict checks for passages.
 */
#include "features/analyze/application/analyze_asset_json.h"

#include "services/asset_packs/asset_pack_service.h"
#include "utils/json_numbers.h"

namespace lectorio {

QCoro::Task<QString> readBuiltInAnalyzeAsset(QString path)
{
    co_return AssetPacks::loadBuiltIn(path);
}

AnalyzeHue analyzeHueNamed(const QString &name)
{
    if (name == QLatin1String("amber"))
        return AnalyzeHue::amber;
    if (name == QLatin1String("periwinkle"))
        return AnalyzeHue::periwinkle;
    if (name == QLatin1String("teal"))
        return AnalyzeHue::teal;
    return AnalyzeHue::sky;
}

PassageRef passageRefFromJson(const Json &object)
{
    // Checked first, so a value that is not an object fails as a passage before its fields are
    // read; only verseEnd may be absent.
    json::requireObject(object, "passage");
    return {.bookId = json::requireString(object, "bookId"),
            .book = json::requireString(object, "book"),
            .chapter = json::requireTruncatedInt(object, "chapter"),
            .verseStart = json::requireTruncatedInt(object, "verseStart"),
            .verseEnd = json::optionalTruncatedInt(object, "verseEnd")};
}

} // namespace lectorio
