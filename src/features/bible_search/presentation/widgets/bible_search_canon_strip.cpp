/*
 * Draws one bar per book with a caption below, and turns hovering, tapping and sliding into a
 * choice of book. Mouse events become a tracked hit, which decides the highlighted bar and the
 * floating callout; letting go reports a book id through the toggle callback. The strip paints
 * everything itself, while one invisible child per bar exposes the same data to assistive
 * technology. setEntries keeps these children in step with the entries, so bars, nodes and hits
 * share one index.
 */
#include "features/bible_search/presentation/widgets/bible_search_canon_strip.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {

// One bar as assistive technology sees it; the strip's own gestures stay out
// of the tree.
class CanonBarNode final : public QWidget {
    Q_OBJECT
public:
    // The node covers its bar but must not take the mouse or the focus, or the strip beneath would
    // lose its gestures.
    CanonBarNode(QWidget *parent, std::function<void()> activate) : QWidget(parent), _activate(std::move(activate))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void setBar(const QString &label, bool hasMatches, bool selected)
    {
        if (label == _label && hasMatches == _hasMatches && selected == _selected)
            return;
        const bool roleChanged = hasMatches != _hasMatches;
        _label = label;
        _hasMatches = hasMatches;
        _selected = selected;
        setAccessibleName(label);
        // The role is fixed when the accessible interface is constructed. Dropping the cached one
        // lets the next query build another with the role that fits the new state.
        if (roleChanged)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(this)));
    }
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool hasMatches() const { return _hasMatches; }
    [[nodiscard]] bool isSelectedBar() const { return _selected; }
    // A bar without matches is plain text to assistive technology, and activating it does nothing.
    void activate()
    {
        if (_hasMatches && _activate)
            _activate();
    }

private:
    std::function<void()> _activate;
    QString _label;
    bool _hasMatches = false;
    bool _selected = false;
};

namespace {

constexpr double kBarCorner = 1.5;
constexpr double kBarGap = 0.5;
constexpr double kMinBar = 5.0;
constexpr double kEmptyBar = 2.0;

QFont captionFont(int weight = 500) { return kitFont(11.5, weight); }

// QAccessibleWidget is already an action interface.
class CanonBarAccessible final : public QAccessibleWidget {
public:
    // Reads hasMatches once, for the role; name, state and actions ask the node each time and so
    // follow setBar without a new interface.
    explicit CanonBarAccessible(CanonBarNode *node)
        : QAccessibleWidget(node, node->hasMatches() ? QAccessible::Button : QAccessible::StaticText)
    {
    }
    [[nodiscard]] CanonBarNode *node() const { return static_cast<CanonBarNode *>(widget()); }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? node()->label() : QAccessibleWidget::text(kind);
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = node()->hasMatches();
        state.selected = node()->isSelectedBar();
        return state;
    }
    [[nodiscard]] QStringList actionNames() const override
    {
        return node()->hasMatches() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            node()->activate();
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// The class name carries its namespace, as the meta-object reports it. Null for other classes lets
// Qt go on looking for a suitable interface.
QAccessibleInterface *canonBarAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("lectorio::CanonBarNode"))
        if (auto *node = qobject_cast<CanonBarNode *>(object))
            return new CanonBarAccessible(node);
    return nullptr;
}

} // namespace

