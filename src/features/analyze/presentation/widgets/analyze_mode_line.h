#pragma once

// Under the picker: how many passages are chosen and which analysis they
// make ("2 PASSAGES · REFERENCE ANALYSIS", a DEEP badge for a synthesis).
// Cross-fades when the count or the mode changes; takes no space without
// passages.

#include "features/analyze/application/analyze_query_state.h"

#include <QWidget>

namespace lectorio {

class AnalyzeSwitcher;

class AnalyzeModeLine final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeModeLine(const AnalyzeQueryState &state, QWidget *parent = nullptr);

    void setState(const AnalyzeQueryState &state);
    // The texts shown, in order ("2 PASSAGES", "REFERENCE ANALYSIS", "DEEP"); none without passages.
    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] AnalyzeSwitcher *switcher() const { return _switcher; }

private:
    AnalyzeSwitcher *_switcher;
};

} // namespace lectorio
