#pragma once

// What the verse sheet hands the study assistant: the conversation's context
// (label, description, summary of the verse, input hint) and the first prompt.

#include <QString>

#include <optional>

namespace lectorio {

class BibleJsonService;

struct VerseAssistantRequest {
    QString label;
    QString description;
    QString summary;
    QString inputHint;
    QString prompt;
    friend bool operator==(const VerseAssistantRequest &, const VerseAssistantRequest &) = default;
};

// The request for a verse: `verseText` is the verse as already loaded in a
// translation the assistant may read, `aiLabel` and `provenance` describe it.
[[nodiscard]] VerseAssistantRequest verseAssistantRequest(const QString &reference,
                                                          const std::optional<QString> &verseText,
                                                          const QString &aiLabel, const QString &provenance);

// The request from what the reader holds in memory for the verse now.
[[nodiscard]] VerseAssistantRequest verseAssistantRequestFor(const BibleJsonService &text, const QString &bookName,
                                                             const QString &bookId, int chapter, int verse,
                                                             const QString &translationId);

} // namespace lectorio
