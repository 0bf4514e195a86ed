/*
 * Builds the desktop rail from a fixed table of sections and keeps its entries in step with the
 * current page, the rail's width and the user's scrolling. Clicks leave as signals, and selection
 * comes back through setSelection, so an entry never selects itself. Width is the source of the
 * compact form: setCollapsed changes it, resizeEvent follows, and applyForm passes the result to
 * the contents. Revealing the selected entry is put off through deferCall and governed by two
 * flags, one for a reveal still owed and one for following later height changes until the user
 * scrolls.
 */
#include "shared/widgets/shell/desktop_navigation_rail.h"

#include "config/app_paths.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "utils/async.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/text/elided_text.h"
#include "theme/app_colors.h"
#include "theme/motion.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace lectorio {

namespace {

class RailCollapseToggle final : public QAbstractButton {
public:
    explicit RailCollapseToggle(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("railCollapseToggle"));
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintIcon(painter, QRectF(rect()), QStringLiteral("view_sidebar_outlined"), std::nullopt,
                  AppColors::textSecondary(), 20);
    }
};

// Read as the PNG it is: a reader left to guess asks every image plugin
// first, loading each of them before the first frame.
QPixmap sealPicture()
{
    QImageReader reader(assetPath(QStringLiteral("images/app_v4.png")), "png");
    // With detection off, the "png" given above is what decides the decoder. A failed read yields
    // a null image and so a null pixmap, which the brand checks before drawing.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

class RailBrand final : public QWidget {
public:
    explicit RailBrand(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("railBrand"));
        setFixedHeight(40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The title, subtitle and seal are constant, so the font and the two text colours are the
        // only inputs the key has to name.
        _picture.draw(painter, *this, font().key() + colourKey({AppColors::text(), AppColors::textMuted()}),
                      [this](QPainter &into) { paintPicture(into); });
    }

private:
    void paintPicture(QPainter &painter) const
    {
        // Loaded at the first paint and then shared by later ones; a pixmap needs the application
        // object, which exists by the time anything is painted.
        static const QPixmap seal = sealPicture();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF circle(0, 4, 32, 32);
        QPainterPath clip;
        clip.addEllipse(circle);
        // The round clip must end with the seal: the title and subtitle lie outside the circle and
        // would be cut away entirely if it stayed in force.
        painter.save();
        painter.setClipPath(clip);
        if (!seal.isNull())
            painter.drawPixmap(circle, seal, QRectF(seal.rect()));
        painter.restore();
        const double left = circle.right() + 10;
        QFont title = painter.font();
        title.setPixelSize(15);
        title.setBold(true);
        QFont sub = painter.font();
        sub.setPixelSize(11);
        const double width = this->width() - left;
        painter.setFont(title);
        painter.setPen(AppColors::text());
        painter.drawText(QRectF(left, 2, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         elidedText(title, QStringLiteral("Lectorio"), width));
        painter.setFont(sub);
        painter.setPen(AppColors::textMuted());
        painter.drawText(QRectF(left, 21, width, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         elidedText(sub, QStringLiteral("Study dashboard"), width));
    }

    KeptPicture _picture;
};

class RailSectionTitle final : public QLabel {
public:
    RailSectionTitle(const QString &title, QWidget *parent) : QLabel(title.toUpper(), parent)
    {
        QFont font = this->font();
        font.setPixelSize(10);
        font.setBold(true);
        // Absolute spacing adds one pixel between letters, whatever the font size.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        setFont(font);
        setContentsMargins(14, 12, 0, 4);
        setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::textMuted().name()));
    }
};

} // namespace

