#pragma once

// Saving an analysis into the user's studies from its view, with the message
// that tells what happened, and the pill button the views show for it.

#include "features/analysis/application/stored_analysis.h"
#include "models/analysis/analysis_activity_entry.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class AnalysisActivityStore;
class BibleStudyStore;

struct AnalysisSaveTarget {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // Only a value past `verse` makes the analysed passage a range.
    int verseEnd = 0;
    QString noteTitle;
    QString translationId;
};

// Makes the analysed passage (the verse or the range), appends what its note lacks, links the compared
// passages and says so ("Saved to Studies", "Already in Studies", " · 1
// reference linked"); the activity is recorded as saved only once the save
// did not fail. `failed` when the view went away first or the passage could
// not be made; no message then.
QCoro::Task<AnalysisSaveResult> saveAnalysisToStudies(QPointer<QWidget> context, QPointer<BibleStudyStore> store,
                                                      QPointer<AnalysisActivityStore> activity, AnalysisActivityEntry entry,
                                                      QList<NoteBlock> blocks, AnalysisSaveTarget target,
                                                      QList<AnalysisSavedReference> references = {});

// Whether the study the target names already holds the analysis the blocks record.
[[nodiscard]] bool analysisAlreadySaved(const BibleStudyStore *store, const AnalysisSaveTarget &target,
                                        const QList<NoteBlock> &blocks);

// "Saved to Studies" or "Already in Studies", and the links added.
[[nodiscard]] QString analysisSaveMessage(bool appended, int linked);

// A pill: "Saved" with a filled bookmark in the primary colour and no tap,
// or "Save" with an outlined one that calls onSave.
class AnalysisSaveButton final : public TapSurface {
    Q_OBJECT
public:
    AnalysisSaveButton(bool saved, std::function<void()> onSave, QWidget *parent = nullptr);
    [[nodiscard]] bool isSaved() const { return _saved; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _saved;
};

} // namespace lectorio
