/*
 * Builds the reader's contents entries and converts between narration queue indexes, paragraphs
 * and entries. Everything rests on one count: paragraphs numbered from 0 across all sections in
 * reading order. Whether the letter has any labelled section decides if entries stand for sections
 * or for paragraphs. The entry builder and the queue index list must make that choice alike and
 * keep the same order, because an entry's position is what ties them together.
 */
#include "features/letters/application/letter_reader_anchors.h"

namespace lectorio {

namespace {

bool sectionIsLabelled(const LetterSection &section)
{
    return section.label && !section.label->trimmed().isEmpty();
}

} // namespace

bool letterHasHeadings(const LetterBody &body)
{
    return std::any_of(body.sections.cbegin(), body.sections.cend(), sectionIsLabelled);
}

QString letterParagraphKey(int section, int paragraph)
{
    return QString::number(section) + QLatin1Char(':') + QString::number(paragraph);
}

LetterReaderAnchors buildLetterReaderAnchors(const LetterBody &body)
{
    LetterReaderAnchors result;
    int total = 0;
    for (int i = 0; i < body.sections.size(); ++i)
        for (int j = 0; j < body.sections[i].paragraphs.size(); ++j) {
            const QString key = letterParagraphKey(i, j);
            result.paragraphKeys.insert(key, key);
            ++total;
        }
    if (letterHasHeadings(body)) {
        for (int i = 0; i < body.sections.size(); ++i) {
            const LetterSection &section = body.sections[i];
            if (!sectionIsLabelled(section))
                continue;
            // The prefix keeps heading keys apart from paragraph keys, which start with a number,
            // as in "1:0".
            const QString key = QStringLiteral("heading:") + QString::number(i);
            result.headingKeys.insert(i, key);
            result.anchors.append({key, section.label->trimmed()});
        }
        return result;
    }
    int n = 0;
    for (int i = 0; i < body.sections.size(); ++i)
        for (int j = 0; j < body.sections[i].paragraphs.size(); ++j)
            result.anchors.append({letterParagraphKey(i, j),
                                   QStringLiteral("Paragraph %1 of %2").arg(++n).arg(total)});
    return result;
}

QString letterTrackId(const QString &bodyId) { return QStringLiteral("letter:") + bodyId; }

// Sections of 2, 3 and 1 paragraphs with labels on the last two give 2 and 5. With no labels at
// all, 2 and 1 paragraphs give 0, 1, 2.
QList<int> letterAnchorQueueIndexes(const LetterBody &body)
{
    QList<int> indexes;
    const bool labelled = letterHasHeadings(body);
    int before = 0;
    for (const LetterSection &section : body.sections) {
        if (labelled && sectionIsLabelled(section))
            indexes.append(before);
        if (!labelled)
            for (int j = 0; j < section.paragraphs.size(); ++j)
                indexes.append(before + j);
        // Unlabelled sections count too, as their paragraphs also take up places in the queue.
        before += int(section.paragraphs.size());
    }
    return indexes;
}

std::optional<std::pair<int, int>> letterNarratedPosition(const LetterBody &body,
                                                         const std::optional<QString> &trackId, int queueIndex)
{
    if (!trackId || *trackId != letterTrackId(body.id) || queueIndex < 0)
        return std::nullopt;
    int before = 0;
    for (int i = 0; i < body.sections.size(); ++i) {
        const int count = int(body.sections[i].paragraphs.size());
        // With sections of 2, 0 and 3 paragraphs, index 2 passes the first two and gives section
        // 2, paragraph 0. An empty section can never match.
        if (before + count > queueIndex)
            return std::pair{i, queueIndex - before};
        before += count;
    }
    // The index lies beyond the last paragraph.
    return std::nullopt;
}

std::optional<int> letterNarratedAnchor(const LetterBody &body, const std::optional<QString> &trackId, int queueIndex)
{
    if (!letterNarratedPosition(body, trackId, queueIndex))
        return std::nullopt;
    const QList<int> starts = letterAnchorQueueIndexes(body);
    std::optional<int> anchor;
    // Takes the last entry starting at or before the index. With starts 2 and 5, index 4 gives
    // entry 0 and index 1 gives none. If an empty labelled section shares its start with the next
    // one, the later entry wins.
    for (int i = 0; i < starts.size() && starts[i] <= queueIndex; ++i)
        anchor = i;
    return anchor;
}

std::optional<QChar> letterDropCap(const QString &paragraph)
{
    if (paragraph.isEmpty())
        return std::nullopt;
    const QChar first = paragraph.front();
    // Accented letters, digits and opening quotation marks get no drop cap.
    if ((first >= QLatin1Char('A') && first <= QLatin1Char('Z')) || (first >= QLatin1Char('a') && first <= QLatin1Char('z')))
        return first;
    return std::nullopt;
}

} // namespace lectorio
