/*
 * Builds the two screens of library setup, the progress circle and the sentences that report the
 * result. The offer view makes one button per kit tier, and relabel() renews their texts and
 * availability whenever the download size or the enabled flag changes. The progress view and the
 * circle are driven from outside through their setState methods, which must be called again for
 * each change. Both views ask SupabaseConfig whether an account server is set up, and without one
 * they offer no download.
 */
#include "features/onboarding/presentation/widgets/library_setup_views.h"

#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "platform/motion_preference.h"
#include "services/session/supabase_config.h"
#include "shared/desktop/focus_on_arrival.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Replaces the colour's alpha rather than multiplying it. The colour comes in by value, so the
// caller's own is untouched.
QColor setupAlpha(QColor colour, double a)
{
    colour.setAlphaF(float(a));
    return colour;
}

// Used by both views, so they give the same explanation when no server is set up.
const QString kNoServerLibraryText = QStringLiteral("This copy of Lectorio has no account server set up, so there is "
                                                    "no library to download from. Everything built in is ready to read.");

// The crest over the offer: a soft disc, its ring and a cloud (struck when nothing can be offered).
class LibraryOfferCrest final : public QWidget {
public:
    explicit LibraryOfferCrest(bool offered, QWidget *parent = nullptr) : QWidget(parent), _offered(offered)
    {
        setFixedSize(148, 148);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor primary = AppColors::primary();
        painter.setPen(QPen(setupAlpha(primary, 0.35), 4));
        painter.setBrush(setupAlpha(primary, 0.10));
        // The 4 px pen reaches 2 px beyond the path, so an inset of 2 lets the ring touch the
        // widget's edge without being cut.
        painter.drawEllipse(QRectF(2, 2, 144, 144));
        paintIcon(painter, QRectF(46, 46, 56, 56), _offered ? QStringLiteral("cloud_download") : QStringLiteral("cloud_off"),
                  std::nullopt, primary, 56);
    }

private:
    const bool _offered;
};

} // namespace

