#pragma once

// The suggestions a new study's connect sheet offers: the most-voted
// cross references of its verses that it is not yet linked to.

#include "services/study/cross_reference_resolver.h"

#include <QPointer>

#include <optional>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;

inline constexpr int kConnectSuggestionLimit = 12;

// None when the passage is missing, its book unknown, or every candidate is
// already linked (or there are none); each reason is logged.
[[nodiscard]] QCoro::Task<std::optional<NewStudyConnectData>>
loadNewStudyConnectData(QPointer<BibleStudyStore> store, BibleJsonService &text, QString passageId);
// The cross references from the reference's verses, each target once, most votes first.
[[nodiscard]] QCoro::Task<QList<CrossReference>> rangeCrossRefs(QString bookId, BibleReference reference);
// "Genesis 1:3", or "Genesis 1:3–5".
[[nodiscard]] QString connectSourceLabel(const BibleReference &reference);

} // namespace lectorio
