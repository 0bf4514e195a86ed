#pragma once

// The device-wide switch that lets the living scenes move.

#include <QObject>
#include <QString>

namespace lectorio {

class PreferenceStore;

class LivingSceneSettings final : public QObject {
    Q_OBJECT
public:
    inline static const QString kMotionKey = QStringLiteral("living_scene_motion_enabled");

    // No store means the boot's store, looked up when first needed.
    explicit LivingSceneSettings(PreferenceStore *store = nullptr, QObject *parent = nullptr);

    [[nodiscard]] static LivingSceneSettings &instance();

    [[nodiscard]] bool motionEnabled() const { return _motionEnabled; }
    [[nodiscard]] bool loaded() const { return _loaded; }

    // Reads the preference once (missing means on); after a setMotionEnabled
    // it reads nothing, so the choice stands.
    void load();
    // Sets, notifies and stores the choice; a store that refuses is logged.
    void setMotionEnabled(bool enabled);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] PreferenceStore *_preferences() const;

    PreferenceStore *_store = nullptr;
    bool _motionEnabled = true;
    bool _loaded = false;
};

} // namespace lectorio
