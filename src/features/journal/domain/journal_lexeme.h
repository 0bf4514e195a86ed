#pragma once

// The Greek, Hebrew and Aramaic words a sermon discussed, read from the
// envelope's "words".

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

enum class LexemeLanguage { greek, hebrew, aramaic, unknown };

// "Greek", "Hebrew", "Aramaic"; empty for unknown.
[[nodiscard]] QString lexemeLanguageLabel(LexemeLanguage language);

struct JournalLexeme final {
    // Trimmed and never empty.
    QString word;
    LexemeLanguage language = LexemeLanguage::unknown;
    QString ref;
    QString gloss;
    std::optional<int> timestamp;

    [[nodiscard]] QString timestampLabel() const;

    // One word per lower-cased word and language; empty for a missing or broken envelope.
    [[nodiscard]] static QList<JournalLexeme> listFromEnvelope(const std::optional<QString> &references);

    friend bool operator==(const JournalLexeme &, const JournalLexeme &) = default;
};

} // namespace lectorio
