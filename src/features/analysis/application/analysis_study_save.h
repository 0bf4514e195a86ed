#pragma once

// The study-store half of saving an analysis: the note blocks the passage's
// note still lacks, and the compared passages as reference links.

#include "features/analysis/application/stored_analysis.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleStudyStore;

// Appends what analysisBlocksToAppend leaves to the passage's note (made with
// the title when there is none); false when nothing was written.
QCoro::Task<bool> appendAnalysisBlocks(QPointer<BibleStudyStore> store, QList<NoteBlock> blocks, QString passageId,
                                       QString noteTitle);

// Links each compared passage from the saved one, skipping itself and pairs
// already linked either way; the number of links added.
QCoro::Task<int> linkAnalysisReferences(QPointer<BibleStudyStore> store, QString passageId,
                                        QList<AnalysisSavedReference> references, QString translationId);

} // namespace lectorio
