/*
 * Reads a document's description from JSON and makes altered copies of it. Missing keys fall back
 * to defaults, while tradition and period stay unset so that absence remains visible.
 */
#include "models/confessions/confession_meta.h"

#include "utils/json_numbers.h"

namespace lectorio {

ConfessionMeta ConfessionMeta::fromJson(const Json &object)
{
    json::requireObject(object, "meta");
    ConfessionMeta m;
    m.id = json::stringOr(object, "id");
    m.title = json::stringOr(object, "title");
    m.abbreviation = json::stringOr(object, "abbreviation");
    // The fallback is the member's initial value, so the default kind is written in one place.
    m.kind = json::stringOr(object, "kind", m.kind);
    m.tradition = json::optionalString(object, "tradition");
    m.period = json::optionalString(object, "period");
    m.description = json::stringOr(object, "description");
    m.source = json::stringOr(object, "source");
    m.sourceUrl = json::stringOr(object, "sourceUrl");
    m.modernSource = json::stringOr(object, "modernSource");
    m.version = json::intFieldOr(object, "version", 1);
    return m;
}

ConfessionMeta ConfessionMeta::copyWith(std::optional<QString> id_, std::optional<QString> title_,
                                        std::optional<QString> abbreviation_, std::optional<QString> kind_,
                                        std::optional<QString> tradition_, std::optional<QString> period_,
                                        std::optional<QString> description_, std::optional<QString> source_,
                                        std::optional<QString> sourceUrl_, std::optional<int> version_) const
{
    // Starting from a full copy carries over every field that has no argument.
    ConfessionMeta m = *this;
    // A given value replaces the old one even if it is an empty string.
    if (id_) m.id = *id_;
    if (title_) m.title = *title_;
    if (abbreviation_) m.abbreviation = *abbreviation_;
    if (kind_) m.kind = *kind_;
    // Assigned without unwrapping, since the field is itself optional. An empty argument means
    // "keep", so this method cannot unset a tradition or period.
    if (tradition_) m.tradition = tradition_;
    if (period_) m.period = period_;
    if (description_) m.description = *description_;
    if (source_) m.source = *source_;
    if (sourceUrl_) m.sourceUrl = *sourceUrl_;
    if (version_) m.version = *version_;
    return m;
}

} // namespace lectorio
