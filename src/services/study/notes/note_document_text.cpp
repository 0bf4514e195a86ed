/*
 * Derives plain text and a title from a stored note by decoding it and walking its blocks in
 * order. plainTextProjection treats blocks as separate paragraphs, while noteTitleFromContent
 * rebuilds the first line across block borders and stops as soon as it has one.
 */
#include "services/study/notes/note_document_text.h"

#include "services/study/notes/note_document.h"

#include <QStringList>

namespace lectorio {
namespace {

// Counted in QChar units without the ellipsis: a line of 61 is cut to 60 and the ellipsis added.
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
    const auto clipped = [](const QString &line) {
        const QString trimmed = line.trimmed();
        return trimmed.size() <= kNoteTitleLength ? trimmed : trimmed.left(kNoteTitleLength) + QChar(0x2026);
    };
    // The first line as it reads: an embed typed inside it (a verse) stands there by its label.
    QString line;
    for (const NoteBlock &block : NoteDocument::decode(content).blocks) {
        if (block.unreadable)
            continue;
        if (block.isEmbed) {
            // After text on the same line the embed adds only its label; with nothing before it,
            // it is the title itself and brings its snapshot.
            if (!line.trimmed().isEmpty()) {
                line += block.label;
                continue;
            }
            const QString snapshot = block.snapshot.trimmed();
            return clipped(snapshot.isEmpty() ? block.label : block.label + QStringLiteral(": ") + snapshot);
        }
        const QStringList pieces = block.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            line += pieces[i];
            // The last piece has no newline after it. In a block with ops the line runs on into
            // the next block; in one without, it ends. With ops, "See ", an embed "John 3:16" and
            // " today\nMore" give "See John 3:16 today".
            const bool lineEnds = i + 1 < pieces.size() || block.ops.empty();
            if (!lineEnds)
                continue;
            if (!line.trimmed().isEmpty())
                return clipped(line);
            // Drops the blanks of an empty line, so they don't lead into the next one.
            line.clear();
        }
    }
    return line.trimmed().isEmpty() ? QStringLiteral("Note") : clipped(line);
}

} // namespace lectorio