const QList<ShellNavSection> &desktopRailSections()
{
    // An index here is the number tabTapped sends and setSelection compares, not a position in the
    // list, so entries can be reordered freely but not renumbered alone. The entry with a location
    // carries -1, because its click sends the location instead.
    const auto tab = [](int index, const char *label, const char *icon, const char *svg = nullptr) {
        return ShellNavItem{navSlotOption(index, label, icon, svg), std::nullopt};
    };
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<ShellNavSection> sections{
        {QStringLiteral("Study"),
         {tab(2, "Bible", "menu_book_outlined"), tab(12, "Paths", "route_outlined"), tab(5, "Topics", "sell_outlined"),
          tab(0, "Studies", "account_tree_outlined", "assets/icons/notes_3.svg"),
          tab(9, "Journal", "edit_note_outlined"),
          tab(8, "Analyze", "bar_chart_rounded", "assets/icons/knowledge-graph.svg"),
          ShellNavItem{navSlotOption(-1, "Analytics", "insights"), QStringLiteral("/analytics")},
          tab(10, "Lexicon", "translate_outlined", "assets/icons/alephalphasans.svg"),
          tab(7, "Devotional", "local_fire_department_outlined")}},
        {QStringLiteral("Library"),
         {tab(1, "Hymns", "music_note_outlined"), tab(3, "Letters", "mail_outlined", "assets/icons/letter.svg"),
          tab(4, "Libraries", "collections_bookmark_outlined"),
          tab(6, "Creeds", "shield_outlined", "assets/icons/creed_shield_cross.svg")}},
    };
    return sections;
}

namespace {

bool locationBegins(const QString &location, const QString &root)
{
    // The root must end at a boundary: "/analytics" claims "/analytics", "/analytics/week" and
    // "/analytics?x", but not "/analyticsx". The size test comes first, since at() may not be
    // asked for the position just past the end.
    return location.startsWith(root)
           && (location.size() == root.size() || QStringLiteral("/?#").contains(location.at(root.size())));
}

} // namespace

// The constructor body reads _item, not item, whose contents have already been moved out.
DesktopRailItem::DesktopRailItem(ShellNavItem item, QWidget *parent) : QAbstractButton(parent), _item(std::move(item))
{
    setObjectName(QStringLiteral("railItem_%1").arg(_item.label));
    setFixedHeight(44);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_item.label);
}

void DesktopRailItem::setSelected(bool selected)
{
    if (selected != _selected) {
        _selected = selected;
        update();
    }
}

void DesktopRailItem::setCompact(bool compact)
{
    if (compact == _compact)
        return;
    _compact = compact;
    // The compact form paints no label, so the name moves to the tooltip.
    setToolTip(compact ? _item.label : QString());
    update();
}

void DesktopRailItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The state paintPicture reads has to appear here, or a change could leave the earlier picture
    // on screen. A missing SVG counts as an empty string.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|")
                            .arg(_selected)
                            .arg(_compact)
                            .arg(_item.label, _item.icon, _item.svgAsset.value_or(QString()))
                            .arg(_item.svgScale)
                            .arg(font().key())
                        + colourKey({AppColors::surfaceLight(), AppColors::borderLight(), AppColors::primary(),
                                     AppColors::textSecondary(), AppColors::text()});
    _picture.draw(painter, *this, key, [this](QPainter &into) { paintPicture(into); });
}