BibleSearchCanonStrip::BibleSearchCanonStrip(QList<Entry> entries, std::optional<QString> selectedBook,
                                             std::function<void(const QString &)> onToggle, QMarginsF insets,
                                             QWidget *parent)
    : QWidget(parent), _onToggle(std::move(onToggle)), _insets(insets)
{
    // The factory is global to the process, so the static initialiser installs it once however
    // many strips are created. It must be in place before setEntries makes the first nodes.
    static const bool installed = [] {
        QAccessible::installFactory(canonBarAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("canonStrip"));
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setEntries(std::move(entries), std::move(selectedBook));
}

BibleSearchCanonStrip::~BibleSearchCanonStrip()
{
    // The callout is created with the window, not the strip, so it is not left to the strip's own
    // child cleanup.
    if (_callout)
        _callout->deleteLater();
}

void BibleSearchCanonStrip::setEntries(QList<Entry> entries, std::optional<QString> selectedBook)
{
    // Compared before the moves below, which overwrite the old values.
    const bool changed = entries != _entries || selectedBook != _selectedBook;
    _entries = std::move(entries);
    _selectedBook = std::move(selectedBook);
    // Nodes are reused by position, so only the surplus is deleted or the shortfall added; a
    // refresh with as many books keeps them all.
    while (_nodes.size() > _entries.size())
        delete _nodes.takeLast();
    while (_nodes.size() < _entries.size()) {
        const int index = int(_nodes.size());
        // Captures the index rather than the book id, so a reused node reports whichever book
        // holds that place when it is activated.
        auto *node = new CanonBarNode(this, [this, index] {
            if (index < _entries.size() && _onToggle)
                _onToggle(_entries.at(index).bookId);
        });
        // A child added to a parent that is already visible stays hidden until shown.
        node->show();
        _nodes.append(node);
    }
    const std::optional<int> selected = _selectedIndex();
    for (int i = 0; i < _entries.size(); ++i) {
        const Entry &entry = _entries.at(i);
        // An unset selection equals no index, so without a selected book no node is marked as
        // selected.
        _nodes.at(i)->setBar(entry.bookName + QStringLiteral(": ") + QString::number(entry.count), entry.count > 0,
                             selected == i);
    }
    _placeNodes();
    if (changed) {
        // Fewer entries may leave the tracked slot past the end, so tracking stops then.
        if (_tracked && _tracked->slot >= _entries.size())
            _release();
        update();
    }
}

double BibleSearchCanonStrip::heightFor(const QMarginsF &insets)
{
    return insets.top() + kBarsHeight + kCaptionGap + kCaptionHeight + insets.bottom();
}

QSize BibleSearchCanonStrip::sizeHint() const { return {320, int(std::ceil(heightFor(_insets)))}; }

// The square root keeps small counts visible beside large ones: 25 of 100 gives half of
// kBarsHeight, not a quarter. A book with matches gets at least kMinBar, so it stands out from the
// stub of an empty one.
double BibleSearchCanonStrip::barHeight(int count, int largest)
{
    if (count <= 0)
        return kEmptyBar;
    return std::max(kMinBar, kBarsHeight * std::sqrt(double(count) / double(std::max(1, largest))));
}

QRectF BibleSearchCanonStrip::barsArea() const
{
    return {_insets.left(), _insets.top(), std::max(0.0, width() - _insets.left() - _insets.right()), kBarsHeight};
}

// Each slot is an equal share of the width, with a gap on both sides of the bar: a slot 6 wide
// holds a bar 5 wide. Bars grow upwards from a common bottom edge.
QRectF BibleSearchCanonStrip::barRect(int index) const
{
    const QRectF area = barsArea();
    if (_entries.isEmpty() || index < 0 || index >= _entries.size())
        return {};
    const double slot = area.width() / double(_entries.size());
    const double height = barHeight(_entries.at(index).count, _largest());
    return {area.left() + index * slot + kBarGap, area.bottom() - height, std::max(0.0, slot - 2 * kBarGap), height};
}

// Empty without a selection, and an empty rectangle contains no point, so a press there counts as
// one on the strip. The width is measured in the bold font that paintEvent uses for the same
// words.
QRectF BibleSearchCanonStrip::showAllRect() const
{
    if (!_selectedIndex())
        return {};
    const double width = QFontMetricsF(captionFont(700)).horizontalAdvance(captionEnd()) + 1;
    const double top = _insets.top() + kBarsHeight + kCaptionGap;
    return {this->width() - _insets.right() - width, top, width, kCaptionHeight};
}

// A selected id missing from the entries gives nullopt, so captions and highlight then act as if
// nothing were selected.
std::optional<int> BibleSearchCanonStrip::_selectedIndex() const
{
    if (!_selectedBook)
        return std::nullopt;
    for (int i = 0; i < _entries.size(); ++i)
        if (_entries.at(i).bookId == *_selectedBook)
            return i;
    return std::nullopt;
}

int BibleSearchCanonStrip::_largest() const
{
    // Starts at 1, so that the largest count can serve as a divisor even if all counts are 0.
    int largest = 1;
    for (const Entry &entry : _entries)
        largest = std::max(largest, entry.count);
    return largest;
}

std::optional<int> BibleSearchCanonStrip::highlightedIndex() const
{
    // While the pointer is tracked it overrides the selection, even when it has no nearest book;
    // nothing is highlighted then.
    if (_tracked)
        return _tracked->nearest;
    return _selectedIndex();
}

QString BibleSearchCanonStrip::captionStart() const
{
    if (const auto selected = _selectedIndex())
        return _entries.at(*selected).bookName + QStringLiteral(" only");
    return _entries.isEmpty() ? QString() : _entries.first().bookName;
}

QString BibleSearchCanonStrip::captionMiddle() const
{
    return _selectedIndex() ? QString() : QStringLiteral("Tap or slide to pick a book");
}

QString BibleSearchCanonStrip::captionEnd() const
{
    if (_selectedIndex())
        return QStringLiteral("Show all books");
    return _entries.isEmpty() ? QString() : _entries.last().bookName;
}

void BibleSearchCanonStrip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const std::optional<int> highlighted = highlightedIndex();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < _entries.size(); ++i) {
        const QRectF bar = barRect(i);
        const int count = _entries.at(i).count;
        // An empty bar keeps the border colour even when it is the highlighted one.
        painter.setBrush(count == 0 ? AppColors::border() : highlighted == i ? AppColors::accent() : AppColors::primary());
        // Limited to half the bar, so the curves cannot overlap: an empty bar 2 high gets a radius
        // of at most 1.
        const double radius = std::min({kBarCorner, bar.width() / 2.0, bar.height() / 2.0});
        QPainterPath path;
        // Only the two top corners are rounded; the bottom ones stay square on the base line.
        path.moveTo(bar.bottomLeft());
        path.lineTo(bar.left(), bar.top() + radius);
        path.quadTo(bar.topLeft(), QPointF(bar.left() + radius, bar.top()));
        path.lineTo(bar.right() - radius, bar.top());
        path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + radius));
        path.lineTo(bar.bottomRight());
        path.closeSubpath();
        painter.drawPath(path);
    }

    const QRectF caption(_insets.left(), _insets.top() + kBarsHeight + kCaptionGap,
                         std::max(0.0, width() - _insets.left() - _insets.right()), kCaptionHeight);
    if (_selectedIndex()) {
        const QRectF end = showAllRect();
        painter.setFont(captionFont(700));
        painter.setPen(AppColors::primary());
        painter.drawText(end, Qt::AlignRight | Qt::AlignVCenter, captionEnd());
        painter.setFont(captionFont());
        painter.setPen(AppColors::text());
        // The book name gets what the action on the right leaves, less a gap of 8, and is elided
        // to fit, so the two never overlap.
        const QRectF start(caption.left(), caption.top(), std::max(0.0, end.left() - caption.left() - 8), caption.height());
        painter.drawText(start, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(captionFont()).elidedText(captionStart(), Qt::ElideRight, start.width()));
        return;
    }
    painter.setFont(captionFont());
    painter.setPen(AppColors::textMuted());
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, captionStart());
    painter.drawText(caption, Qt::AlignHCenter | Qt::AlignVCenter, captionMiddle());
    painter.drawText(caption, Qt::AlignRight | Qt::AlignVCenter, captionEnd());
}

