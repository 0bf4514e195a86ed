#pragma once

// "All themes": the hub's theme index, each theme with how many pairs carry
// it; a tapped theme closes the page with its name as the route's result.

#include "features/analyze/presentation/screens/analyze_home_sub_page.h"

namespace lectorio {

class AnalyzeThemeRow final : public QWidget {
    Q_OBJECT
public:
    AnalyzeThemeRow(ThemeIndexEntry entry, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const ThemeIndexEntry &entry() const { return _entry; }
    // "1 analysis", "2 analyses".
    [[nodiscard]] static QString countText(int count);
    [[nodiscard]] QWidget *tapTarget() const { return _tapTarget; }

private:
    ThemeIndexEntry _entry;
    QWidget *_tapTarget;
};

class AnalyzeAllThemesScreen final : public AnalyzeHomeSubPage {
    Q_OBJECT
public:
    AnalyzeAllThemesScreen(Router &router, AnalyzeHomeLoader loader, QWidget *parent = nullptr);

    [[nodiscard]] QList<AnalyzeThemeRow *> rows() const;

protected:
    void showHome(const AnalyzeHomeData &homeData) override;
};

} // namespace lectorio
