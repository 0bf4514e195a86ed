#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace lectorio::bible_import {

// The short English gloss of an imported dictionary entry: the definition's
// first clause without asides, past a leading clause that repeats the
// derivation; the first item of the KJV usage when that clause is empty or
// names a Strong's number. A definition that is only an abstract noun coined
// on an adjective ("luminousness", "deathlessness") is glossed by the KJV's
// commonest rendering of the word ("light") when its usage lists it.
[[nodiscard]] QString strongsGloss(const nlohmann::ordered_json &entry, const QString &commonestRendering = {});

// The first item of a KJV usage: "(feast of) charity(-ably), dear, love." → "charity".
[[nodiscard]] QString firstUsageItem(const QString &usage);

// The text without parenthesised asides, nested ones too; an unmatched ")"
// closes an aside opened before the text, so what precedes it goes as well.
[[nodiscard]] QString withoutAsides(const QString &text);

// An imported entry's text field, "" when it has none.
[[nodiscard]] QString entryText(const nlohmann::ordered_json &entry, const char *key);
[[nodiscard]] QString entryMetadataText(const nlohmann::ordered_json &entry, const char *key);

} // namespace lectorio::bible_import
