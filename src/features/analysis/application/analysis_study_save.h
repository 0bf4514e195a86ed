#pragma once

// The study-store half of saving an analysis: the note blocks the passage's
// note still lacks, and the compared passages as reference links.

#include "features/analysis/application/stored_analysis.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleStudyStore;

// Puts the record into the passage's note in the place of the same analysis
// saved before (analysisNoteWithRecord; the note made with the title when
// there is none); false when nothing was written.
QCoro::Task<bool> appendAnalysisBlocks(QPointer<BibleStudyStore> store, QList<NoteBlock> blocks, QString passageId,
                                       QString noteTitle);

// Whether the passage's note holds the result the blocks record under their
// identity: a record of the same analysis with another result is not it.
[[nodiscard]] bool analysisRecordSavedIn(const BibleStudyStore &store, const QString &passageId,
                                         const QList<NoteBlock> &blocks);

// Whether an interpretive analysis of the reference, read in the translation, stands in the passage's note.
[[nodiscard]] bool interpretiveAnalysisSavedIn(const BibleStudyStore &store, const QString &passageId,
                                               const QString &reference, const QString &translation);

// Links each compared passage from the saved one, skipping itself and pairs
// already linked either way; the number of links added.
QCoro::Task<int> linkAnalysisReferences(QPointer<BibleStudyStore> store, QString passageId,
                                        QList<AnalysisSavedReference> references, QString translationId);

} // namespace lectorio
