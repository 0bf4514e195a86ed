#pragma once

#include "services/lexicon/parsed_morphology.h"
#include "models/lexicon/lexicon_entry_record.h"
#include "services/lexicon/lexicon_source_config.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

enum class LexicalGender { masculine, feminine };

// "Masculine" or "Feminine", the labels of ParsedMorphology::gender.
[[nodiscard]] QString lexicalGenderLabel(LexicalGender gender);

// The gender two Hebrew lexicons give a noun, which corrects the gender the
// tagger read off a plural common noun's ending.
class LexicalGenderLookup final {
public:
    LexicalGenderLookup() = delete;

    // From every entry found for one Hebrew number: the BDB head, else the
    // TBESH grammar.
    [[nodiscard]] static std::optional<LexicalGender> fromEntries(const QList<LexiconEntryRecord> &entries);
    [[nodiscard]] static BdbHeadGender bdbHead(const std::optional<QString> &definition);
    [[nodiscard]] static std::optional<LexicalGender> fromTbesh(const std::optional<QString> &grammar);
    [[nodiscard]] static bool endingTagged(const ParsedMorphology &parsed);
    [[nodiscard]] static ParsedMorphology apply(const ParsedMorphology &parsed, std::optional<LexicalGender> gender);
};

} // namespace lectorio
