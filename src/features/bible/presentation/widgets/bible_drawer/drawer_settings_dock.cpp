/*
 * Holds the given content above a pill that unfolds a card of menu rows over a dimmed background.
 * toggle sets the direction and starts the controller; each value it reports goes through onValue,
 * which creates or drops the card, sets the fade and the chevron's turn, and calls place for the
 * geometry. The card exists only while the dock is open or still closing. The open flag, the
 * direction and the controller's value together decide what is shown, so the flags are set before
 * the controller moves.
 */
#include "features/bible/presentation/widgets/bible_drawer/drawer_settings_dock.h"

#include "features/bible/presentation/widgets/bible_drawer/drawer_menu_row.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kSideMargin = 16;
constexpr int kBottomMargin = 16;
constexpr int kPillHeight = 44;
constexpr int kCardGap = 10;

// Dims the dock and takes the mouse while the card is out; a release of any button closes the
// dock.
class DockScrim final : public QWidget {
public:
    DockScrim(DrawerSettingsDock *dock) : QWidget(dock), _dock(dock) { setObjectName(QStringLiteral("DrawerDockScrim")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), withAlpha(Qt::black, DrawerSettingsDock::kScrimOpacity * _dock->curveValue()));
    }
    // Accepting the press keeps it from passing to the parent and brings the release here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        _dock->close();
    }

private:
    DrawerSettingsDock *_dock;
};

class DockPill final : public TapSurface {
public:
    // Made without a parent; the dock adopts it right after construction.
    explicit DockPill(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("DrawerDockPill"));
        setFixedHeight(kPillHeight);
        setSemantics(this, QStringLiteral("Settings & Account"), true);
        auto *row = paddedRow(this, QMargins(14, 0, 12, 0), 8);
        row->addWidget(new KitIcon(QStringLiteral("settings"), 18, &AppColors::text));
        row->addWidget(new KitText(QStringLiteral("Settings & Account"),
                                   {.font = kitFont(14, 600), .wrap = false, .alignment = Qt::AlignLeft | Qt::AlignVCenter}),
                       1);
        _chevron = new KitIcon(QStringLiteral("expand_less"), 18, &AppColors::textSecondary);
        row->addWidget(_chevron);
    }
    // A full opening is half a turn, so the chevron ends up pointing the other way.
    void setTurn(double value) { _chevron->setTurns(0.5 * value); }
    // The width is what icon, label and chevron ask for; place cuts it down in a narrow dock.
    [[nodiscard]] QSize sizeHint() const override { return {layout()->sizeHint().width(), kPillHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath pill;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(pill, isPressed() ? lerpColor(AppColors::surface(), AppColors::text(), 0.06) : AppColors::surface());
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawPath(pill);
    }

private:
    KitIcon *_chevron;
};

class DockCard final : public QWidget {
public:
    DockCard() { setObjectName(QStringLiteral("DrawerDockCard")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        painter.fillPath(card, AppColors::surface());
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawPath(card);
    }
};

} // namespace

// Takes the content over as a child widget. Geometry is set by place on the first resize.
DrawerSettingsDock::DrawerSettingsDock(QWidget *content, AuthStore &auth, DrawerSettingsDockActions actions,
                                       QWidget *parent)
    : QWidget(parent), _auth(auth), _actions(std::move(actions)), _content(content),
      _controller(new AnimationController(std::chrono::milliseconds(kForwardMs), this))
{
    setObjectName(QStringLiteral("DrawerSettingsDock"));
    _content->setParent(this);
    _scrim = new DockScrim(this);
    _scrim->hide();
    _cardClip = new QWidget(this);
    _cardClip->setObjectName(QStringLiteral("DrawerDockCardClip"));
    // The effect sits on the clip, so card and rows fade as one and a rebuilt card needs no effect
    // of its own. onValue casts to this type, so another effect here would break it.
    _cardClip->setGraphicsEffect(new QGraphicsOpacityEffect(_cardClip));
    _cardClip->hide();
    auto *pill = new DockPill([this] { toggle(); });
    pill->setParent(this);
    _pill = pill;
    connect(_controller, &AnimationController::valueChanged, this, &DrawerSettingsDock::onValue);
    // Only a card in view is rebuilt; a closed dock reads the session when it next opens.
    connect(&_auth, &AuthStore::changed, this, [this] {
        if (_card)
            rebuildCard();
    });
}

QList<DrawerMenuRow *> DrawerSettingsDock::rows() const
{
    // Searches the current card rather than the clip, where a dropped card may still await
    // deletion.
    return _card ? _card->findChildren<DrawerMenuRow *>() : QList<DrawerMenuRow *>();
}

// The controller's raw value is linear in meaning; the direction picks the curve, so opening and
// closing move differently. Fade, dimming, chevron and height take this one result and stay in
// step.
double DrawerSettingsDock::curveValue() const
{
    const QEasingCurve curve = _reversing ? easeInOutCubicCurve() : easeOutCubicCurve();
    return curve.valueForProgress(_controller->value());
}

