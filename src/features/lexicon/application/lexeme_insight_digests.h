#pragma once

// The measured figures an AI word reading is asked about, one fact a line:
// the texts are part of the request and are written exactly.

#include "features/lexeme_analysis/application/author_share.h"
#include "features/lexeme_analysis/application/lexeme_collocation.h"
#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexicon/application/root_family.h"

#include <QString>

#include <optional>

namespace lectorio {

struct LexiconBookNames;

// "noun", "verb" or "adjective", as the collocates are written; "other" else.
[[nodiscard]] QString collocatePosName(MorphPos pos);

// The corpus line and the five densest books.
[[nodiscard]] QString historyRows(const LexemeStats &stats, const LexiconBookNames &names);
// The corpus line, one line per attested book, and how many books lack the word.
[[nodiscard]] QString canonDistributionRows(const LexemeStats &stats, const LexiconBookNames &names);
// One line per attested group; empty when none is attested.
[[nodiscard]] QString authorShareRows(const AuthorShare &share);
[[nodiscard]] QString collocationRows(const CollocationField &field);

// The family's anchor: its root when listed, else its first member; none
// for a family that lists no member.
[[nodiscard]] std::optional<QString> rootFamilyAnchor(const RootFamily &family);
// The anchor's identity line; none without an anchor.
[[nodiscard]] std::optional<QString> rootFamilyIdentity(const RootFamily &family);
[[nodiscard]] QString rootFamilyRows(const RootFamily &family);

} // namespace lectorio