void DesktopRailItem::paintPicture(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(8, 2, -8, -2);
    if (_selected && !_compact) {
        painter.setBrush(AppColors::surfaceLight());
        painter.setPen(QPen(AppColors::borderLight(), 1));
        // The half-pixel inset puts the one-pixel outline on whole pixels and keeps it inside the
        // area.
        painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    const double box = 32;
    // In the 64-pixel rail the box is centred at x = 16; in the wide one it starts at 14, six
    // pixels inside the area.
    const QRectF icon(_compact ? (width() - box) / 2 : area.left() + 6, (height() - box) / 2, box, box);
    QColor fill = _selected ? AppColors::primary() : AppColors::surfaceLight();
    fill.setAlphaF(_selected ? 0.14 : 0.55);
    // Compact rows have no panel behind them, so the selected one carries its outline on the icon
    // box instead.
    painter.setPen(_compact && _selected ? QPen(AppColors::borderLight(), 1) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(icon, 9, 9);
    const QColor tint = _selected ? AppColors::primary() : AppColors::textSecondary();
    paintIcon(painter, icon, _item.icon, _item.svgAsset, tint, 20, _item.svgScale);
    if (_compact)
        return;
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setWeight(_selected ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(_selected ? AppColors::text() : AppColors::textSecondary());
    // At width 224 the area spans 8 to 216 and the icon ends at 46, so the text runs from 56 to
    // 198. The selection dot, drawn from 201 to 207, stays clear of even the longest label.
    const QRectF text(icon.right() + 10, area.top(), area.right() - icon.right() - 28, area.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     elidedText(font, _item.label, text.width()));
    if (_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        painter.drawEllipse(QPointF(area.right() - 12, area.center().y()), 3, 3);
    }
}

DesktopNavigationRail::DesktopNavigationRail(QWidget *parent)
    : QWidget(parent), _toggle(new RailCollapseToggle(this)), _brand(new RailBrand(this)),
      _account(new DesktopUtilityMenuButton(this)), _width(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("DesktopNavigationRail"));
    setFixedWidth(kExpandedWidth);
    auto *column = paddedColumn(this, QMargins(0, 12, 0, 10), 6);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(14, 0, 10, 6);
    top->addWidget(_brand, 1);
    top->addWidget(_toggle, 0, Qt::AlignVCenter);
    column->addLayout(top);

    auto *scroll = new QScrollArea(this);
    // Set before the viewport's event filter is installed below, because eventFilter reads _list
    // without a null check.
    _list = scroll;
    makeFramelessVerticalScroll(*scroll);
    clearScrollAreaGround(*scroll);
    auto *list = new QWidget;
    auto *items = flushColumn(list, 2);
    for (const ShellNavSection &section : desktopRailSections()) {
        auto *title = new RailSectionTitle(section.title, list);
        _sectionTitles.append(title);
        items->addWidget(title);
        for (const ShellNavItem &item : section.items) {
            auto *entry = new DesktopRailItem(item, list);
            connect(entry, &QAbstractButton::clicked, this, [this, entry] {
                // A location takes precedence over the tab index, so such an entry never emits its
                // -1.
                if (entry->item().location)
                    Q_EMIT locationTapped(*entry->item().location);
                else
                    Q_EMIT tabTapped(entry->item().tabIndex);
            });
            _items.append(entry);
            items->addWidget(entry);
        }
    }
    // Kept out of _items: setSelection therefore leaves it alone, and its highlight comes from
    // setAssistantActive. Code that loops over _items has to treat it separately, as applyForm
    // does.
    _assistant = new DesktopRailItem(ShellNavItem{navSlotOption(-1, "Assistant", "auto_awesome"), std::nullopt}, list);
    connect(_assistant, &QAbstractButton::clicked, this, &DesktopNavigationRail::assistantToggled);
    items->addSpacing(10);
    items->addWidget(_assistant);
    items->addStretch(1);
    scroll->setWidget(list);
    // Wheel and resize events reach the viewport rather than the scroll area, so the filter has to
    // sit there.
    scroll->viewport()->installEventFilter(this);
    // The bar dragged or clicked by the user; a value set by the program triggers no action.
    connect(scroll->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { _followSelection = false; });
    column->addWidget(scroll, 1);
    column->addWidget(_account);
    // Its entries are reached by Tab, and a click keeps the keys neither on them nor on their
    // list: they go to the screen the click opens.
    for (QAbstractButton *control : findChildren<QAbstractButton *>())
        control->setFocusPolicy(Qt::TabFocus);
    scroll->setFocusPolicy(Qt::NoFocus);

    connect(_toggle, &QAbstractButton::clicked, this, &DesktopNavigationRail::collapseToggled);
    _width->setDuration(kWidthMs);
    _width->setEasingCurve(easeOutCubicCurve());
    // Each step sets a fixed width, so the surrounding layout follows the animation, and the
    // resulting resizeEvent switches the form on the way.
    connect(_width, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setFixedWidth(v.toInt()); });
    // Sets the starting form now, without waiting for a first resize event.
    applyForm();
}

void DesktopNavigationRail::setSelection(int index, const QString &location)
{
    const auto claims = [&location](const DesktopRailItem *item) {
        return item->item().location && locationBegins(location, *item->item().location);
    };
    // One matching location outweighs the tab index: at "/analytics/week" with index 2, Analytics
    // is selected and Bible is not. With no match, entries that have a location are left out and
    // the index decides.
    const bool byLocation = std::any_of(_items.cbegin(), _items.cend(), claims);
    for (DesktopRailItem *item : std::as_const(_items))
        item->setSelected(byLocation ? claims(item) : !item->item().location && item->item().tabIndex == index);
    // A page's own rail starts at the top: the entry it selects is brought into sight.
    _selectionToReveal = true;
    // Several calls may be queued before one runs; the first that succeeds clears the flag and the
    // others return at once.
    deferCall(this, [this] { _revealSelection(); });
}

void DesktopNavigationRail::_revealSelection()
{
    // Not before the list has its height: one a few pixels tall would scroll past the entries above.
    if (!_selectionToReveal || !_list->isVisible())
        return;
    // With entries 44 high and a margin of 8, the viewport needs at least 60 pixels. Returning
    // here leaves the flag set, so the next viewport resize tries again.
    for (DesktopRailItem *item : std::as_const(_items))
        if (item->isSelected() && _list->viewport()->height() < item->height() + 2 * kRevealMargin)
            return;
    _selectionToReveal = false;
    _followSelection = true;
    // Starting from the top makes the result independent of the earlier scroll: an entry that fits
    // there leaves the list at 0, and a lower one scrolls it just far enough. If nothing is
    // selected, the list simply stays at the top.
    _list->verticalScrollBar()->setValue(0);
    for (DesktopRailItem *item : std::as_const(_items))
        if (item->isSelected())
            _list->ensureWidgetVisible(item, 0, kRevealMargin);
}

int DesktopNavigationRail::listScroll() const { return _list->verticalScrollBar()->value(); }

bool DesktopNavigationRail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _list->viewport()) {
        // Turning the wheel means the user has taken over, so later height changes leave the
        // scroll alone until the next reveal.
        if (event->type() == QEvent::Wheel)
            _followSelection = false;
        if (event->type() == QEvent::Resize && (_selectionToReveal || _followSelection)) {
            // Following a new height is the same work as a first reveal, so the flag is raised
            // again; otherwise _revealSelection would return early.
            _selectionToReveal = true;
            deferCall(this, [this] { _revealSelection(); });
        }
    }
    // The event is only observed: it goes on to the base class, and the list still scrolls and
    // resizes as usual.
    return QWidget::eventFilter(watched, event);
}

