#pragma once

// The Analyze tab: the user assembles a query of one to six passages, sees
// what the analysis of its mode will deliver and starts it, beside the day's
// picks, the classic shelves and the saved and recent analyses. On a window
// of at least 1180 px an analysis opens in a column beside the hub.

#include "features/analyze/application/analyze_home_loader.h"
#include "features/analyze/presentation/widgets/analyze_launchers.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AdaptivePassagePicker;
class AnalysisActivityStore;
class AnalyzeContextualSections;
class AnalyzeCta;
class AnalyzeDesktopSplit;
class AnalyzeDuoPages;
class AnalyzeInlinePanelHost;
class AnalyzeModeChips;
class AnalyzeModeLine;
class AnalyzeQueryController;
class AnimationController;
class AppServices;
class Router;

struct AnalyzeScreenServices {
    AppServices *app = nullptr;
    // The launches' sheets and texts; the program's by default.
    AnalyzeLaunchServices launch;
    // Builds the home load once, with the reading translation of that moment.
    std::function<AnalyzeHomeLoader(QString translationId)> homeLoader;
    // The app's store unless given.
    AnalysisActivityStore *activity = nullptr;
    // The passage picked for a slot; the studies' passage sheet unless given.
    std::function<QCoro::Task<std::optional<PassageRef>>(QPointer<QWidget> context, QString translationId)> pickPassage;
};

// The hub's repository: the built-in assets, the shared day sources (the
// user's topics looked up in the study store) and the translation.
[[nodiscard]] std::function<AnalyzeHomeLoader(QString translationId)> programAnalyzeHomeLoader(AppServices &app);

class AnalyzeScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPanelWidth = 468;
    // `_addPassage` picks for a slot beyond any count: the passage is appended.
    static constexpr int kAppendSlot = 1048576;
    static constexpr std::chrono::milliseconds kScrollToTop{320};

    AnalyzeScreen(Router &router, AnalyzeScreenServices services, QWidget *parent = nullptr);
    ~AnalyzeScreen() override;

    enum class Layout { desktopSplit, duoPages, single };
    [[nodiscard]] Layout layoutShown() const { return _layout; }
    [[nodiscard]] bool showsLoading() const;
    [[nodiscard]] bool showsFailure() const;
    [[nodiscard]] int loadsStarted() const { return _loadsStarted; }
    [[nodiscard]] const std::optional<AnalyzeHomeData> &homeData() const { return _homeData; }

    [[nodiscard]] AdaptivePassagePicker *picker() const { return _picker; }
    [[nodiscard]] AnalyzeModeLine *modeLine() const { return _modeLine; }
    [[nodiscard]] AnalyzeModeChips *modeChips() const { return _chips; }
    [[nodiscard]] AnalyzeCta *cta() const { return _cta; }
    // The sections of the single column (or of the setup page).
    [[nodiscard]] AnalyzeContextualSections *sections() const { return _sections; }
    [[nodiscard]] AnalyzeDesktopSplit *desktopSplit() const { return _split; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] AnalyzeInlinePanelHost &inlineHost() const { return *_host; }

    void _analyze();
    void _pickSlot(int slot);
    void _addPassage() { _pickSlot(kAppendSlot); }
    void _scrollToTop();
    void _seeAllPairs();
    void _seeAllVerses();
    void _seeAllClusters();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] AnalyzeQueryController &controller() const;
    [[nodiscard]] QString readingTranslation() const;
    [[nodiscard]] Layout layoutForWindow() const;
    void _onActivityChanged();
    void _startLoad();
    void _loaded(quint64 generation, std::optional<AnalyzeHomeData> data);
    void _onQueryChanged();
    void _onPanelChanged();
    void _closePanelWithoutHost();
    void _showBody(QWidget *body);
    void _buildBody();
    [[nodiscard]] QWidget *_phonePage();
    [[nodiscard]] QWidget *_setupPage();
    [[nodiscard]] QWidget *_discoveryPage();
    [[nodiscard]] QWidget *_setupColumn();
    [[nodiscard]] AnalyzeContextualSections *_sectionsFor(AnalyzeSectionsPart part, bool asGrid);
    [[nodiscard]] QScrollArea *_scrollPage(QWidget *content);
    [[nodiscard]] AnalyzeLaunchServices launchServices() const { return _services.launch; }

    static QCoro::Task<> load(QPointer<AnalyzeScreen> self, quint64 generation, AnalyzeHomeLoader loader);
    static QCoro::Task<> pickInto(QPointer<AnalyzeScreen> self, int slot);
    static QCoro::Task<> browseTopics(QPointer<AnalyzeScreen> self);
    static QCoro::Task<> seeAll(QPointer<AnalyzeScreen> self, QString kind);

    struct SetupParts {
        QPointer<AdaptivePassagePicker> picker;
        QPointer<AnalyzeModeLine> line;
        QPointer<AnalyzeModeChips> chips;
        QPointer<AnalyzeCta> cta;
    };

    QPointer<Router> _router;
    AnalyzeScreenServices _services;
    AnalyzeHomeLoader _loader;
    AnalyzeInlinePanelHost *_host;
    AnimationController *_scrollAnimation;
    QVBoxLayout *_layoutBox;
    QWidget *_body = nullptr;
    Layout _layout = Layout::single;
    quint64 _generation = 0;
    int _loadsStarted = 0;
    std::optional<AnalyzeHomeData> _homeData;

    AdaptivePassagePicker *_picker = nullptr;
    AnalyzeModeLine *_modeLine = nullptr;
    AnalyzeModeChips *_chips = nullptr;
    AnalyzeCta *_cta = nullptr;
    AnalyzeContextualSections *_sections = nullptr;
    QList<QPointer<AnalyzeContextualSections>> _allSections;
    QList<SetupParts> _setups;
    AnalyzeDesktopSplit *_split = nullptr;
    AnalyzeDuoPages *_duo = nullptr;
    QScrollArea *_scroll = nullptr;
};

} // namespace lectorio
