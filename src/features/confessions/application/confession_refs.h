#pragma once

// Confession references: the document id, "::" and the section id ("*" for
// the whole document), as bookmarks, recent visits and highlights keep them.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

inline const QString kWholeDocumentSection = QStringLiteral("*");

// A parsed reference; the section part may itself contain "::".
struct ConfessionBookmarkRef {
    QString documentId;
    QString sectionId;

    friend bool operator==(const ConfessionBookmarkRef &, const ConfessionBookmarkRef &) = default;
};

[[nodiscard]] QString encodeConfessionRef(const QString &documentId, const QString &sectionId);
// Split at the first "::" when both parts are non-empty; none otherwise.
[[nodiscard]] std::optional<ConfessionBookmarkRef> parseConfessionRef(const QString &ref);
// Valid references only, each once (the first stays), in order; at most maxItems when given.
[[nodiscard]] QStringList sanitizeConfessionRefs(const QStringList &refs, std::optional<int> maxItems = std::nullopt);
// The section ids of the valid references of one document, in order.
[[nodiscard]] QStringList confessionSectionIdsForDocument(const QStringList &refs, const QString &documentId);

} // namespace lectorio
