#pragma once

// The orbit map of the verse sheet's topics tab: what surrounds one verse
// (its topics, their further passages, the letters citing it), loaded
// asynchronously behind a spinner box of the map's height. It loads again
// only for another verse or other topic ids; the map already shown stays
// until the new one arrives.

#include "shared/widgets/cards/verse_orbit_card_view.h"
#include "features/topic_orbit/application/verse_orbit_loader.h"

#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class OrbitMapPanel;
class Router;

class VerseTopicOrbitCard final : public VerseOrbitCardView {
    Q_OBJECT
public:
    static constexpr int kTallHeight = 350;
    static constexpr int kHeight = 320;
    static constexpr std::chrono::milliseconds kHeightEasing{250};

    enum class State { loading, failed, ready };

    VerseTopicOrbitCard(VerseOrbitCardInputs inputs, Router &router, BibleStudyStore *study,
                        VerseOrbitLoader loader = VerseOrbitLoader(), QWidget *parent = nullptr);

    void setInputs(VerseOrbitCardInputs inputs) override;
    // The spinner box or a map; nothing for a verse alone or a failed load.
    [[nodiscard]] bool showsAnything() const override;

    [[nodiscard]] State state() const { return _state; }
    // The last result that arrived, kept while a new load runs.
    [[nodiscard]] const std::optional<VerseOrbitResult> &result() const { return _result; }
    // How many loads have started.
    [[nodiscard]] int loadCount() const { return _loads; }
    [[nodiscard]] int mapHeight() const { return _inputs.tall ? kTallHeight : kHeight; }
    // Null until a map is shown.
    [[nodiscard]] OrbitMapPanel *mapPanel() const { return _panel; }
    // Shown while the first load runs.
    [[nodiscard]] QWidget *placeholder() const { return _placeholder; }
    // The root's footnote for the last result.
    [[nodiscard]] QString footnote() const;

Q_SIGNALS:
    void loaded();

private:
    friend QCoro::Task<> runVerseOrbitLoad(QPointer<VerseTopicOrbitCard> card, std::shared_ptr<int> ticket,
                                          VerseOrbitLoader loader, VerseOrbitRequest request);
    void startLoad();
    void finish(std::optional<VerseOrbitResult> result);
    void present();

    VerseOrbitCardInputs _inputs;
    QPointer<Router> _router;
    QPointer<BibleStudyStore> _study;
    VerseOrbitLoader _loader;
    State _state = State::loading;
    std::optional<VerseOrbitResult> _result;
    std::shared_ptr<int> _ticket;
    int _loads = 0;
    QVBoxLayout *_column;
    QWidget *_placeholder;
    OrbitMapPanel *_panel = nullptr;
};

} // namespace lectorio
