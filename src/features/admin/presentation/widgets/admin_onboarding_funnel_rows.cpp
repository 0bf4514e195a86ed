/*
 * Builds the funnel rows that open to show children, and the finisher rows that copy a device id.
 * In an expandable row, toggling or setting the state moves one animation value, and applyTurn()
 * derives chevron, opacity, visibility and height from it, so these stay in step. The carousel and
 * finished builders create the children first and hand them to such a row. carryOpenFunnelRows()
 * copies open states from one widget tree to another. Finisher rows paint their left text
 * themselves and start a detached task when tapped.
 */
#include "features/admin/presentation/widgets/admin_onboarding_funnel_rows.h"

#include "features/admin/application/admin_onboarding_live_flow.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/elided_text.h"
#include "shared/widgets/text/equal_width_figures.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kChildIndent = 16;

// The expand-more glyph, turned by half a turn as its row opens.
class AdminChevron final : public QWidget {
public:
    AdminChevron() { setFixedSize(22, 18); }
    void setTurn(double turn)
    {
        _turn = turn;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QRectF box(4, 0, 18, 18);
        // Moving the origin to the box's centre and back makes the glyph spin in place; a turn of
        // 0.5 is 90 degrees and 1 is 180.
        painter.translate(box.center());
        painter.rotate(180 * _turn);
        painter.translate(-box.center());
        paintIcon(painter, box, QStringLiteral("expand_more"), std::nullopt, AppColors::textMuted(), 18);
    }

private:
    double _turn = 0;
};

std::optional<QString> dwellDetail(const QList<OnboardingSlideDwell> &dwell, const QString &slide)
{
    for (const OnboardingSlideDwell &entry : dwell)
        if (entry.slide == slide)
            return formatDwellMs(entry.avgMs);
    return std::nullopt;
}

// Parameters are taken by value because the task can outlive the call that started it once it
// suspends. The guarded pointer turns null if the row is deleted.
QCoro::Task<> copyDeviceId(QPointer<QWidget> row, QString deviceId, QString confirmation)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(deviceId);
    // The write is synchronous here; the confirmation waits for it and for the row to stay shown.
    if (!row || !row->isVisible())
        co_return;
    co_await showSnackBar(row, std::move(confirmation), std::chrono::milliseconds(2000));
}

} // namespace

AdminExpandableFunnelRow::AdminExpandableFunnelRow(const QString &label, qint64 count, qint64 total,
                                                   QList<QWidget *> children, const QString &caption, QWidget *parent)
    : QWidget(parent), _label(label), _header(new TapSurface([this] { toggle(); })), _body(new QWidget),
      _open(new AnimationController(kTurn, this))
{
    setObjectName(QStringLiteral("AdminExpandableFunnelRow"));
    auto *column = flushColumn(this, 0);
    auto *chevron = new AdminChevron;
    _chevron = chevron;
    auto *headerColumn = flushColumn(_header);
    headerColumn->addWidget(new AdminFunnelRow(label, count, total, false, chevron));
    _header->setCursor(Qt::PointingHandCursor);
    column->addWidget(_header);

    // The children arrive from the caller without a parent and pass to the body as its column
    // takes them.
    auto *bodyColumn = paddedColumn(_body, QMargins(0, 0, 0, 4), 0);
    for (QWidget *child : children)
        bodyColumn->addWidget(child);
    if (!caption.isEmpty()) {
        auto *captionRow = new QHBoxLayout;
        captionRow->setContentsMargins(int(kChildIndent), 2, 0, 0);
        captionRow->addWidget(adminNote(caption));
        bodyColumn->addLayout(captionRow);
    }
    _body->setGraphicsEffect(new QGraphicsOpacityEffect(_body));
    column->addWidget(_body);
    connect(_open, &AnimationController::valueChanged, this, &AdminExpandableFunnelRow::applyTurn);
    // No value change has happened yet, so the closed look has to be applied by hand; otherwise
    // the body would start out visible.
    applyTurn(0);
}

double AdminExpandableFunnelRow::turn() const
{
    return _open->value();
}

