/*
 * Scans a section's proof texts in order and joins the distinct citations that cover one verse;
 * the contains check compares citation text, not proofs.
 */
#include "features/verse_sheet/application/confession_citations.h"

#include <QStringList>

namespace lectorio {

QString matchingConfessionCitations(const ConfessionSection &section, const QString &bookId, int chapter, int verse)
{
    QStringList citations;
    for (const ConfessionProofText &proof : section.proofTexts)
        if (proof.matchesVerse(bookId, chapter, verse) && !citations.contains(proof.citation))
            citations.append(proof.citation);
    return citations.join(QStringLiteral("; "));
}

} // namespace lectorio