LibrarySetupOfferView::LibrarySetupOfferView(std::function<void(const LibraryKitTier &)> onSelect,
                                             std::function<void()> onSkip, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LibrarySetupOfferView"));
    // Without an account server no kit can be had: the step says so at once and only leads on.
    const bool offered = SupabaseConfig::isConfigured();
    auto *layout = paddedColumn(this, QMargins(32, 24, 32, 24), 0);
    layout->addStretch(1);
    layout->addWidget(new LibraryOfferCrest(offered), 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    _heading = new KitText(offered ? QStringLiteral("Add a free offline library?") : QStringLiteral("Nothing to download"),
                           {.font = kitFont(24, 800), .alignment = Qt::AlignHCenter | Qt::AlignTop});
    layout->addWidget(_heading);
    layout->addSpacing(10);
    _body = new KitText(
        offered ? QStringLiteral("Creeds & Confessions, hymnals, letters, bible image stories, commentary, and the "
                                 "Greek & Hebrew lexicon — ready even without signal. Change anytime in Library.")
                : kNoServerLibraryText,
        {.font = kitFont(15), .colour = [] { return AppColors::textSecondary(); }, .lineHeight = 1.5,
         .alignment = Qt::AlignHCenter | Qt::AlignTop});
    layout->addWidget(_body);
    layout->addSpacing(20);
    const QList<LibraryKitTier> &tiers = LibraryKitTier::all();
    for (int i = 0; i < tiers.size(); ++i) {
        const LibraryKitTier tier = tiers[i];
        WelcomeButton::Look look;
        look.height = 48;
        look.kind = i == 0 ? WelcomeButton::Kind::filled : WelcomeButton::Kind::outlined;
        // The gradient ring below takes the place of the outline, and both use a radius of 60 so
        // that the button follows the ring.
        if (tier.isComplete) {
            look.outline = [] { return QColor(Qt::transparent); };
            look.radius = 60;
        }
        // The callback keeps its own copies of onSelect and the tier, as it runs long after this
        // constructor has returned.
        auto *button = new WelcomeButton(tier.label, look, [onSelect, tier] { onSelect(tier); });
        button->setObjectName(QStringLiteral("KitTier:") + tier.id);
        // Appended in the order of LibraryKitTier::all(), because relabel() pairs button i with
        // tier i. Without a server the buttons are still made and only hidden, so the indexes
        // hold.
        _tiers.append(button);
        if (i > 0)
            layout->addSpacing(8);
        if (tier.isComplete) {
            AnimatedGradientBorderOptions ring;
            ring.radius = 60;
            ring.strokeWidth = 2.2;
            ring.glow = 5;
            ring.outlineColor = setupAlpha(AppColors::text(), 0.35);
            ring.colors = rainbowRingColors();
            ring.duration = std::chrono::milliseconds(3600);
            // The ring goes into the layout in the button's place, so visibility is set on the
            // ring. One pointer is kept for it, so the list should mark at most one tier as
            // complete.
            _ring = new AnimatedGradientBorder(button, ring);
            _ring->setVisible(offered);
            layout->addWidget(_ring);
        } else {
            button->setVisible(offered);
            layout->addWidget(button);
        }
    }
    layout->addSpacing(14);
    auto *wifi = new KitText(QStringLiteral("Larger kits are best on Wi-Fi. Narration streams online either way."),
                             {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }, .lineHeight = 1.4,
                              .alignment = Qt::AlignHCenter | Qt::AlignTop});
    wifi->setVisible(offered);
    layout->addWidget(wifi);
    layout->addSpacing(6);
    WelcomeButton::Look skip;
    // Without an offer this is the only button shown, so it keeps the default look and the 48 px
    // height of a tier button. Beside an offer it becomes a lower, lighter text button.
    skip.height = offered ? 40 : 48;
    if (offered) {
        skip.kind = WelcomeButton::Kind::text;
        skip.weight = 600;
        skip.label = [] { return AppColors::textSecondary(); };
    }
    _skip = new WelcomeButton(offered ? QStringLiteral("Skip for now") : QStringLiteral("Continue"), skip,
                              std::move(onSkip));
    layout->addWidget(_skip);
    layout->addStretch(1);
    // The buttons have only their bare labels so far. This adds the sizes, and has to come after
    // the loop because it uses every button and the ring.
    relabel();
}

QString LibrarySetupOfferView::heading() const { return _heading->text(); }

QString LibrarySetupOfferView::body() const { return _body->text(); }

// Both values go into the label, but only the byte count decides whether the complete kit can be
// chosen.
void LibrarySetupOfferView::setCompleteSize(std::optional<qint64> bytes, bool unknown)
{
    _completeBytes = bytes;
    _completeUnknown = unknown;
    relabel();
}

void LibrarySetupOfferView::setEnabledAll(bool enabled)
{
    _enabled = enabled;
    // Skip depends on this flag alone. The tier buttons go through relabel(), so enabling the view
    // does not open a complete kit whose size has not come yet.
    _skip->setAvailable(enabled);
    relabel();
}

void LibrarySetupOfferView::relabel()
{
    const QList<LibraryKitTier> &tiers = LibraryKitTier::all();
    for (int i = 0; i < tiers.size(); ++i) {
        // Composed afresh from the tier's label each time, so repeated calls do not pile up sizes.
        _tiers[i]->setText(tiers[i].label + QStringLiteral(" · ") +
                           libraryKitSizeLabel(tiers[i], _completeBytes, _completeUnknown));
        // The complete kit also needs a known size; a size of 0 counts as known. The other tiers
        // need only the enabled flag.
        const bool available = _enabled && (!tiers[i].isComplete || _completeBytes.has_value());
        _tiers[i]->setAvailable(available);
        if (tiers[i].isComplete)
            _ring->setActive(available);
    }
}

