/*
 * Joins the stage and the side panel around one cloud, one controller and one selected id. Back,
 * Next and the panel's focus requests only ask the controller to focus a topic; the selection is
 * taken over when the stage reports a node to selectedChanged(), which records it in the history
 * and updates both sides. The study store adds the selected topic's description and colour. The
 * opening topic is focused after the cloud view's first paint, and the height follows the
 * surrounding window.
 */
#include "features/topics/presentation/widgets/map/topics_map_desktop.h"

#include "services/study/bible_study_store.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/topic_locations.h"
#include "features/topics/presentation/widgets/map/topics_map_panel.h"
#include "features/topics/presentation/widgets/map/topics_map_stage.h"
#include "features/topics/presentation/widgets/map/topics_map_tooltip.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kDeskPadding = 16;
constexpr double kDeskRadius = 18;

// The study topic with the id: its description and colour.
std::optional<std::pair<std::optional<QString>, QString>> studyTopicOf(const BibleStudyStore *study, const std::optional<QString> &id)
{
    // The result is empty without a store, without an id, or when no study topic has the id. A
    // topic that merely lacks a description still gives a pair, so the two cases stay distinct.
    if (!study || !id)
        return std::nullopt;
    for (const Topic &topic : study->topics())
        if (topic.id == *id)
            return std::pair(topic.description, topic.color);
    return std::nullopt;
}

} // namespace

TopicsMapDesktop::TopicsMapDesktop(Router &router, BibleStudyStore &study, TopicCloudPtr cloud, QWidget *parent)
    : QWidget(parent), _router(&router), _study(&study), _cloud(std::move(cloud)), _hover(new TopicsMapHoverHolder(this))
{
    setObjectName(QStringLiteral("TopicsMapDesktop"));
    // The callbacks handed to the stage and panel capture this guarded pointer, so one that runs
    // after the widget is destroyed does nothing.
    QPointer<TopicsMapDesktop> self(this);
    _stage = new TopicsMapStage({.cloud = _cloud,
                                 .controller = &_controller,
                                 .hover = _hover,
                                 .onToggleInfo = [self] {
                                     if (self)
                                         self->toggleInfo();
                                 },
                                 .onSelected = [self](const TopicCloudNode *node) {
                                     if (self)
                                         self->selectedChanged(node);
                                 }},
                                this);
    _panel = new TopicsMapPanel(study,
                                {.onFocus = [self](const QString &id) {
                                     if (self)
                                         self->_controller.focus(id);
                                 },
                                 .onBack = [self] {
                                     if (self)
                                         self->back();
                                 },
                                 .onNext = [self] {
                                     if (self)
                                         self->next();
                                 },
                                 .onOpenTopic = [self](const QString &id) {
                                     if (self && self->_router)
                                         self->_router->push(topicDetailLocation(id));
                                 },
                                 .onOpenVerse = [self](const TopicVerseRef &ref) {
                                     if (self && self->_router)
                                         self->_router->go(topicVerseLocation(ref.bookId, ref.chapter, ref.verse));
                                 },
                                 .onSpotlight = [self](const std::optional<QString> &id) {
                                     if (self)
                                         self->_controller.spotlight(id);
                                 }},
                                this);
    auto *row = paddedRow(this, QMargins(kDeskPadding, kDeskPadding, kDeskPadding, kDeskPadding), 16);
    row->addWidget(_stage, 1);
    row->addWidget(_panel);
    connect(&study, &BibleStudyStore::changed, this, [self] {
        if (self)
            self->studyChanged();
    });
    // The cloud ignores a focus before its first layout: the opening topic waits for its first frame.
    _stage->view()->installEventFilter(this);
    refreshPanel();
    fitHeight();
}

TopicsMapDesktop::~TopicsMapDesktop() = default;

// A window 1000 high gives 780. One of 800 would give 580 and is raised to 620, and one of 1200
// would give 980 and is held at 880.
int TopicsMapDesktop::heightFor(int windowHeight)
{
    return std::clamp(windowHeight - windowAllowance, minHeight, maxHeight);
}

