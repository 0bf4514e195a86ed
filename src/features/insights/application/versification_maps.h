#pragma once

// Where an English (KJV-numbered) verse stands in the Septuagint, from
// "assets/readings/lxx_versification.json". The Hebrew editions' numbering is
// the one versification table's (services/bible/versification).

#include "utils/json.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct LxxTarget {
    QString bookId;
    int chapter = 0;
    int verse = 0;
};

struct LxxVersification {
    static inline const QString kAsset = QStringLiteral("assets/readings/lxx_versification.json");

    // Book id → "<chapter>:<verse>" → the Septuagint verse, or none when the
    // verse has no counterpart there (unlike a missing key: the same verse).
    QHash<QString, QHash<QString, std::optional<LxxTarget>>> books;
    // Book id → keys whose alignment is not to be trusted.
    QHash<QString, QSet<QString>> unreliable;

    // One read shared by the process; a failure, or a map this installation
    // does not include, gives the empty map and is forgotten, so the next call
    // reads again. Without the map the comparison has no Septuagint.
    [[nodiscard]] static QCoro::Task<LxxVersification> load();
    // Never fails for its entries; only text that is not JSON throws.
    [[nodiscard]] static LxxVersification fromJson(const Json &root);
    static void resetForTesting();
};

[[nodiscard]] LxxVersification parseLxxVersification(const QString &text);

// "<chapter>:<verse>", the key of the map.
[[nodiscard]] QString versificationKey(int chapter, int verse);

} // namespace lectorio
