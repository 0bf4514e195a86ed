#pragma once

// The Bible tour's sheet-music sample: the built-in hymn in the score player
// in a 320 px box, Piano first, three passes, no lyrics switch and no
// start until play is pressed; a short notice when the sample cannot load.

#include <QWidget>

#include <memory>

namespace lectorio {

class HymnPreferencesStore;
class PreferenceStore;
class HymnScorePlayerNative;
class KitText;

class DemoHymnPreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 320;

    explicit DemoHymnPreview(QWidget *parent = nullptr);
    ~DemoHymnPreview() override;

    [[nodiscard]] HymnScorePlayerNative *player() const { return _player; }
    // The failure notice; null unless the load failed.
    [[nodiscard]] KitText *_message() const { return _failure; }
    [[nodiscard]] bool loading() const { return !_player && !_failure; }

private:
    void _load();

    // The demo's own, in memory: a zoom or an instrument chosen here reads and
    // keeps nothing of the user's hymn settings.
    std::unique_ptr<PreferenceStore> _scratch;
    HymnPreferencesStore *_preferences;
    HymnScorePlayerNative *_player = nullptr;
    KitText *_failure = nullptr;
    QWidget *_ring;
};

} // namespace lectorio
