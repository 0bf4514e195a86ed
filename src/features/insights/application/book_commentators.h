#pragma once

// The commentators of one book, the one list both commentary cards of the
// Insights screen count: the hosted index's authors with their entries, then
// the authors of the installed commentaries the index lacks.

#include "features/insights/application/verse_study_sources.h"
#include "services/commentators/commentator_directory.h"
#include "services/insights/book_insights_index.h"
#include "utils/memo_cell.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleJsonService;

// The directory's id of an installed commentary's author, matched by name;
// an author it does not know keeps the id its commentary would default to.
[[nodiscard]] QString installedAuthorId(const QString &author, const CommentatorDirectory &directory);

// A commentary both hosted and installed counts once, under the index's entry
// count; an author the index gives no entry on the book is not one of them.
[[nodiscard]] QList<CommentatorNotes> bookCommentatorsOf(const BookCommentary &hosted,
                                                         const QList<CommentaryEntry> &installed,
                                                         const CommentatorDirectory &directory);

// Reads the installed entries over every verse of the book in the King James
// numbering (the index's verses where the text cannot be read).
QCoro::Task<QList<CommentatorNotes>> bookCommentatorsFor(BibleJsonService *text, QString bookId,
                                                         QPointer<MemoCell<BookInsightsIndex>> index,
                                                         InstalledVerseCommentaries installed);

} // namespace lectorio
