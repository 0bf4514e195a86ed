#pragma once

// Where an English (KJV-numbered) verse stands in the Hebrew editions and in
// the Septuagint, from "assets/readings/versification.json" and
// "assets/readings/lxx_versification.json".

#include "utils/json.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct HebrewVerse {
    int chapter = 0;
    int verse = 0;
};

struct OtVersification {
    static inline const QString kAsset = QStringLiteral("assets/readings/versification.json");

    // Book id → "<chapter>:<verse>" → the Hebrew verse; only verses that move.
    QHash<QString, QHash<QString, HebrewVerse>> books;

    // One read shared by the process; a failure, or a map this installation
    // does not include, gives the identity map and is forgotten, so the next
    // call reads again.
    [[nodiscard]] static QCoro::Task<OtVersification> load();
    // Throws JsonError when an entry of two items is not two integers.
    [[nodiscard]] static OtVersification fromJson(const Json &root);
    static void resetForTesting();
};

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

    // As the Hebrew map's load; without the map the comparison has no Septuagint.
    [[nodiscard]] static QCoro::Task<LxxVersification> load();
    // Never fails for its entries; only text that is not JSON throws.
    [[nodiscard]] static LxxVersification fromJson(const Json &root);
    static void resetForTesting();
};

[[nodiscard]] LxxVersification parseLxxVersification(const QString &text);

// "<chapter>:<verse>", the key of both maps.
[[nodiscard]] QString versificationKey(int chapter, int verse);

} // namespace lectorio
