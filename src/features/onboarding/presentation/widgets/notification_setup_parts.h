#pragma once

// The notifications slide's header (a bell, "What should we bring you?" and
// its line) and the time pill a chosen reminder carries.

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/text/kit_text.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class NotificationSetupHeader final : public QWidget {
    Q_OBJECT
public:
    explicit NotificationSetupHeader(QWidget *parent = nullptr);
};

// A rounded pill: a clock, the time, "Change" and a small arrow; a tap runs the action.
class NotificationSetupTimeRow final : public TapSurface {
    Q_OBJECT
public:
    NotificationSetupTimeRow(int minutes, ColourRole colour, std::function<void()> onTap, QWidget *parent = nullptr);

    // Minutes after midnight as the user's locale writes a time of day.
    [[nodiscard]] static QString label(int minutes);
    [[nodiscard]] int minutes() const { return _minutes; }
    void setMinutes(int minutes);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _minutes;
    ColourRole _colour;
};

} // namespace lectorio
