#include "services/study/notes/note_document_text.h"

#include "services/study/notes/note_document.h"

#include <QStringList>

namespace lectorio {
namespace {

constexpr qsizetype kNoteTitleLength = 60;

} // namespace

QString plainTextProjection(const QString &content)
{
    const NoteDocument document = NoteDocument::decode(content);
    QStringList pieces;
    for (const NoteBlock &block : document.blocks) {
        if (block.unreadable)
            continue;
        if (block.isEmbed) {
            const QString snapshot = block.snapshot.trimmed();
            pieces.push_back(snapshot.isEmpty() ? block.label : block.label + QStringLiteral(": ") + snapshot);
            continue;
        }
        const QString text = block.text.trimmed();
        if (!text.isEmpty())
            pieces.push_back(text);
    }
    return pieces.join(QStringLiteral("\n\n")).trimmed();
}

QString noteTitleFromContent(const QString &content)
{
    const QStringList lines = plainTextProjection(content).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.size() <= kNoteTitleLength)
            return trimmed;
        return trimmed.left(kNoteTitleLength) + QChar(0x2026);
    }
    return QStringLiteral("Note");
}

} // namespace lectorio
