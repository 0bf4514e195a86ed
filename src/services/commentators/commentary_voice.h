#pragma once

// One commentator's excerpts on a passage, grouped from the flat list of
// installed and online excerpts, with the facts the cards, the copy and the
// comparison derive from them. Pure values, computed on every call.

#include "models/commentary/commentary.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace lectorio {

enum class CommentaryTranslationVariant { modern, original };

// Tested after trimming the leading white space; case-sensitive. A missing work is never marked.
[[nodiscard]] bool isModernTranslationWork(const std::optional<QString> &work);
[[nodiscard]] bool isOriginalLanguageWork(const std::optional<QString> &work);

// The work's title without its translation marker ("Modern (AI translation) —
// Homilies on Genesis" and "Original (Homilies on Genesis)" give
// "Homilies on Genesis"); empty for an original work without a parenthesised title.
[[nodiscard]] QString commentaryWorkBase(const QString &work);

struct CommentaryVoice final {
    QString author;
    CommentaryCategory category = CommentaryCategory::westernTheology;
    std::optional<QString> portraitPath;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    // Never empty, in input order.
    QList<CommentaryEntry> entries;
    // The text being read and its book id: the voice names its verses as that
    // text numbers them, while its entries keep the common numbering the
    // commentaries use. Empty: the common numbering.
    QString readingTranslationId;
    QString bookId;

    [[nodiscard]] bool hasTranslationVariants() const;
    // The variant's marked entries together with the unmarked ones, in order.
    [[nodiscard]] QList<CommentaryEntry> entriesFor(CommentaryTranslationVariant variant) const;
    // Distinct trimmed, non-blank works in first-seen order.
    [[nodiscard]] QStringList works() const;
    // Distinct non-empty bases of works(), in first-seen order.
    [[nodiscard]] QStringList baseWorks() const;
    // The single base work, "<n> sources", or none.
    [[nodiscard]] std::optional<QString> sourceLabel() const;
    [[nodiscard]] bool spansVerses() const;
    // Every excerpt comes from the catalogue: the work is not on the device.
    [[nodiscard]] bool readOnline() const;
    // "<book> <chapter>:<verse span>" from the first verse of the entries to
    // the last one they cover, runs included: "3", "3–5" or "25–3:5".
    [[nodiscard]] QString reference() const;
    [[nodiscard]] QString verseSpan() const;
    // The verses one of its entries covers after the chapter, as the text being read numbers them.
    [[nodiscard]] QString entryVerses(const CommentaryEntry &entry) const;

    friend bool operator==(const CommentaryVoice &, const CommentaryVoice &) = default;

private:
    // A common run's ends as the text being read numbers them.
    [[nodiscard]] std::pair<CommentaryRunEnd, CommentaryRunEnd> _asRead(const CommentaryRunEnd &low,
                                                                        const CommentaryRunEnd &high) const;
};

// One voice per author and category value, in first-seen order; authors compared exactly.
// Their verses named as `readingTranslationId` numbers them (empty: the common numbering).
[[nodiscard]] QList<CommentaryVoice> groupCommentaryVoices(const QList<CommentaryEntry> &entries,
                                                          const QString &readingTranslationId = {},
                                                          const QString &bookId = {});

} // namespace lectorio
