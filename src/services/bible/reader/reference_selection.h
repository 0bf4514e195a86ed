#pragma once

// The records that carry a references tab's choices to its sheet: one link
// for a reference-weight analysis, or up to six for a joint one, and the
// conversions that name a chosen passage for the analysis.

#include "services/bible/reader/verse_reference.h"
#include "models/analysis/multi_reference_weight.h"
#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

inline constexpr int kMaxSelectedReferences = 6;

struct ReferenceWeightTarget {
    ReferenceLink link;
    BiblePassage passage;
    friend bool operator==(const ReferenceWeightTarget &, const ReferenceWeightTarget &) = default;
};

struct MultiReferenceTarget {
    QList<ReferenceWeightTarget> items;
    QString depth = QStringLiteral("deep");
    friend bool operator==(const MultiReferenceTarget &, const MultiReferenceTarget &) = default;
};

// One value per build of a references tab, made by the sheet that owns the selection.
struct MultiRefSelection {
    QSet<QString> selectedIds;
    std::function<void(const QString &id)> onToggle;
    std::function<void(const MultiReferenceTarget &target)> onAnalyze;
    std::optional<MultiReferenceTarget> target;
    std::function<void()> onClose;
    std::function<void()> onClear;
};

// "song-of-solomon" → "Song Of Solomon": every piece capitalised.
[[nodiscard]] QString capRefBook(const QString &bookId);
// "John 3:16" or "John 3:16-18".
[[nodiscard]] QString passageLabel(const BiblePassage &passage);
[[nodiscard]] MultiRefInput toMultiRefInput(const ReferenceWeightTarget &target);
// A reference type's name in words: causeEffect → "Cause effect".
[[nodiscard]] QString humanizeRefType(ReferenceType type);
// The type's ARGB colour, or none when the labels give it none.
[[nodiscard]] std::optional<quint32> refTypeArgb(ReferenceType type);
// "#RRGGBB" as an opaque ARGB value; none for an empty or unreadable text.
[[nodiscard]] std::optional<quint32> argbOfTypeColour(QString colour);
// A passage text up to its first sentence end followed by white space.
[[nodiscard]] QString firstSentence(const QString &text);

} // namespace lectorio
