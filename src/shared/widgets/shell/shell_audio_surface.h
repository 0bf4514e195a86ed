#pragma once

// A surface of the app-wide player that the shell docks: the desktop
// now-playing panel or the narrow layout's audio toaster. The shell knows
// only whether it has something to show and how tall it wants to be.

#include <QWidget>

namespace lectorio {

class ShellAudioSurface : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Whether a track is current that this surface shows.
    [[nodiscard]] virtual bool present() const = 0;
    // Takes its place in the area the shell gives it.
    virtual void placeIn(const QRect &area) { setGeometry(area); }

Q_SIGNALS:
    // present() may have changed, or the wanted height.
    void presenceChanged();
};

} // namespace lectorio
