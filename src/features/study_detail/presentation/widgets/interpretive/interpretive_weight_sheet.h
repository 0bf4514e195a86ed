#pragma once

// The interpretive analysis of one verse on its own: the shared panel under
// a back arrow and a "Save" that writes the finished analysis into the
// verse's study note. Opening it records the verse among the recent analyses.

#include "features/analysis/application/interpretive_weight_request.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_panel.h"
#include "models/analysis/analysis_activity_entry.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>

#include <qcoro/qcorotask.h>

class QHBoxLayout;

namespace lectorio {

class AnalysisSaveButton;
class TapSurface;

class InterpretiveWeightSheetBody final : public QWidget {
    Q_OBJECT
public:
    InterpretiveWeightSheetBody(InterpretiveWeightRequest request, AnalysisViewServices services,
                                std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] const InterpretiveWeightRequest &request() const { return _request; }
    [[nodiscard]] const InterpretiveWeightSheetState &state() const { return _state; }
    [[nodiscard]] InterpretiveWeightPanel *panel() const { return _panel; }
    [[nodiscard]] AnalysisSaveButton *saveButton() const { return _saveButton; }
    [[nodiscard]] TapSurface *backButton() const { return _back; }
    // The passage's last verse: its first for one verse.
    [[nodiscard]] int lastVerse() const { return std::max(_request.verse, _request.verseEnd); }

    // The passage as the activity lists record it, with these shares, now.
    [[nodiscard]] AnalysisActivityEntry _activity(QList<AnalysisShare> shares) const;
    // Nothing while a save runs or once saved.
    void _save();

    friend QCoro::Task<> saveInterpretiveWeightSheet(QPointer<InterpretiveWeightSheetBody> body);

private:
    void rebuildSaveButton();

    InterpretiveWeightRequest _request;
    AnalysisViewServices _services;
    std::function<void()> _onClose;
    InterpretiveWeightSheetState _state;
    QHBoxLayout *_headerRow;
    TapSurface *_back;
    AnalysisSaveButton *_saveButton = nullptr;
    InterpretiveWeightPanel *_panel;
};

// The interpretive analysis of a verse or a range in a bottom sheet on the context's window, or inline
// through the presenter; completes when the sheet closes (at once inline).
QCoro::Task<> showInterpretiveWeightSheet(QPointer<QWidget> context, InterpretiveWeightRequest request,
                                          AnalysisViewServices services, AnalysisInlinePresenter present = {});

} // namespace lectorio
