#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_scripture_ref.h"
#include "utils/json.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace lectorio {

// A letter saved on its own for offline reading: its catalogue object as the
// full letter library received it, body included.
struct DownloadedLetter {
    Json raw = Json::object();
    std::optional<QString> portraitUrl;
    qint64 sizeBytes = 0;
    qint64 downloadedAtMs = 0;

    // Raw "id" when it is text, else "".
    [[nodiscard]] QString id() const;
    // Raw entries over the defaults "full_text_url" "" and "is_public_domain"
    // true. Throws JsonError like Letter::fromJson.
    [[nodiscard]] Letter letter() const;
    // Raw "body" when it is an object.
    [[nodiscard]] std::optional<LetterBody> body() const;
    // The object elements of raw "scripture_refs", with "letter_id" set to id().
    [[nodiscard]] QList<LetterScriptureRef> scriptureRefs() const;
    // The non-empty texts of raw "topics".
    [[nodiscard]] QStringList topicIds() const;

    // "raw" absent or null reads as an empty object; the numbers read null as
    // 0. Throws JsonError on a value of another kind.
    [[nodiscard]] static DownloadedLetter fromJson(const Json &object);
    // "raw", "portrait_url", "size_bytes", "downloaded_at_ms", in that order.
    [[nodiscard]] Json toJson() const;
    bool operator==(const DownloadedLetter &) const = default;
};

// The non-empty texts of a letter object's "topics" list; anything else gives none.
[[nodiscard]] QStringList letterTopicIds(const Json &letter);
// The object elements of a letter object's "scripture_refs", each with "letter_id" set.
[[nodiscard]] QList<LetterScriptureRef> letterScriptureRefs(const Json &letter, const QString &letterId);

} // namespace lectorio