void DrawerSettingsDock::toggle()
{
    _open = !_open;
    _reversing = !_open;
    if (_open) {
        _controller->setDuration(std::chrono::milliseconds(kForwardMs));
        // Builds the card at once, before the first animation step: with the open flag set, it is
        // shown even at value 0.
        onValue();
        _controller->forward();
    } else {
        _controller->setDuration(std::chrono::milliseconds(kReverseMs));
        _controller->reverse();
    }
}

// Does nothing once closing has begun, so a second tap on the dimmed area does not open the dock
// again.
void DrawerSettingsDock::close()
{
    if (_open)
        toggle();
}

// Closes without animation. onValue is called directly because the value may already be 0, and the
// card has to go even without a change signal.
void DrawerSettingsDock::reset()
{
    _open = false;
    _reversing = false;
    _controller->setValue(0);
    onValue();
}

// A row's own tap may close the dock or change the session: the old card
// goes once that tap has returned.
void DrawerSettingsDock::dropCard()
{
    if (!_card)
        return;
    _card->hide();
    _card->deleteLater();
    // Cleared at once, so rows and place no longer see the old card while it waits for deletion.
    _card = nullptr;
}

void DrawerSettingsDock::rebuildCard()
{
    dropCard();
    auto *card = new DockCard;
    auto *column = paddedColumn(card, QMargins(14, 6, 14, 6), 0);
    // The path is captured by value, because the argument is gone by the time the row is tapped.
    const auto route = [this](const QString &path) { return [this, path] { _actions.openRoute(path); }; };
    column->addWidget(new DrawerMenuRow({.icon = QStringLiteral("settings"), .label = QStringLiteral("Settings")},
                                        route(QStringLiteral("/settings"))));
    column->addWidget(new DrawerMenuRow({.icon = QStringLiteral("person_outline"), .label = QStringLiteral("Account")},
                                        route(QStringLiteral("/account"))));
    column->addWidget(new DrawerMenuRow({.icon = QStringLiteral("text_fields"), .label = QStringLiteral("Reading & Text")},
                                        route(QStringLiteral("/settings/reading"))));
    column->addWidget(new DrawerMenuRow({.icon = QStringLiteral("link"), .label = QStringLiteral("Customize Links")},
                                        route(QStringLiteral("/settings/bottom-links"))));
    // Read at build time: the last row's icon and label stay as they are until the card is
    // rebuilt.
    const bool session = _auth.session().has_value();
    column->addWidget(new DrawerMenuRow({.icon = session ? QStringLiteral("logout") : QStringLiteral("login"),
                                         .label = session ? QStringLiteral("Sign Out") : QStringLiteral("Sign In"),
                                         .accented = true,
                                         .divider = false},
                                        [this] { _actions.signRow(); }));
    card->setParent(_cardClip);
    // Setting a parent hides a widget in Qt, so the card must be shown explicitly.
    card->show();
    _card = card;
    // A card rebuilt while open gets no animation step to lay it out, so it is placed here.
    place();
}

void DrawerSettingsDock::onValue()
{
    const double v = curveValue();
    // While closing, the open flag is already false and the value alone keeps the card; at 0 it is
    // dropped.
    const bool shown = _open || v > 0;
    if (shown && !_card)
        rebuildCard();
    else if (!shown)
        dropCard();
    _cardClip->setVisible(shown);
    static_cast<QGraphicsOpacityEffect *>(_cardClip->graphicsEffect())->setOpacity(v);
    _scrim->setVisible(v > 0);
    _scrim->update();
    static_cast<DockPill *>(_pill)->setTurn(v);
    place();
}

void DrawerSettingsDock::resizeEvent(QResizeEvent *) { place(); }

void DrawerSettingsDock::place()
{
    const int pillWidth = std::min(width() - 2 * kSideMargin, _pill->sizeHint().width());
    // In a dock 600 high the pill starts at 600 - 16 - 44 = 540 and the content ends at 530.
    const int pillTop = height() - kBottomMargin - kPillHeight;
    // The list ends above the pill: in a short window the pill would lie over its last rows.
    _content->setGeometry(0, 0, width(), std::max(0, pillTop - kCardGap));
    _scrim->setGeometry(rect());
    // Together with the raises at the end, this stacks content, scrim, card and pill from back to
    // front; the pill stays tappable while the dock is open.
    _scrim->raise();
    _pill->setGeometry(kSideMargin, pillTop, pillWidth, kPillHeight);
    if (_card) {
        const int cardWidth = width() - 2 * kSideMargin;
        const int byWidth = _card->layout()->totalHeightForWidth(cardWidth);
        // The layout reports a negative height when nothing in it depends on width; its size hint
        // is used then.
        const int full = byWidth >= 0 ? byWidth : _card->layout()->totalSizeHint().height();
        // Only the clip grows; the card keeps its full height, so its rows are not squeezed. With
        // a full height of 252 and a curve value of 0.5, the clip is 126 high and the card sits at
        // -126, showing its lower half.
        const int shown = int(std::lround(full * curveValue()));
        _cardClip->setGeometry(kSideMargin, pillTop - kCardGap - shown, cardWidth, shown);
        // Anchored at the clip's foot, so the card unfolds upwards from the pill.
        _card->setGeometry(0, shown - full, cardWidth, full);
    }
    _cardClip->raise();
    _pill->raise();
}

} // namespace lectorio
