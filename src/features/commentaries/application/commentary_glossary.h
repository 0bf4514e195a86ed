#pragma once

// The Latin and scholarly abbreviations of old commentaries with what they
// stand for, and where the not yet marked ones occur in a text.

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <span>

namespace lectorio {

struct CommentaryGloss final {
    QString expansion;
    QString meaning;
};

struct CommentaryGlossaryEntry final {
    const char *abbreviation;
    const char *expansion;
    const char *meaning;
};

struct GlossHit final {
    qsizetype start = 0;
    qsizetype end = 0; // exclusive, UTF-16 units
    QString abbreviation;

    friend bool operator==(const GlossHit &, const GlossHit &) = default;
};

// In the table's order.
[[nodiscard]] std::span<const CommentaryGlossaryEntry> commentaryGlossary();
[[nodiscard]] std::optional<CommentaryGloss> commentaryGlossFor(const QString &abbreviation);
// The first occurrence of each abbreviation not in `marked`, in text order;
// "Heb." before a chapter number is the book of Hebrews and not marked.
[[nodiscard]] QList<GlossHit> findGlosses(const QString &text, const QSet<QString> &marked);

} // namespace lectorio
