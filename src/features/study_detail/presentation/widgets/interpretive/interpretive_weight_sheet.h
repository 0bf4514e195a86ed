#pragma once

// The interpretive analysis of one verse on its own: the shared panel under
// a "Save" that writes the analysis into the verse's study note.

#include "features/analysis/presentation/screens/reference_weight_view.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

struct InterpretiveWeightRequest final {
    QString analysisTranslation; // the translation the analysis reads ("bsb" resolved by the caller)
    QString bookId;
    int chapter = 0;
    QString referenceLabel;
    QString verseText;
    QString readerTranslation; // the reader's own translation, for "Analyzed on …"
    int verse = 0;             // first verse
};

// The interpretive analysis of one verse in a bottom sheet on the context's window, or inline
// through the presenter; completes when the sheet closes (at once inline).
QCoro::Task<> showInterpretiveWeightSheet(QPointer<QWidget> context, InterpretiveWeightRequest request,
                                          AnalysisViewServices services, AnalysisInlinePresenter present = {});

} // namespace lectorio
