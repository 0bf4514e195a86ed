#pragma once

// The theologians and works a sermon cites, read from the envelope's
// "citations", and their link into the user's letters library.

#include "models/letters/letter.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

enum class CitationKind { letter, book, sermon, commentary, confession, quote, other };

struct JournalCitation final {
    // Trimmed and never empty.
    QString author;
    QString work;
    CitationKind kind = CitationKind::other;
    QString gloss;
    std::optional<int> timestamp;

    // "Author — Work", or the author alone without a work.
    [[nodiscard]] QString displayTitle() const;
    [[nodiscard]] QString timestampLabel() const;

    // Empty for a missing or broken envelope, also when some had been read.
    [[nodiscard]] static QList<JournalCitation> listFromEnvelope(const std::optional<QString> &references);

    friend bool operator==(const JournalCitation &, const JournalCitation &) = default;
};

enum class CitationLinkKind { letter, author, none };

struct CitationLink final {
    CitationLinkKind kind = CitationLinkKind::none;
    // None for `none`.
    std::optional<Letter> letter;

    // "/letters/<id>" for a letter, "/letters/author/<slug>" for an author; none for `none`.
    [[nodiscard]] std::optional<QString> route() const;
};

// The letter the citation's work names among the same author's letters, else
// that author's letters, else none. Authors match by their name tokens.
[[nodiscard]] CitationLink resolveCitationLink(const JournalCitation &citation, const QList<Letter> &letters);

} // namespace lectorio
