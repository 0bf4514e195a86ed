#pragma once

// Which letters on the device the letter picker lists: its query and its
// chosen traditions, and the line under each letter's title.

#include "models/letters/letter.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace lectorio {

// Letters of any chosen tradition (all when none is chosen) whose title or
// author holds the trimmed query, case aside, in library order.
[[nodiscard]] QList<Letter> letterPickerMatches(const QList<Letter> &letters, const QString &query,
                                                const QSet<QString> &traditions);
// Every tradition once, in the order of first appearance.
[[nodiscard]] QStringList letterPickerTraditions(const QList<Letter> &letters);
// Author, the year as a plain number when known, and the tradition (even when empty), joined by " · ".
[[nodiscard]] QString letterPickerMetaLine(const Letter &letter);

} // namespace lectorio
