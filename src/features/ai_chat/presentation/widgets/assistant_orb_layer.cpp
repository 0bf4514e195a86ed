/*
 * Decides from the route, the drawer's value and the sheet's open flag whether an orb exists over
 * the host and how strongly it shows. A change in any of them, and each step of the two
 * animations, ends in refresh(), which deletes an unwanted orb, builds a missing one and then sets
 * its presence, taps and place. An event filter on the host places the orb again when the host is
 * resized or gains a child.
 */
#include "features/ai_chat/presentation/widgets/assistant_orb_layer.h"

#include "features/ai_chat/application/ai_chat_sheet_open_flag.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "features/ai_chat/presentation/widgets/assistant_launcher_orb.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QEvent>

#include <algorithm>
#include <array>

namespace lectorio {
namespace {

constexpr std::array<const char *, 4> kOrblessLocations{"/sign-in", "/sign-up", "/verify-email", "/forgot-password"};

// The orb's top edge: a desktop window has no status bar to keep clear of.
constexpr int kOrbTop = 10;

} // namespace

AssistantOrbLayer::AssistantOrbLayer(QWidget *host, Router *router, QObject *parent)
    : QObject(parent), _host(host), _router(router),
      _fade(new AnimationController(std::chrono::milliseconds(200), this)),
      _grow(new AnimationController(std::chrono::milliseconds(220), this, AnimationController::Bounds::unbounded))
{
    _fade->setValue(1);
    _grow->setValue(1);
    host->installEventFilter(this);
    if (router)
        connect(router, &Router::changed, this, &AssistantOrbLayer::refresh);
    connect(&AiChatSheetOpenFlag::instance(), &AiChatSheetOpenFlag::changed, this, [this](bool open) {
        _sheetOpen = open;
        _fade->animateTo(open ? 0 : 1, motionDuration(std::chrono::milliseconds(200)));
        // OutBack runs past its target before settling, which is why _grow is unbounded. On the
        // way to 0 it dips below zero, and refresh() cuts that off.
        _grow->animateTo(open ? 0 : 1, motionDuration(std::chrono::milliseconds(220)), QEasingCurve::OutBack);
        refresh();
    });
    _sheetOpen = AiChatSheetOpenFlag::instance().isOpen();
    for (AnimationController *presence : {_fade, _grow})
        connect(presence, &AnimationController::valueChanged, this, &AssistantOrbLayer::refresh);
    refresh();
}

// The orb is the host's child, not this object's, so it has to be deleted here. If the host went
// first, the QPointer is already null and the delete does nothing.
AssistantOrbLayer::~AssistantOrbLayer() { delete _orb; }

int AssistantOrbLayer::orbLeft(int hostWidth, int rightInset)
{
    // In a host too narrow for the orb and its margins the result stops at kEdge.
    return std::max(kEdge, hostWidth - AssistantLauncherOrb::kDiameter - kEdge - rightInset);
}

bool AssistantOrbLayer::hiddenOn(const QString &location)
{
    // The query is cut off first, so "/sign-in?next=x" counts as "/sign-in". The whole path must
    // then match: "/sign-in/help" does not.
    const QString path = location.section(QLatin1Char('?'), 0, 0);
    return std::any_of(kOrblessLocations.begin(), kOrblessLocations.end(),
                       [&path](const char *orbless) { return path == QLatin1String(orbless); });
}

void AssistantOrbLayer::setDrawerValue(double value)
{
    _drawer = value;
    refresh();
}

// Goes by the sheet's flag, not by the fade, so taps stop as soon as the sheet opens, while the
// orb is still visible.
bool AssistantOrbLayer::orbTakesTaps() const { return _orb && !_sheetOpen && _drawer <= 0.02; }

void AssistantOrbLayer::refresh()
{
    if (!_host)
        return;
    // A drawer at 0.25 leaves 0.75 of the orb's opacity; past about 0.99 the orb is deleted
    // instead of being kept invisible.
    const double shown = 1.0 - std::clamp(_drawer, 0.0, 1.0);
    const bool wanted = shown > 0.01 && !(_router && hiddenOn(_router->location()));
    if (!wanted) {
        delete _orb;
        _orb = nullptr;
        return;
    }
    if (!_orb) {
        QPointer<QWidget> host = _host;
        _orb = new AssistantLauncherOrb([host] { startDetached(showAiChatSheet(host)); }, _host);
        _orb->show();
    }
    // The sheet's fade and the drawer's multiply, so either alone can hide the orb.
    _orb->setPresence(_fade->value() * shown, std::max(0.0, _grow->value()));
    // While this is set, clicks reach whatever lies beneath the orb.
    _orb->setAttribute(Qt::WA_TransparentForMouseEvents, !orbTakesTaps());
    place();
}

void AssistantOrbLayer::place()
{
    if (!_orb || !_host)
        return;
    _orb->move(orbLeft(_host->width()), kOrbTop);
    // Children added to the host later would otherwise cover the orb.
    _orb->raise();
}

bool AssistantOrbLayer::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends ChildAdded while the child is still being constructed, so placing waits. The event
    // itself goes on to the host.
    if (watched == _host && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        deferCall(this, [this] { place(); });
    return QObject::eventFilter(watched, event);
}

} // namespace lectorio
