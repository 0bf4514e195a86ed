#pragma once

// The fixed top of the dashboard: the book's title over "INSIGHTS" with a
// back button, and the scope bar (whole book or a chapter, with steps).

#include "features/insights/application/insights_scope.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class InsightsToggle;
class KitText;
class PaintedIconButton;
class Router;

// The arrow back of the insights pages: the previous page when there is
// one, else the reader.
[[nodiscard]] QWidget *insightsBackButton(Router &router, int diameter);

class InsightsHeader final : public QWidget {
    Q_OBJECT
public:
    // Without a router there is no back button.
    InsightsHeader(QString title, Router *router, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QWidget *backButton() const { return _back; }

private:
    KitText *_title;
    QWidget *_back = nullptr;
};

class InsightsScopeBar final : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const InsightsScope &)> onScope;
        std::function<void(int chapter)> onChapter;
    };

    InsightsScopeBar(Callbacks callbacks, QWidget *parent = nullptr);

    void setScope(const InsightsScope &scope, int chapter, int chapterCount);

    [[nodiscard]] InsightsToggle *toggle() const { return _toggle; }
    [[nodiscard]] PaintedIconButton *previousStep() const { return _previous; }
    [[nodiscard]] PaintedIconButton *nextStep() const { return _next; }

private:
    void _setStep(PaintedIconButton *button, bool enabled, int chapter);

    Callbacks _callbacks;
    InsightsToggle *_toggle;
    PaintedIconButton *_previous;
    PaintedIconButton *_next;
    InsightsScope _scope{QString()};
    int _chapter = 1;
};

} // namespace lectorio
