#pragma once

// The page of parts of Analyze that do not exist yet.

#include "features/analyze/presentation/widgets/analyze_sub_page.h"

namespace lectorio {

class AnalyzeStubScreen final : public AnalyzeSubPage {
    Q_OBJECT
public:
    AnalyzeStubScreen(const QString &title, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] QString heading() const { return QStringLiteral("Coming soon"); }
};

} // namespace lectorio
