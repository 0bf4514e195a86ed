#pragma once

// A usage block of the dashboard with its include switch: on, the card of
// the snapshot's figures; off, the card of its own report fetched without
// the operators' activity, dimmed while it reloads, or a frame with a spinner,
// the failure or "No data for this window." while it has none.

#include "features/admin/application/admin_providers.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AnimationController;

// What the section shows of its own report now.
struct AdminOwnReport {
    bool answered = false;
    bool loading = false;
    std::exception_ptr failure;
    // None while there is no report to draw.
    std::function<QWidget *()> card;
};

struct AdminUsageSectionSpec {
    QString title;
    // "Funnel unavailable: ".
    QString unavailable;
    std::function<bool()> includeMine;
    std::function<QWidget *()> toggle;
    std::function<QWidget *()> snapshotCard;
    // Starts watching the own report, calling back at every change; the watch lasts while held.
    std::function<std::shared_ptr<void>(std::function<void()>)> watchOwn;
    std::function<AdminOwnReport()> readOwn;
};

// The section's spec for a report family, its own report keyed by the window without the operators' activity.
template <typename Value>
void adminWatchOwnReport(AdminUsageSectionSpec &spec, ReportFamily<AdminUsageKey, std::optional<Value>> &family,
                         qint64 hours, std::function<QWidget *(const Value &)> card)
{
    using Watch = typename ReportFamily<AdminUsageKey, std::optional<Value>>::Watch;
    // Only the section holds the watch: dropping it stops the fetch's member.
    auto watch = std::make_shared<std::weak_ptr<Watch>>();
    spec.watchOwn = [&family, hours, watch](std::function<void()> changed) -> std::shared_ptr<void> {
        std::shared_ptr<Watch> held =
            family.watch(AdminUsageKey{.hours = hours, .includeMyRuns = false}, std::move(changed));
        *watch = held;
        return held;
    };
    spec.readOwn = [watch, card]() {
        AdminOwnReport own;
        const std::shared_ptr<Watch> held = watch->lock();
        if (!held)
            return own;
        const ReportState<std::optional<Value>> &state = held->state();
        own.loading = state.loading;
        own.failure = state.failure;
        own.answered = state.value.has_value();
        if (state.value && *state.value)
            own.card = [card, value = **state.value] { return card(value); };
        return own;
    };
}

// The kit's card surface with the title, a centred view and the switch row.
[[nodiscard]] QWidget *adminUsageFrame(const QString &title, QWidget *child, QWidget *toggle);

class AdminUsageSection final : public QWidget {
    Q_OBJECT
public:
    AdminUsageSection(AdminUsageSectionSpec spec, AdminIncludeMySwitches &switches, QWidget *parent = nullptr);
    ~AdminUsageSection() override;
    [[nodiscard]] QWidget *shown() const { return _shown; }
    // The own report's card while it reloads is dimmed toward this opacity.
    static constexpr double kReloadOpacity = 0.55;
    [[nodiscard]] double shownOpacity() const;

private:
    void rebuild();
    void present(QWidget *view, bool dimmed);

    AdminUsageSectionSpec _spec;
    std::shared_ptr<void> _watch;
    QVBoxLayout *_column;
    QPointer<QWidget> _shown;
    AnimationController *_dim;
    // The switch as last shown: another section's switch leaves this one as it is.
    bool _includeMine = true;
};

} // namespace lectorio
