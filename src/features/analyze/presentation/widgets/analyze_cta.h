#pragma once

// The button that starts the query's analysis: "Generate Analysis",
// "Analyze Reference" or "Run Synthesis". It slides in with the first
// passage and out with the last.

#include "features/analyze/application/analyze_query_state.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class AnalyzeSwitcher;

class AnalyzeCta final : public QWidget {
    Q_OBJECT
public:
    AnalyzeCta(const AnalyzeQueryState &state, std::function<void()> onAnalyze, QWidget *parent = nullptr);

    void setState(const AnalyzeQueryState &state);
    // The button's text and icon; empty without passages.
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString icon() const;
    // The tappable button, none without passages.
    [[nodiscard]] QWidget *button() const;
    [[nodiscard]] AnalyzeSwitcher *switcher() const { return _switcher; }

private:
    std::function<void()> _onAnalyze;
    AnalyzeSwitcher *_switcher;
    QString _text;
    QString _icon;
};

} // namespace lectorio