// The node is looked up by id on each call instead of being stored, so no pointer into a replaced
// cloud is kept here.
const TopicCloudNode *TopicsMapDesktop::selected() const
{
    return _selectedId && _cloud ? _cloud->byId(*_selectedId) : nullptr;
}

std::optional<QString> TopicsMapDesktop::nextId() const
{
    return _cloud ? topicsMapNextId(*_cloud, selected(), _history.visited()) : std::nullopt;
}

// Compares the pointers, so passing the same object again does nothing. An id that the new cloud
// lacks is dropped first, and the stage gets the cloud before the selection, so the node it
// receives belongs to the cloud it already holds.
void TopicsMapDesktop::setCloud(TopicCloudPtr cloud)
{
    if (cloud == _cloud)
        return;
    _cloud = std::move(cloud);
    if (_selectedId && !_cloud->byId(*_selectedId))
        _selectedId.reset();
    _stage->setCloud(_cloud);
    _stage->setSelected(selected());
    refreshPanel();
}

void TopicsMapDesktop::selectedChanged(const TopicCloudNode *node)
{
    if (!node)
        return; // "All topics": the panel stays on the last topic
    _selectedId = node->id;
    // Recorded before refreshPanel(), which reads the visited topics and the Back and Next state
    // from the history.
    _history.selected(node->id);
    _stage->setSelected(selected());
    refreshPanel();
}

// Only moves the focus; when the history has no earlier id to give, nothing happens.
void TopicsMapDesktop::back()
{
    if (const std::optional<QString> id = _history.back())
        _controller.focus(*id);
}

void TopicsMapDesktop::next()
{
    if (const std::optional<QString> id = nextId())
        _controller.focus(*id);
}

void TopicsMapDesktop::toggleInfo()
{
    _infoOpen = !_infoOpen;
    _stage->setInfoOpen(_infoOpen);
}

// Compares the store's present description and colour with the pair the panel was last filled
// from, so changes to other topics do not refill it. With nothing selected both sides are empty
// and the panel is left alone.
void TopicsMapDesktop::studyChanged()
{
    if (studyTopicOf(_study, _selectedId) != _studyTopic)
        refreshPanel();
}

void TopicsMapDesktop::refreshPanel()
{
    // Kept as a member because studyChanged() compares against it; it must be set whenever the
    // panel is filled.
    _studyTopic = studyTopicOf(_study, _selectedId);
    const std::optional<QString> next = nextId();
    _panel->setInputs({.cloud = _cloud,
                       .selected = selected(),
                       .description = _studyTopic ? _studyTopic->first : std::nullopt,
                       .colour = _studyTopic ? std::optional(_studyTopic->second) : std::nullopt,
                       .visited = _history.visited(),
                       .canGoBack = _history.canGoBack(),
                       .next = next && _cloud ? _cloud->byId(*next) : nullptr});
}

// The window is looked up on show because the widget may be placed in one only after construction.
// Showing it again does not double the filter, as Qt keeps a single installation per filter
// object.
void TopicsMapDesktop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The card follows the window's height, which need not resize this.
    if (window() != this)
        window()->installEventFilter(this);
    fitHeight();
}

// Watches two objects: the window for its resizes and the cloud view for its first paint. Neither
// event is consumed, as the base implementation lets both go on to their receivers.
bool TopicsMapDesktop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::Resize)
        fitHeight();
    if (!_opened && watched == _stage->view() && event->type() == QEvent::Paint) {
        // Set before the timer is queued, so further paints cannot queue a second opening focus.
        _opened = true;
        QPointer<TopicsMapDesktop> self(this);
        // An event filter runs before the watched widget handles the event, so the focus is put
        // off by a zero timer until this paint is done.
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible() && self->_cloud)
                self->_controller.focus(topicsMapOpeningTopic(*self->_cloud));
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TopicsMapDesktop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

// The height is derived from the window, not from the widget's present height, so inside a larger
// window the call from resizeEvent() settles: an unchanged window height gives the same fixed
// height again.
void TopicsMapDesktop::fitHeight()
{
    const int windowHeight = window() ? window()->height() : height();
    setFixedHeight(heightFor(windowHeight));
}

void TopicsMapDesktop::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, kDeskRadius);
}

} // namespace lectorio
