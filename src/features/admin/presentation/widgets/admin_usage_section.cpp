/*
 * Shows one view at a time: the snapshot's card while the operators' own activity is included,
 * otherwise a card from a separately watched report, or a frame with a ring, a failure or a
 * no-data text. A flip of the switch or a notice from the watch leads to rebuild, which picks the
 * view and passes it to present. One animation outlives the views, so a fade carries on across a
 * replacement.
 */
#include "features/admin/presentation/widgets/admin_usage_section.h"

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "platform/motion_preference.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kDimDuration{150};

// Rethrowing is the way to get at a stored exception's type. The pointer must not be null, which
// rebuild checks before calling.
QString failureTextOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return adminFailureText(error);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

// The toggle is part of the frame so that the switch stays within reach while the report loads or
// has failed.
QWidget *adminUsageFrame(const QString &title, QWidget *child, QWidget *toggle)
{
    auto *card = new AdminCard;
    card->setObjectName(QStringLiteral("adminUsageFrame"));
    QVBoxLayout *column = card->column();
    column->addLayout(adminCardTitleRow(title));
    column->addSpacing(10);
    column->addWidget(child, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(toggle);
    return card;
}

AdminUsageSection::AdminUsageSection(AdminUsageSectionSpec spec, AdminIncludeMySwitches &switches, QWidget *parent)
    : QWidget(parent), _spec(std::move(spec)), _column(new QVBoxLayout(this)), _dim(new AnimationController(kDimDuration, this))
{
    setObjectName(QStringLiteral("AdminUsageSection"));
    _column->setContentsMargins(0, 0, 0, 0);
    _dim->setValue(1);
    connect(_dim, &AnimationController::valueChanged, this, [this](double value) {
        // A view at full strength carries no effect, so ticks that find none have nothing to do.
        auto *effect = _shown ? qobject_cast<QGraphicsOpacityEffect *>(_shown->graphicsEffect()) : nullptr;
        // The target is tested as well as the value: a dim that is just starting still has the
        // value 1, and dropping the effect then would lose the fade.
        if (!effect)
            return;
        // Opaque again: drawn without the effect's offscreen pass.
        if (value >= 1 && _dim->target() >= 1)
            _shown->setGraphicsEffect(nullptr);
        else
            effect->setOpacity(value);
    });
    // The signal is shared by all the switches, so a change that leaves this section's own answer
    // as it was does not rebuild it.
    connect(&switches, &AdminIncludeMySwitches::changed, this, [this] {
        if (_spec.includeMine() != _includeMine)
            rebuild();
    });
    rebuild();
}

AdminUsageSection::~AdminUsageSection() = default;

// Gives the opacity being headed for, not the one on screen in the middle of a fade.
double AdminUsageSection::shownOpacity() const
{
    return _dim->target();
}

void AdminUsageSection::rebuild()
{
    _includeMine = _spec.includeMine();
    if (_includeMine) {
        // Ends the watch while the snapshot is shown; turning the switch off again starts a new
        // one.
        _watch.reset();
        present(_spec.snapshotCard(), false);
        return;
    }
    // The watch's own notices come back through here, so an existing one is kept. The callback
    // holds a guarded pointer because it may be called after the section is gone.
    if (!_watch) {
        QPointer<AdminUsageSection> self(this);
        _watch = _spec.watchOwn([self] {
            if (self)
                self->rebuild();
        });
    }
    const AdminOwnReport own = _spec.readOwn();
    // Order matters. A card in hand wins even during a reload, when it is merely dimmed. A failure
    // or an empty answer counts once loading is over, so a retry shows the ring instead of the old
    // error.
    if (own.card) {
        present(own.card(), own.loading);
        return;
    }
    QWidget *inside = nullptr;
    if (own.failure && !own.loading) {
        inside = new KitText(_spec.unavailable + failureTextOf(own.failure),
                             {.font = kitFont(12), .colour = &AppColors::warning});
        inside->setObjectName(QStringLiteral("adminUsageFailure"));
    } else if (own.answered && !own.loading) {
        inside = adminMutedText(QStringLiteral("No data for this window."));
        inside->setObjectName(QStringLiteral("adminUsageNoData"));
    } else {
        inside = new LoadingRing(nullptr, 22, 2.5);
    }
    present(adminUsageFrame(_spec.title, inside, _spec.toggle()), false);
}

void AdminUsageSection::present(QWidget *view, bool dimmed)
{
    if (_shown) {
        _column->removeWidget(_shown);
        // Deleted later rather than at once, since the change may have started from a toggle
        // inside this very view.
        _shown->deleteLater();
    }
    _shown = view;
    const double target = dimmed ? kReloadOpacity : 1.0;
    // The new view starts at the opacity the old one had reached, so a replacement in mid-fade
    // does not jump. The effect must be in place before the animation starts, as the handler
    // adjusts an existing one and makes none.
    if (dimmed || _dim->value() < 1) {
        auto *effect = new QGraphicsOpacityEffect(view);
        effect->setOpacity(_dim->value());
        view->setGraphicsEffect(effect);
    }
    _column->addWidget(view);
    // With no motion wanted the value is set directly, and the same handler applies it.
    if (motionDuration(kDimDuration).count() == 0)
        _dim->setValue(target);
    else
        _dim->animateTo(target, motionDuration(kDimDuration));
}

} // namespace lectorio
