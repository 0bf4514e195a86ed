#pragma once

// Where the launcher orb stands in the narrow layout: at the window's top
// right, gone on the sign-in pages, faded out while the assistant's sheet
// is open and as the reader's drawer opens, not built once it is open.

#include "features/ai_chat/presentation/widgets/assistant_launcher_orb.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;
class Router;

class AssistantOrbLayer final : public QObject {
    Q_OBJECT
public:
    static constexpr int kEdge = AssistantOrbMetrics::kEdge;
    // What a control at the top right of a narrow page leaves free for the orb.
    static constexpr int kTrailingClearance = AssistantOrbMetrics::kTrailingClearance;

    // Places the orb over `host`; `router` may be absent (the orb always shows).
    AssistantOrbLayer(QWidget *host, Router *router, QObject *parent = nullptr);
    ~AssistantOrbLayer() override;

    [[nodiscard]] AssistantLauncherOrb *orb() const { return _orb.data(); }
    // Whether the orb takes taps now.
    [[nodiscard]] bool orbTakesTaps() const;
    // The drawer's value, 0 closed to 1 open.
    Q_INVOKABLE void setDrawerValue(double value);
    // The orb's left edge in a host of that width.
    [[nodiscard]] static int orbLeft(int hostWidth, int rightInset = 0);
    [[nodiscard]] static bool hiddenOn(const QString &location);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void place();

    QPointer<QWidget> _host;
    QPointer<Router> _router;
    QPointer<AssistantLauncherOrb> _orb;
    AnimationController *_fade;
    AnimationController *_grow;
    double _drawer = 0;
    bool _sheetOpen = false;
};

} // namespace lectorio
