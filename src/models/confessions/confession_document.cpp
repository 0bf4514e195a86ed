/*
 * Assembles a document from its meta and chapters and answers questions by walking the chapters in
 * order. Lookups compare section ids and stop at the first match, so ids need to be unique for
 * each section to be reachable. Headings build on the same search to find a section's chapter.
 */
#include "models/confessions/confession_document.h"

namespace lectorio {

ConfessionDocument ConfessionDocument::fromJson(const Json &object)
{
    json::requireObject(object, "confession document");
    ConfessionDocument d;
    // Without a meta object the defaults of ConfessionMeta stay in place.
    if (const Json *meta = json::optionalObjectAt(object, "meta"))
        d.meta = ConfessionMeta::fromJson(*meta);
    d.chapters = json::optionalList(object, "chapters", &ConfessionChapter::fromJson);
    return d;
}

ConfessionDocument ConfessionDocument::copyWith(const ConfessionMeta &newMeta) const
{
    return ConfessionDocument{newMeta, chapters};
}

QList<ConfessionSection> ConfessionDocument::sections() const
{
    QList<ConfessionSection> out;
    for (const auto &chapter : chapters)
        out.append(chapter.sections);
    return out;
}

// The pointer leads into this document's own list, so it must not be used after the document is
// destroyed or its chapters change.
const ConfessionSection *ConfessionDocument::sectionById(const QString &id) const
{
    for (const auto &chapter : chapters) {
        for (const auto &section : chapter.sections) {
            if (section.id == id)
                return &section;
        }
    }
    return nullptr;
}

const ConfessionChapter *ConfessionDocument::chapterOf(const ConfessionSection &section) const
{
    for (const auto &chapter : chapters) {
        for (const auto &candidate : chapter.sections) {
            // Matching by id rather than by address lets callers pass a copy, such as one from
            // sections().
            if (candidate.id == section.id)
                return &chapter;
        }
    }
    return nullptr;
}

QString ConfessionDocument::headingFor(const ConfessionSection &section) const
{
    // Titles made of blanks count as missing. A section with no title in a chapter labelled
    // "Chapter 2" that has no title either is headed "Chapter 2".
    if (const QString title = section.title.trimmed(); !title.isEmpty())
        return title;
    const ConfessionChapter *chapter = chapterOf(section);
    // A section foreign to this document, with no title of its own, gets an empty heading.
    if (!chapter)
        return {};
    if (const QString title = chapter->title.trimmed(); !title.isEmpty())
        return title;
    return chapter->label.trimmed();
}

bool ConfessionDocument::hasModernText() const
{
    for (const auto &chapter : chapters) {
        for (const auto &section : chapter.sections) {
            if (section.hasModernText())
                return true;
        }
    }
    return false;
}

bool ConfessionDocument::hasText() const
{
    for (const ConfessionChapter &chapter : chapters)
        for (const ConfessionSection &section : chapter.sections)
            if (!section.text.trimmed().isEmpty())
                return true;
    return false;
}

} // namespace lectorio