CanonStripHit BibleSearchCanonStrip::_hit(double x) const
{
    QList<int> counts;
    counts.reserve(_entries.size());
    for (const Entry &entry : _entries)
        counts.append(entry.count);
    // Positions are passed relative to the bars' left edge, with the insets taken off the width
    // too, to match the slots that barRect draws.
    const double width = this->width() > 0 ? this->width() - _insets.left() - _insets.right() : 0.0;
    return canonStripHitAt(counts, x - _insets.left(), width);
}

void BibleSearchCanonStrip::_track(double x)
{
    const CanonStripHit hit = _hit(x);
    // Moving within the same hit needs no repaint, but the callout is still placed again and
    // shown.
    if (_tracked && hit == *_tracked) {
        _placeCallout();
        return;
    }
    // No sound on the desktop: the click is only counted.
    if (_tracked && hit.nearest && hit.nearest != _tracked->nearest)
        ++_clicks;
    _tracked = hit;
    update();
    _placeCallout();
}

void BibleSearchCanonStrip::_release(bool pick)
{
    // The choice is saved before the tracking is cleared, and the callback runs last, when the
    // strip no longer holds the old hit.
    const std::optional<int> remembered = _tracked ? _tracked->nearest : std::nullopt;
    if (_tracked) {
        _tracked.reset();
        update();
    }
    if (_callout)
        _callout->hide();
    // The entries may have been replaced during a slide, hence the range check. The book already
    // selected is skipped, because reporting it is how "Show all books" is asked for, and a slide
    // ending there should keep it.
    if (pick && remembered && *remembered < _entries.size() && _entries.at(*remembered).bookId != _selectedBook &&
        _onToggle)
        _onToggle(_entries.at(*remembered).bookId);
}

