#pragma once

// The onboarding card's rows that open: a funnel row whose chevron turns and
// whose children fade in below it, the carousel's slides, the finishing
// devices (a tap copies a device's full id), and the older-builds note.

#include "features/admin/application/admin_onboarding_parts.h"
#include "features/admin/application/onboarding_slide_dwell.h"

#include <QList>
#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;
class TapSurface;

class AdminExpandableFunnelRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTurn{260};

    // An empty caption shows none.
    AdminExpandableFunnelRow(const QString &label, qint64 count, qint64 total, QList<QWidget *> children,
                             const QString &caption, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] TapSurface *header() const { return _header; }
    [[nodiscard]] QWidget *body() const { return _body; }
    // The chevron's turn, 0 closed to 1 open.
    [[nodiscard]] double turn() const;
    void toggle();
    // Open or closed at once, without the turn.
    void setExpandedNow(bool expanded);

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    void applyTurn(double t);

    QString _label;
    bool _expanded = false;
    TapSurface *_header;
    QWidget *_body;
    QWidget *_chevron;
    AnimationController *_open;
};

// A report shown anew over `from` keeps its rows open: each open row of `from`
// opens the row of `to` with the same label (the same one of several alike).
void carryOpenFunnelRows(const QWidget &from, const QWidget &to);

// "Older builds: I Am 3"; nothing at all for an empty summary.
class AdminRetiredNote final : public QWidget {
    Q_OBJECT
public:
    explicit AdminRetiredNote(const QString &summary, QWidget *parent = nullptr);
};

// The carousel step, opening on its live slides with their viewing times.
[[nodiscard]] AdminExpandableFunnelRow *adminCarouselFunnelRow(const QString &label, qint64 count, qint64 total,
                                                               const QList<OnboardingSlideReach> &slideReach,
                                                               const QList<OnboardingSlideDwell> &dwell);
// "Finished onboarding": a plain row without finishers, else one that opens on them.
[[nodiscard]] QWidget *adminFinishedFunnelRow(qint64 count, qint64 total, const QList<OnboardingFinisher> &finishers);

// The right end of a finisher's line: status, age and minutes ("account · 5h ago · 12.0 min").
[[nodiscard]] QString adminFinisherTrail(const OnboardingFinisher &finisher);
// "Device id copied — 0c44d2ab…".
[[nodiscard]] QString adminDeviceCopiedText(const OnboardingFinisher &finisher);

// One finishing device: platform and short id; a tap copies the full id and confirms.
class AdminFinisherRow final : public QWidget {
    Q_OBJECT
public:
    explicit AdminFinisherRow(OnboardingFinisher finisher, QWidget *parent = nullptr);
    [[nodiscard]] QString leading() const;
    void copy();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OnboardingFinisher _finisher;
    TapSurface *_tap;
};

} // namespace lectorio