// The three animations have separate jobs: _shown carries the drawn part of the arc, _spin turns
// the arc while no fraction is known, and _swap fades and grows the picture when done changes.
SetupProgressCircle::SetupProgressCircle(QWidget *parent)
    : QWidget(parent), _shown(new AnimationController(std::chrono::milliseconds(320), this, AnimationController::Bounds::unbounded)),
      _spin(new AnimationController(std::chrono::milliseconds(1200), this)),
      _swap(new AnimationController(std::chrono::milliseconds(420), this))
{
    setObjectName(QStringLiteral("SetupProgressCircle"));
    setFixedSize(148, 148);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts at its end value, because paintEvent uses it as the opacity and 0 would leave the
    // circle invisible.
    _swap->setValue(1);
    for (AnimationController *c : {_shown, _spin, _swap})
        connect(c, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The result is not kept here; setState starts and stops the spin itself when the state
    // changes.
    repeatWhileAnimating(*_spin, [this] { return isIndeterminate(); });
}

void SetupProgressCircle::setState(bool done, std::optional<double> progress, bool nothingArrived)
{
    // Has to be compared before _done is overwritten below, or the change would never be seen.
    const bool switched = done != _done;
    _done = done;
    _nothingArrived = nothingArrived;
    _progress = progress;
    // Only the arc glides to the new fraction. The number under the icon reads _progress and
    // changes at once.
    if (progress)
        _shown->animateTo(*progress, motionDuration(std::chrono::milliseconds(320)), QEasingCurve::OutCubic);
    // Asked after the new fields are stored, so that it judges the new state. The isRepeating()
    // test leaves a spin that is already running alone, however often progress is reported.
    if (!isIndeterminate())
        _spin->stop();
    else if (!MotionPreference::instance().animationsDisabled() && !_spin->isRepeating())
        _spin->repeat();
    if (switched) {
        // Only a change of done replays the entrance, from invisible to full; ordinary progress
        // reports do not make the circle blink.
        _swap->setValue(0);
        _swap->animateTo(1, motionDuration(std::chrono::milliseconds(420)), QEasingCurve::OutCubic);
    }
    // Needed when no animation moves, for instance when only _nothingArrived changed.
    update();
}

QString SetupProgressCircle::percentText() const
{
    // Empty when done or while no fraction is known. A progress of 0.456 gives "46%".
    if (_done || !_progress)
        return {};
    return QString::number(std::lround(*_progress * 100)) + QLatin1Char('%');
}

void SetupProgressCircle::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double t = _swap->value();
    painter.setOpacity(t);
    // Moves the origin to the centre, scales, and moves it back, so the picture grows from its
    // middle and not from the top left corner. At t = 0.5 it has 85% of its size and half its
    // opacity.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(0.7 + 0.3 * t, 0.7 + 0.3 * t);
    painter.translate(-width() / 2.0, -height() / 2.0);
    const QColor orange = QColor::fromRgba(0xFFE8743A);
    const QColor glow = QColor::fromRgba(0xFFF08A4B);
    // The 6 px pen reaches 3 px outside this path, so an inset of 5 leaves 2 px free at the edge.
    const QRectF ring = QRectF(rect()).adjusted(5, 5, -5, -5);
    if (_done) {
        painter.setPen(QPen(orange, 4));
        painter.setBrush(setupAlpha(orange, 0.16));
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        paintIcon(painter, QRectF(38, 38, 72, 72),
                  _nothingArrived ? QStringLiteral("cloud_off") : QStringLiteral("check"), std::nullopt, glow, 72);
        return;
    }
    painter.setPen(QPen(setupAlpha(Qt::white, 0.12), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    painter.setPen(QPen(orange, 6, Qt::SolidLine, Qt::RoundCap));
    if (_progress) {
        // The controller has no bounds of its own, so the value is held to 0 … 1 before it becomes
        // an angle.
        const double shown = std::clamp(_shown->value(), 0.0, 1.0);
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. 90 × 16
        // is the top, and a negative span runs clockwise: 0.25 gives -1440, a quarter turn.
        painter.drawArc(ring, 90 * 16, -int(std::lround(shown * 360 * 16)));
        paintIcon(painter, QRectF(54, 34, 40, 40), QStringLiteral("cloud_download"), std::nullopt, glow, 40);
        painter.setPen(glow);
        painter.setFont(kitFont(20, 800));
        painter.drawText(QRectF(0, 76, width(), 30), Qt::AlignHCenter | Qt::AlignTop, percentText());
    } else {
        // A 100 degree arc whose start moves clockwise: from the top at 0, by way of three o'clock
        // at 0.25, back to the top at 1, so the repeat shows no jump.
        painter.drawArc(ring, int(-_spin->value() * 360 * 16) + 90 * 16, 100 * 16);
        paintIcon(painter, QRectF(48, 48, 52, 52), QStringLiteral("cloud_download"), std::nullopt, glow, 52);
    }
}

LibrarySetupProgressView::LibrarySetupProgressView(std::function<void()> onContinue, std::function<void()> onMoreContent,
                                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LibrarySetupProgressView"));
    auto *layout = paddedColumn(this, QMargins(32, 8, 32, 8), 0);
    // Heading and body start empty; setState at the end of this constructor gives them their first
    // text.
    _heading = new KitText(QString(), {.font = kitFont(24, 800), .colour = [] { return QColor(Qt::white); },
                                       .alignment = Qt::AlignHCenter | Qt::AlignTop});
    _body = new KitText(QString(), {.font = kitFont(15), .colour = [] { return setupAlpha(Qt::white, 0.82); },
                                    .lineHeight = 1.5, .alignment = Qt::AlignHCenter | Qt::AlignTop});
    layout->addWidget(_heading);
    layout->addSpacing(8);
    layout->addWidget(_body);
    layout->addSpacing(26);
    _wait = new KitText(QStringLiteral("This only takes a moment…"),
                        {.font = kitFont(13), .colour = [] { return setupAlpha(QColor::fromRgba(0xFFFFECD6), 0.60); },
                         .alignment = Qt::AlignHCenter | Qt::AlignTop});
    layout->addWidget(_wait);
    WelcomeButton::Look filled;
    filled.height = 50;
    _continue = new WelcomeButton(QStringLiteral("Continue to App"), filled, std::move(onContinue));
    _continue->setMaximumWidth(360);
    // The way on takes Return as soon as it is offered.
    focusOnArrival(*_continue);
    // Full width up to 360, centred.
    auto *continueRow = new QHBoxLayout;
    continueRow->addStretch(1);
    // A stretch of 1000 against 1 on each side gives the button nearly the whole row until its
    // maximum of 360 stops it; the rest is shared equally by the two sides.
    continueRow->addWidget(_continue, 1000);
    continueRow->addStretch(1);
    layout->addLayout(continueRow);
    layout->addSpacing(4);
    WelcomeButton::Look text;
    text.kind = WelcomeButton::Kind::text;
    text.height = 40;
    text.weight = 600;
    text.label = [] { return setupAlpha(QColor::fromRgba(0xFFFFECD6), 0.82); };
    _more = new WelcomeButton(QStringLiteral("Download more content"), text, std::move(onMoreContent));
    _more->setMaximumWidth(360);
    layout->addWidget(_more, 0, Qt::AlignHCenter);
    // Comes last because it touches the labels and buttons made above. It starts the view in its
    // waiting state, with both buttons hidden.
    setState(false, false, false);
}

// For a finished setup that added nothing. Without a reason the connection is named as the likely
// cause; with one, a fixed ending follows, so unavailableSentence() should give a complete
// sentence.
QString nothingArrivedText(std::optional<UnavailableReason> reason)
{
    if (!reason)
        return QStringLiteral("The library couldn't be reached, so nothing was added. Check your connection, then add "
                              "content anytime in Library.");
    return unavailableSentence(*reason, QStringLiteral("the library"))
           + QStringLiteral(" Nothing was added; you can add content anytime in Library.");
}

QString libraryReadyText(const LibrarySetupOutcome &outcome)
{
    // Why, when the kit knows: " (stopped midway)".
    const QString why = outcome.reason ? QStringLiteral(" (") + unavailableLabel(*outcome.reason).toLower() + QLatin1Char(')')
                                       : QString();
    // Both failures together are tested first, since either single test below would also match and
    // leave out half of the message. The reason is filled in last, so a percent sign in it cannot
    // be taken for a place marker. For 2 failures in 5 the text begins "2 of 5 downloads and the
    // sample studies didn't finish".
    if (outcome.failedTasks > 0 && outcome.samplesFailed)
        return QStringLiteral("%1 of %2 downloads and the sample studies didn't finish%3 — you can add the downloads "
                              "anytime in Library.")
            .arg(outcome.failedTasks)
            .arg(outcome.tasks)
            .arg(why);
    if (outcome.failedTasks > 0)
        return QStringLiteral("%1 of %2 downloads didn't finish%3 — you can add them anytime in Library.")
            .arg(outcome.failedTasks)
            .arg(outcome.tasks)
            .arg(why);
    if (outcome.samplesFailed)
        return QStringLiteral("Your library is ready; the sample studies didn't download this time. Welcome to "
                              "Lectorio — let's open the Word together.");
    return QStringLiteral("Your library is ready. Welcome to Lectorio — let's open the Word together.");
}

void LibrarySetupProgressView::setState(bool done, bool canContinue, bool finishing, LibrarySetupOutcome outcome)
{
    // Without a server the Library has nothing more to download either.
    const bool noServer = !SupabaseConfig::isConfigured();
    // With 3 of 3 failed nothing came, with 2 of 3 something did. A kit without tasks counts as
    // nothing too, since 0 >= 0 holds.
    const bool noServerNothing = noServer && (outcome.installedNothing || outcome.failedTasks >= outcome.tasks);
    // Depends on done, because an outcome passed during the download may still stand at 0 of 0
    // tasks.
    _nothingArrived = done && (outcome.installedNothing || noServerNothing);
    // The case without a server is tested before installedNothing. Both can hold at once, and the
    // other text may ask the reader to check a connection that plays no part.
    if (!done) {
        _heading->setText(QStringLiteral("Setting up your library"));
        _body->setText(QStringLiteral("Hang tight — we're downloading your topics, a few sample note maps, and a "
                                      "little offline library to get you started."));
    } else if (noServerNothing) {
        // Without a server the sample studies end with nothing to fetch: only the kit can have brought anything.
        _heading->setText(QStringLiteral("Nothing to download"));
        _body->setText(kNoServerLibraryText);
    } else if (outcome.installedNothing) {
        _heading->setText(QStringLiteral("Nothing was downloaded"));
        _body->setText(nothingArrivedText(outcome.reason));
    } else {
        _heading->setText(QStringLiteral("You're all set!"));
        _body->setText(libraryReadyText(outcome));
    }
    // Either the waiting line or the Continue button shows, never both. canContinue is separate
    // from done, so Continue can appear while the heading still speaks of setting up.
    _wait->setVisible(!canContinue);
    _continue->setVisible(canContinue);
    _more->setVisible(canContinue && !noServer);
    // While finishing, the buttons stay in place but are unavailable, so the step cannot be
    // started twice from here.
    _continue->setBusy(finishing);
    _continue->setAvailable(!finishing);
    _more->setAvailable(!finishing);
}

QString LibrarySetupProgressView::heading() const { return _heading->text(); }

QString LibrarySetupProgressView::body() const { return _body->text(); }

bool LibrarySetupProgressView::showsButtons() const
{
    // isHidden() tells what was set on the button itself. isVisible() would also be false while
    // the whole view is not on screen.
    return !_continue->isHidden();
}

bool LibrarySetupProgressView::offersMoreContent() const
{
    return !_more->isHidden();
}

} // namespace lectorio
