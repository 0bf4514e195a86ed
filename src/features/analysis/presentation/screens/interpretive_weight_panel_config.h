#pragma once

// What the interpretive analysis panel of a passage is built from.

#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/consensus/application/commentary_consensus_passage.h"

#include <QString>

#include <functional>

namespace lectorio {

struct InterpretiveWeightPanelConfig {
    QString reference;
    QString text;
    QString analysisTranslation;
    QString readerTranslation;
    bool expanded = true;
    // Given by the verse view: the header shows an expand toggle, and a press in a collapsed body expands.
    std::function<void()> onToggleExpand;
    bool autoGenerate = false;
    ConsensusPassage passage;
    AnalysisViewServices services;
};

} // namespace lectorio