void AdminExpandableFunnelRow::toggle()
{
    // The state flips at once, before the animation ends, so a second tap midway reverses the
    // target, and listeners hear of the change at the start.
    _expanded = !_expanded;
    const double target = _expanded ? 1 : 0;
    const auto duration = motionDuration(kTurn);
    if (duration.count() == 0)
        _open->setValue(target);
    else
        _open->animateTo(target, duration, easeInOutCubicCurve());
    Q_EMIT expandedChanged(_expanded);
}

void AdminExpandableFunnelRow::setExpandedNow(bool expanded)
{
    // An unchanged state returns early, so no signal is sent and an animation still running is
    // left alone.
    if (expanded == _expanded)
        return;
    _expanded = expanded;
    _open->setValue(expanded ? 1 : 0);
    Q_EMIT expandedChanged(_expanded);
}

void carryOpenFunnelRows(const QWidget &from, const QWidget &to)
{
    // Rows stand in the same order in both: a label's n-th row matches the n-th.
    QHash<QString, QList<bool>> open;
    for (const AdminExpandableFunnelRow *row : from.findChildren<AdminExpandableFunnelRow *>())
        open[row->label()].append(row->isExpanded());
    // Counts how many rows of each label were met so far. With the states closed, open under one
    // label, the second such row is opened; a third has no entry, and value() gives false. Rows
    // are only opened here, never closed.
    QHash<QString, int> seen;
    for (AdminExpandableFunnelRow *row : to.findChildren<AdminExpandableFunnelRow *>())
        if (open.value(row->label()).value(seen[row->label()]++))
            row->setExpandedNow(true);
}

void AdminExpandableFunnelRow::applyTurn(double t)
{
    // The cast relies on the constructor, which stores an AdminChevron in _chevron.
    static_cast<AdminChevron *>(_chevron)->setTurn(t);
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(_body->graphicsEffect()))
        effect->setOpacity(t);
    _body->setVisible(t > 0);
    // Height follows the turn, rounded up: a hint of 121 at 0.25 gives 31. At full turn the limit
    // is lifted, so contents can grow later without being cut.
    _body->setMaximumHeight(t >= 1 ? QWIDGETSIZE_MAX : int(std::ceil(_body->sizeHint().height() * t)));
}

AdminRetiredNote::AdminRetiredNote(const QString &summary, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminRetiredNote"));
    auto *column = flushColumn(this);
    if (summary.isEmpty()) {
        // Hidden explicitly, so showing the parent does not bring it back and callers can add the
        // note without testing for text.
        setVisible(false);
        return;
    }
    column->addWidget(adminNote(QStringLiteral("Older builds: ") + summary));
}

AdminExpandableFunnelRow *adminCarouselFunnelRow(const QString &label, qint64 count, qint64 total,
                                                 const QList<OnboardingSlideReach> &slideReach,
                                                 const QList<OnboardingSlideDwell> &dwell)
{
    QList<QWidget *> children;
    QList<RetiredSlideCount> retired;
    // Slides are measured against the funnel's total rather than the carousel's own count, so
    // their rows compare directly with the other steps: 90 of 200, even if the carousel reached
    // 150.
    for (const OnboardingSlideReach &slide : slideReach) {
        if (isRetiredSlide(slide.slide)) {
            retired << RetiredSlideCount{.count = slide.reached, .label = onboardingSlideLabel(slide.slide)};
            continue;
        }
        children << new AdminFunnelRow(onboardingSlideLabel(slide.slide), slide.reached, total, true, nullptr,
                                       dwellDetail(dwell, slide.slide));
    }
    children << new AdminRetiredNote(retiredSummary(retired));
    const QString caption =
        dwell.isEmpty()
            ? QStringLiteral("No slide timing yet — times appear here as installs report how long each slide was on screen.")
            : QStringLiteral("Time = average active viewing — the clock pauses while the app is backgrounded; the first "
                             "page is a landing page and is not timed.");
    return new AdminExpandableFunnelRow(label, count, total, children, caption);
}

