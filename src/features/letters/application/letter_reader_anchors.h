#pragma once

// The letter reader's contents entries and the keys of its headings and
// paragraphs, and how the entries map onto the narration queue (one clip per
// paragraph in reading order).

#include "models/letters/letter_body.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace lectorio {

struct LetterAnchorEntry {
    // A heading key or a paragraph key of the anchors record.
    QString key;
    QString label;
};

struct LetterReaderAnchors {
    QList<LetterAnchorEntry> anchors;
    // Section index -> key of the section's heading.
    QHash<int, QString> headingKeys;
    // "section:paragraph" (both from 0) -> key of the paragraph.
    QHash<QString, QString> paragraphKeys;
};

// Some section has a label that is not blank.
[[nodiscard]] bool letterHasHeadings(const LetterBody &body);
// Labelled letters: one entry per labelled section; else one per paragraph
// ("Paragraph n of total").
[[nodiscard]] LetterReaderAnchors buildLetterReaderAnchors(const LetterBody &body);
[[nodiscard]] QString letterParagraphKey(int section, int paragraph);

[[nodiscard]] QString letterTrackId(const QString &bodyId);
// The queue index of each entry of buildLetterReaderAnchors, in order.
[[nodiscard]] QList<int> letterAnchorQueueIndexes(const LetterBody &body);
// (section, paragraph) of the queue index while the track is this body's narration.
[[nodiscard]] std::optional<std::pair<int, int>> letterNarratedPosition(const LetterBody &body,
                                                                       const std::optional<QString> &trackId,
                                                                       int queueIndex);
// The contents entry that holds the narrated paragraph: the paragraph's own
// entry, or the labelled section it is read under; none when not narrated or
// read before the first labelled section.
[[nodiscard]] std::optional<int> letterNarratedAnchor(const LetterBody &body, const std::optional<QString> &trackId,
                                                      int queueIndex);
// The first paragraph's letter that is drawn as a drop cap, when it is one of A–Z or a–z.
[[nodiscard]] std::optional<QChar> letterDropCap(const QString &paragraph);

} // namespace lectorio
