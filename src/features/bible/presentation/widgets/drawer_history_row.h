#pragma once

// A row of the history page: a bold title over a muted subtitle, over a
// thin line; a tap anywhere runs its action.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class DrawerHistoryRow final : public TapSurface {
    Q_OBJECT
public:
    DrawerHistoryRow(QString title, QString subtitle, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QString &subtitle() const { return _subtitle; }
    // Runs the row's action as a tap does.
    void activate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _title;
    QString _subtitle;
    std::function<void()> _action;
};

} // namespace lectorio
