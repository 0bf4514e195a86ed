#pragma once

// What the "Verses to Study" card loads: the landscape of a scope with the
// installed commentaries counted and the reading translation's verses
// checked, and the commentary voices of one verse, installed ones first.

#include "services/commentators/commentary_voice.h"
#include "features/insights/application/verse_landscape.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class BibleJsonService;

// The installed commentary entries on a verse, by the book's display name.
using InstalledVerseCommentaries =
    std::function<QList<CommentaryEntry>(const QString &bookName, int chapter, int verse)>;

// Authors compared exactly, as the voices group them.
[[nodiscard]] int distinctAuthors(const QList<CommentaryEntry> &entries);

// Without the text service no verse is ruled out as missing.
QCoro::Task<VerseLandscape> verseLandscapeFor(BibleJsonService *text, InsightsScope scope, QString translationId,
                                              InstalledVerseCommentaries installed);

// "<book id>|<chapter>|<verse>"; a key that does not read so throws.
QCoro::Task<QList<CommentaryVoice>> verseCommentaryFor(QString key, InstalledVerseCommentaries installed);

} // namespace lectorio
