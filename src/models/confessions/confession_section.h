#pragma once

#include "models/confessions/confession_proof_text.h"

#include <QList>

namespace lectorio {

// One article, or one question of a catechism.
struct ConfessionSection {
    QString id;
    QString label;
    QString title;
    int chapter = 0;
    QString text;                      // the historical wording
    std::optional<QString> modernText; // trimmed
    QList<ConfessionProofText> proofTexts;

    [[nodiscard]] static ConfessionSection fromJson(const Json &object);

    // Present and not blank.
    [[nodiscard]] bool hasModernText() const;
    [[nodiscard]] QString bodyText(bool modern) const;
    // Each citation text once, first wins; compared exactly.
    [[nodiscard]] QList<ConfessionProofText> uniqueProofTexts() const;
    // Case-insensitive substring of label, title, text and citations.
    [[nodiscard]] bool matchesQuery(const QString &query) const;
};

} // namespace lectorio
