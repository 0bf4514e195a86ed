#include "features/chronology/application/chronology_reading_passage.h"

#include "services/chronology/chronology_index.h"

#include <utility>

namespace lectorio {

std::optional<Pericope> chronologyPassageReadAt(const ChronologyIndex &index, const QString &bookId, int chapter,
                                                int verse)
{
    if (std::optional<Pericope> held = index.forVerse(bookId, chapter, verse))
        return held;
    const std::pair at(chapter, verse);
    std::optional<Pericope> before;
    std::optional<Pericope> after;
    for (const Pericope &p : index.forBook(bookId)) {
        const std::pair start(p.startChapter, p.startVerse);
        const std::pair end(p.endChapter, p.endVerse);
        if (end < at && (!before || std::pair(before->endChapter, before->endVerse) < end))
            before = p;
        else if (at < start && (!after || start < std::pair(after->startChapter, after->startVerse)))
            after = p;
    }
    return before ? before : after;
}

} // namespace lectorio
