#pragma once

#include "models/confessions/confession_chapter.h"
#include "models/confessions/confession_meta.h"

namespace lectorio {

// A confession, creed or catechism: its meta and its chapters in order.
struct ConfessionDocument {
    ConfessionMeta meta;
    QList<ConfessionChapter> chapters;

    // Lenient: every key may be missing; a value of a wrong type throws
    // JsonError and no partial document is returned.
    [[nodiscard]] static ConfessionDocument fromJson(const Json &object);
    [[nodiscard]] ConfessionDocument copyWith(const ConfessionMeta &meta) const;

    // A fresh list of every section, chapter by chapter.
    [[nodiscard]] QList<ConfessionSection> sections() const;
    // The first section with this id, or null.
    [[nodiscard]] const ConfessionSection *sectionById(const QString &id) const;
    // The first chapter holding a section with the same id, or null.
    [[nodiscard]] const ConfessionChapter *chapterOf(const ConfessionSection &section) const;
    // The section's title, else its chapter's title, else the chapter's label (trimmed).
    [[nodiscard]] QString headingFor(const ConfessionSection &section) const;
    [[nodiscard]] bool hasModernText() const;
    // Any section with words to read: a document shipped as an outline only has none.
    [[nodiscard]] bool hasText() const;
};

} // namespace lectorio