// Unlike the end of a slide, a tap also reports the book already selected. The index is cleared
// before the callback, so the same tap cannot be reported twice.
void BibleSearchCanonStrip::_tap()
{
    const std::optional<int> index = _tapIndex;
    _tapIndex.reset();
    if (index && *index < _entries.size() && _onToggle)
        _onToggle(_entries.at(*index).bookId);
}

void BibleSearchCanonStrip::_placeCallout()
{
    if (!_tracked || _entries.isEmpty() || !window())
        return;
    // Without a nearest book the callout describes the slot under the pointer, such as one with a
    // count of 0.
    const int position = _tracked->nearest.value_or(_tracked->slot);
    if (position < 0 || position >= _entries.size())
        return;
    // Created at the first need, when the strip has its window, and reused from then on.
    if (!_callout)
        _callout = new BibleSearchCanonCallout(window());
    const double area = std::max(0.0, width() - _insets.left() - _insets.right());
    const QPointF anchor(_insets.left() + area / double(_entries.size()) * (position + 0.5), 0);
    const QPointF inWindow = mapTo(window(), anchor.toPoint()) + QPointF(anchor.x() - std::floor(anchor.x()), 0);
    _callout->showAt(inWindow, _entries.at(position).bookName, _entries.at(position).count);
}

// Each node covers the full height of its slot rather than the drawn bar, so short bars stay easy
// to reach. Rounding outwards to whole pixels can make neighbours overlap slightly.
void BibleSearchCanonStrip::_placeNodes()
{
    const QRectF area = barsArea();
    if (_entries.isEmpty())
        return;
    const double slot = area.width() / double(_entries.size());
    for (int i = 0; i < _nodes.size(); ++i)
        _nodes.at(i)->setGeometry(QRectF(area.left() + i * slot, area.top(), slot, area.height()).toAlignedRect());
}

void BibleSearchCanonStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF at = event->position();
    // A press on "Show all books" starts no tap or slide; it is settled on release by this flag
    // alone.
    _pressOnShowAll = showAllRect().contains(at);
    if (_pressOnShowAll)
        return;
    _pressed = true;
    _dragging = false;
    _pressX = at.x();
    // The tap is bound to the book under the press, so a small movement before letting go does not
    // change it.
    _tapIndex = _hit(at.x()).nearest;
    _track(at.x());
}

void BibleSearchCanonStrip::mouseMoveEvent(QMouseEvent *event)
{
    const double x = event->position().x();
    // Only horizontal travel counts. Once it reaches the platform's drag distance the gesture
    // stays a slide, even if the pointer comes back to where it began.
    if (_pressed && !_dragging && std::abs(x - _pressX) >= QApplication::startDragDistance()) {
        // A slide, not a tap.
        _dragging = true;
        _tapIndex.reset();
    }
    // Hovering tracks only above the caption, while a pressed pointer is followed at any height,
    // so a slide may wander off the bars.
    if (_pressed || _dragging || event->position().y() < _insets.top() + kBarsHeight + kCaptionGap)
        _track(x);
    else
        _release();
}

void BibleSearchCanonStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (_pressOnShowAll) {
        _pressOnShowAll = false;
        // Takes effect only if the pointer is still on the words, so moving away cancels it.
        // Reporting the selected id asks for it to be toggled.
        if (showAllRect().contains(event->position()) && _selectedBook && _onToggle)
            _onToggle(*_selectedBook);
        return;
    }
    // The flags are copied and cleared first, because _release and _tap can call out to the owner,
    // which may call back into the strip.
    const bool wasDragging = _dragging;
    const bool wasPressed = _pressed;
    _pressed = false;
    _dragging = false;
    if (wasDragging)
        _release(true);
    else if (wasPressed)
        _tap();
}

void BibleSearchCanonStrip::leaveEvent(QEvent *event)
{
    // A slide keeps its tracking when the pointer leaves the widget, and ends at the button's
    // release.
    if (!_dragging)
        _release();
    QWidget::leaveEvent(event);
}

void BibleSearchCanonStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placeNodes();
    // The slots have new widths, so a callout in use must move with its bar; without tracking this
    // does nothing.
    _placeCallout();
}

void BibleSearchCanonStrip::hideEvent(QHideEvent *event)
{
    // Being hidden ends the gesture, so a release that arrives later is taken neither as a tap nor
    // as the end of a slide.
    _pressed = false;
    _dragging = false;
    _tapIndex.reset();
    _release();
    QWidget::hideEvent(event);
}

} // namespace lectorio

#include "bible_search_canon_strip.moc"
