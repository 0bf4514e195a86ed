#pragma once

// What the confession reader shows for its state: the visible sections, the
// summary over them, the related documents, and the labels of sections in the
// contents index and the narration views.

#include "models/confessions/confession_document.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct ConfessionReaderView {
    // Absent only for a document without chapters.
    std::optional<ConfessionChapter> currentChapter;
    bool continuous = true;
    QList<ConfessionSection> visibleSections;
    std::optional<ConfessionSection> focusSection;
};

// The chapter filter: a chapter number, 0 for all chapters, or absent for the
// selected section's chapter (else all).
[[nodiscard]] ConfessionReaderView confessionReaderDerive(const std::optional<QString> &selectedId,
                                                          const ConfessionDocument &document, const QString &query,
                                                          std::optional<int> chapterFilter);

struct ConfessionReaderSummary {
    QString kicker;
    QString title;
};

// All chapters as section cards count the sections under their entry label
// ("sections", "questions"): "Full Text" belongs to the continuous text.
[[nodiscard]] ConfessionReaderSummary confessionReaderSummary(int chapterCount, const QString &chapterLabel,
                                                              const QString &chapterTitle, int visibleCount,
                                                              const QString &query, bool continuous,
                                                              bool sectionCards = false,
                                                              const QString &entryLabel = QStringLiteral("sections"));

// At most three: those sharing a tradition with the document, else any others.
[[nodiscard]] QList<ConfessionDocument> confessionRelatedDocuments(const QList<ConfessionDocument> &all,
                                                                   const ConfessionDocument &document);

// Title, label (" — " title), a blank line and the first wording.
[[nodiscard]] QString confessionSectionCopyText(const ConfessionDocument &document, const ConfessionSection &section);
[[nodiscard]] QString confessionEntryLabel(const ConfessionDocument &document);
[[nodiscard]] QString confessionSearchHint(const ConfessionDocument &document);
[[nodiscard]] std::optional<QString> confessionSpellingNote(const ConfessionDocument &document);

[[nodiscard]] QString confessionShortLabel(const ConfessionDocument &document, const ConfessionSection &section);
[[nodiscard]] QString confessionAnchorLabel(const ConfessionDocument &document, const ConfessionSection &section,
                                            bool modern, bool showChapterTitle = true);
// The section's chapter title (else the first chapter's); empty without chapters.
[[nodiscard]] QString confessionChapterTitleFor(const ConfessionDocument &document, const ConfessionSection &section);
// Up to 52 characters of the collapsed text, cut at a late space, with "…".
[[nodiscard]] QString confessionSectionIncipit(const QString &text);

} // namespace lectorio
