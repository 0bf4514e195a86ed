#pragma once

// "/personalize": four questions about where the user stands and how they
// like to read, paged (or swiped) one at a time, stored as their
// devotional profile before leaving for the welcome.

#include "features/onboarding/application/devotional_setup_questions.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class AppServices;
class DevotionalProfileStore;
class DevotionalSetupFooter;
class DevotionalSetupQuestion;
class OnboardingTelemetry;
class PageViewController;
class Router;
class WelcomeCarousel;

class DevotionalSetupScreen final : public QWidget {
    Q_OBJECT
public:
    struct Deps {
        DevotionalProfileStore &profiles;
        OnboardingTelemetry &telemetry;
        // Leaves for a location, replacing this one.
        std::function<void(const QString &location)> replace;
    };

    explicit DevotionalSetupScreen(Deps deps, QWidget *parent = nullptr);
    ~DevotionalSetupScreen() override;

    [[nodiscard]] int currentPage() const { return _currentPage; }
    [[nodiscard]] bool isSubmitting() const { return _submitting; }
    [[nodiscard]] const DevotionalSetupAnswers &answers() const { return _answers; }
    [[nodiscard]] DevotionalSetupQuestion *question(int page) const;
    [[nodiscard]] DevotionalSetupFooter *footer() const { return _footer; }
    [[nodiscard]] PageViewController *pageController() const { return _pager; }
    [[nodiscard]] WelcomeCarousel *carousel() const { return _carousel; }

    void _next();
    void _skip();
    void _choose(int page, int option);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onPageChanged(int page);
    // Builds page i's question again when what it shows has changed.
    void refreshQuestion(int page);
    void _submit(DevotionalProfile profile);
    void setSubmitting(bool submitting);
    static QCoro::Task<> saveAndLeave(QPointer<DevotionalSetupScreen> screen, DevotionalProfile profile);

    Deps _deps;
    DevotionalSetupAnswers _answers = devotionalSetupDefaultAnswers();
    int _currentPage = 0;
    bool _submitting = false;
    PageViewController *_pager;
    QList<QWidget *> _pages;
    WelcomeCarousel *_carousel = nullptr;
    DevotionalSetupFooter *_footer = nullptr;
};

// The route's screen, on the program's devotional profile.
[[nodiscard]] QWidget *buildDevotionalSetupScreen(Router &router, AppServices &services);

} // namespace lectorio
