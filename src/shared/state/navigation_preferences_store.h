#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

class PreferenceStore;

// Whether the bottom bar is attached to the screen edge
// ("bottom_bar_attached_to_edge", device-wide). Until the user chooses, the bar floats.
class NavigationPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit NavigationPreferencesStore(PreferenceStore &preferences, QObject *parent = nullptr);

    [[nodiscard]] bool hasChoice() const { return _hasChoice; }
    [[nodiscard]] bool attachedToEdge() const { return _attachedToEdge; }
    // The effective setting.
    [[nodiscard]] bool isBottomBarAttachedToEdge() const { return _hasChoice && _attachedToEdge; }

    // Reads the stored choice, then notifies in every case.
    QCoro::Task<> initialize();
    // Records the choice, persists it, then notifies.
    QCoro::Task<> setBottomBarAttachedToEdge(bool value);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &_preferences;
    bool _hasChoice = false;
    bool _attachedToEdge = false;
};

} // namespace lectorio