QWidget *adminFinishedFunnelRow(qint64 count, qint64 total, const QList<OnboardingFinisher> &finishers)
{
    const QString label = QStringLiteral("Finished onboarding");
    // With nobody to list there is nothing to open, so a plain row is returned; callers see only a
    // QWidget.
    if (finishers.isEmpty())
        return new AdminFunnelRow(label, count, total);
    QList<QWidget *> rows;
    for (const OnboardingFinisher &finisher : finishers)
        rows << new AdminFinisherRow(finisher);
    return new AdminExpandableFunnelRow(
        label, count, total, rows,
        QStringLiteral("By device, newest first — tap a row to copy its full device id. \"guest\" finished with no "
                       "account; \"account\" has signed in since."));
}

QString adminFinisherTrail(const OnboardingFinisher &finisher)
{
    // An account outranks the guest flag, so a guest who has since signed in reads "account";
    // "signed in" is left for finishers with neither.
    QStringList parts{finisher.hasAccount ? QStringLiteral("account")
                      : finisher.asGuest  ? QStringLiteral("guest")
                                          : QStringLiteral("signed in")};
    if (const QString age = finisherAge(finisher.completedAt); !age.isEmpty())
        parts << age;
    if (finisher.minutes) {
        // The shortest form that reads back the same, with ".0" kept for whole numbers.
        QString minutes = QString::number(*finisher.minutes, 'g', 17);
        for (int precision = 1; precision <= 17; ++precision) {
            const QString candidate = QString::number(*finisher.minutes, 'g', precision);
            if (candidate.toDouble() == *finisher.minutes) {
                minutes = candidate;
                break;
            }
        }
        if (!minutes.contains(QLatin1Char('.')) && !minutes.contains(QLatin1Char('e')))
            minutes += QStringLiteral(".0");
        parts << minutes + QStringLiteral(" min");
    }
    return parts.join(QStringLiteral(" · "));
}

QString adminDeviceCopiedText(const OnboardingFinisher &finisher)
{
    return QStringLiteral("Device id copied — ") + finisher.deviceRef() + QStringLiteral("…");
}

// The argument is moved from in the initializer list, so the body must read _finisher instead.
AdminFinisherRow::AdminFinisherRow(OnboardingFinisher finisher, QWidget *parent)
    : QWidget(parent), _finisher(std::move(finisher)), _tap(new TapSurface([this] { copy(); }))
{
    setObjectName(QStringLiteral("AdminFinisherRow"));
    auto *row = paddedRow(this, QMargins(int(kChildIndent), 0, 0, 0), 0);
    auto *inner = paddedRow(_tap, QMargins(6, 3, 6, 3), 8);
    // The stretch pushes the trail to the right and leaves the left side free for the text
    // paintEvent() draws.
    inner->addStretch(1);
    inner->addWidget(new KitText(adminFinisherTrail(_finisher),
                                 {.font = kitFont(11.5), .colour = &AppColors::textMuted, .wrap = false}));
    _tap->setCursor(Qt::PointingHandCursor);
    _tap->setMinimumHeight(24);
    row->addWidget(_tap);
}

// Shows only the short device reference; copy() puts the full id on the clipboard.
QString AdminFinisherRow::leading() const
{
    const QString platform = _finisher.platform.isEmpty() ? QStringLiteral("?") : _finisher.platform;
    return platform + QStringLiteral(" · ") + _finisher.deviceRef();
}

void AdminFinisherRow::copy()
{
    startDetached(copyDeviceId(QPointer<QWidget>(this), _finisher.deviceId, adminDeviceCopiedText(_finisher)));
}

void AdminFinisherRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The 6 pixels match the left margin inside the tap surface. The text may use 60% of what
    // remains, 176.4 of 294, and is shortened beyond that to leave room for the trail.
    const QRectF box = QRectF(_tap->geometry()).adjusted(6, 0, 0, 0);
    const QFont font = kitFont(12);
    const QString text = elidedText(font, leading(), box.width() * 0.6);
    drawEqualWidthFigures(painter, box, text, font, AppColors::textSecondary());
}

} // namespace lectorio