void DesktopNavigationRail::setCollapsed(bool collapsed, bool animate)
{
    const int target = collapsed ? kCollapsedWidth : kExpandedWidth;
    // Stopped before either path, so that a running animation cannot overwrite a width set
    // directly below.
    _width->stop();
    if (!animate || width() == target) {
        setFixedWidth(target);
        return;
    }
    // Starting from the present width lets a toggle halfway through turn back without a jump:
    // reversed at 120, it runs from 120 rather than from 64.
    _width->setStartValue(width());
    _width->setEndValue(target);
    _width->start();
}

void DesktopNavigationRail::setAssistantActive(bool active) { _assistant->setSelected(active); }

void DesktopNavigationRail::resizeEvent(QResizeEvent *event)
{
    applyForm();
    // A change of height alone is not announced, though applyForm has still run.
    if (event->oldSize().width() != event->size().width())
        Q_EMIT widthChanged();
}

// The contents change form as the rail crosses 140 pixels.
void DesktopNavigationRail::applyForm()
{
    const bool compactNow = compact();
    for (DesktopRailItem *item : std::as_const(_items))
        item->setCompact(compactNow);
    _assistant->setCompact(compactNow);
    // An animation calls this at every step, while the visibility changes below are needed only at
    // the crossing: 139 is compact, 140 is not. The brand's own hidden state is compared as well,
    // so contents that disagree with _formCompact are still put right.
    if (compactNow == _formCompact && _brand->isHidden() == compactNow)
        return;
    _formCompact = compactNow;
    // A hidden widget takes no room in its layout, which leaves the top row to the toggle and
    // closes the gaps between sections.
    _brand->setVisible(!compactNow);
    for (QWidget *title : std::as_const(_sectionTitles))
        title->setVisible(!compactNow);
    _toggle->setToolTip(compactNow ? QStringLiteral("Expand sidebar") : QStringLiteral("Collapse sidebar"));
}

void DesktopNavigationRail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = AppColors::background();
    // With a gradient theme the fill is partly transparent, letting what lies behind the rail show
    // through.
    if (AppColors::gradient()) {
        fill = AppColors::surface();
        fill.setAlphaF(0.72);
    }
    painter.fillRect(rect(), fill);
    painter.setPen(AppColors::border());
    // At width 224 the line lies at 223.5, the middle of the last pixel column.
    painter.drawLine(QPointF(width() - 0.5, 0), QPointF(width() - 0.5, height()));
}

} // namespace lectorio
