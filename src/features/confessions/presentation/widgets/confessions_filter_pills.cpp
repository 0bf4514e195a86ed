/*
 * Shows the current filters as six pills and reports a changed copy of them when one is tapped.
 * The kind and saved pills toggle directly; the tradition and century pills open a menu whose
 * entries each know the filters they lead to. Everything ends in emitChange, and no method here
 * alters the stored filters, so the pills look the same until the host builds them anew. The order
 * of the pills is fixed: lookup and the narrow layout both rely on their indexes.
 */
#include "features/confessions/presentation/widgets/confessions_filter_pills.h"

#include "features/confessions/application/confession_display_meta.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/key_tap.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kFacetPillHeight = 34;
constexpr double kFacetPillPadX = 12;
constexpr double kFacetPillIcon = 15;
constexpr double kFacetPillGap = 5;
constexpr double kFacetChevron = 14;
constexpr double kFacetChevronGap = 3;
constexpr double kMenuPillLabelWidth = 84;
constexpr int kFacetPillSpacing = 8;
constexpr int kMenuEntryHeight = 48;
constexpr std::chrono::milliseconds kFacetPillFill(200);

// These words are both the labels of the unset pills and the names by which pill(), entriesOf()
// and openMenu() tell the menus apart, so the comparisons must keep using the constants.
const QString kTraditionPill = QStringLiteral("Tradition");
const QString kCenturyPill = QStringLiteral("Century");

// Eliding, measuring and painting share this font; with different ones the label would not fit the
// width worked out for it.
QFont facetPillFont() { return kitFont(13, 600); }

// A row of a facet menu: 48 high, the current value in primary at weight 700.
QWidget *menuRow(const QString &text, bool current)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("FacetMenuEntry:") + text);
    label->setFixedHeight(kMenuEntryHeight);
    label->setMinimumWidth(160);
    label->setContentsMargins(16, 0, 16, 0);
    label->setFont(kitFont(14, current ? 700 : 500));
    // The hover colour is written with its alpha, which the plain name() would drop, leaving a
    // solid primary background. The colours are fixed as text when the row is made, and each
    // opening of a menu makes new rows.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; } QLabel:hover { background: %2; }")
                             .arg((current ? AppColors::primary() : AppColors::text()).name(),
                                  withAlpha(AppColors::primary(), 0.1).name(QColor::HexArgb)));
    return label;
}

} // namespace

ConfessionsFilterPill::ConfessionsFilterPill(Look look, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _look(std::move(look)), _onTap(std::move(onTap)), _fill(new AnimationController(kFacetPillFill, this))
{
    // Reads the member, since the parameter has been moved from by now.
    setObjectName(QStringLiteral("ConfessionsFilterPill:") + _look.label);
    setCursor(Qt::PointingHandCursor);
    tapOnKeys(*this, [this] { tap(); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starts at its final value, set before the signal is connected, so a new pill shows its state
    // at once with no fade.
    _fill->setValue(_look.active ? 1.0 : 0.0);
    connect(_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The label of a menu pill may be elided, and the tooltip gives it in full.
    if (_look.chevron)
        setToolTip(_look.label);
}

QString ConfessionsFilterPill::shownLabel() const
{
    return QFontMetricsF(facetPillFont()).elidedText(_look.label, Qt::ElideRight, _look.maxLabelWidth);
}

QSize ConfessionsFilterPill::sizeHint() const
{
    const double label = std::ceil(QFontMetricsF(facetPillFont()).horizontalAdvance(shownLabel()));
    // For a label 60.4 wide: 24 of padding, 15 of icon, 5 of gap and 61 of label make 105, and a
    // chevron with its gap adds 17, so 122. paintEvent walks through the same parts in the same
    // order; change both together.
    const double width = kFacetPillPadX * 2 + kFacetPillIcon + kFacetPillGap + label + (_look.chevron ? kFacetChevronGap + kFacetChevron : 0);
    return {int(std::ceil(width)), int(kFacetPillHeight)};
}

void ConfessionsFilterPill::tap()
{
    if (_onTap)
        _onTap();
}

void ConfessionsFilterPill::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the pill and released outside does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void ConfessionsFilterPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double t = _fill->value();
    const QColor primary = AppColors::primary();
    // The tint is laid over the surface colour first, so the blend runs between two surface
    // colours and not towards a see-through one.
    const QColor fill = lerpColor(AppColors::surface(), compositeOver(withAlpha(primary, 0.16), AppColors::surface()), t);
    const bool active = _look.active;
    const double borderWidth = active ? 1.4 : 1.0;
    // A pen is centred on its outline, so the box is pulled in by half the border: 0.7 px at width
    // 1.4. Otherwise the outer half of the border would be clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    painter.setPen(QPen(active ? primary : AppColors::border(), borderWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor iconColour = active ? primary : AppColors::textMuted();
    double x = kFacetPillPadX;
    // When not active, an SVG icon takes the text colour and a named icon the muted one; active,
    // both are primary.
    paintIcon(painter, QRectF(x, (height() - kFacetPillIcon) / 2, kFacetPillIcon, kFacetPillIcon), _look.icon, _look.svgAsset,
              _look.svgAsset ? (active ? primary : AppColors::text()) : iconColour, kFacetPillIcon);
    x += kFacetPillIcon + kFacetPillGap;
    const QString label = shownLabel();
    const double labelWidth = std::ceil(QFontMetricsF(facetPillFont()).horizontalAdvance(label));
    painter.setFont(facetPillFont());
    painter.setPen(active ? primary : AppColors::text());
    painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    if (_look.chevron) {
        // The chevron follows the label as drawn, so it moves left when a short label is shown.
        x += labelWidth + kFacetChevronGap;
        paintIcon(painter, QRectF(x, (height() - kFacetChevron) / 2, kFacetChevron, kFacetChevron), QStringLiteral("keyboard_arrow_down"),
                  std::nullopt, active ? primary : AppColors::textMuted(), kFacetChevron);
    }
}

// Builds the pills in the order creeds, confessions, catechisms, tradition, century, saved. A new
// pill in between shifts the indexes that pill() and arrange() use.
ConfessionsFilterPills::ConfessionsFilterPills(ConfessionFilters filters, QStringList traditions, QList<int> centuries,
                                               OnChanged onChanged, QWidget *parent)
    : QWidget(parent), _filters(std::move(filters)), _traditions(std::move(traditions)), _centuries(std::move(centuries)),
      _onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("ConfessionsFilterPills"));
    using Look = ConfessionsFilterPill::Look;
    const auto kindPill = [this](const QString &kind, Look look) {
        // Compares the optional kind with this pill's, so at most one of the three is active.
        look.active = _filters.kindGroup == kind;
        return new ConfessionsFilterPill(std::move(look), [this, kind] { emitChange(toggledKind(kind)); });
    };
    _pills.append(kindPill(QStringLiteral("creed"), {.icon = QString(),
                                                     .svgAsset = QStringLiteral("assets/icons/creed_shield_cross.svg"),
                                                     .label = QStringLiteral("Creeds")}));
    _pills.append(kindPill(QStringLiteral("confession"),
                           {.icon = QStringLiteral("menu_book_outlined"), .label = QStringLiteral("Confessions")}));
    _pills.append(kindPill(QStringLiteral("catechism"),
                           {.icon = QStringLiteral("help_outline"), .label = QStringLiteral("Catechisms")}));
    // The label is the chosen tradition, or the facet's name while none is chosen. Its width is
    // capped, so a long name can't widen the pill without limit.
    _pills.append(new ConfessionsFilterPill({.icon = QStringLiteral("account_balance_outlined"),
                                             .label = _filters.tradition.value_or(kTraditionPill),
                                             .active = bool(_filters.tradition),
                                             .maxLabelWidth = kMenuPillLabelWidth,
                                             .chevron = true},
                                            [this] { openMenu(kTraditionPill); }));
    _pills.append(new ConfessionsFilterPill(
        {.icon = QStringLiteral("schedule"),
         .label = _filters.century ? ConfessionDisplayMeta::centuryShort(*_filters.century) : kCenturyPill,
         .active = bool(_filters.century),
         .maxLabelWidth = kMenuPillLabelWidth,
         .chevron = true},
        [this] { openMenu(kCenturyPill); }));
    _pills.append(new ConfessionsFilterPill(
        {.icon = QStringLiteral("bookmark_border"), .label = QStringLiteral("Saved"), .active = _filters.savedOnly},
        [this] { emitChange(_filters.copyWith({.savedOnly = !_filters.savedOnly})); }));
    // The widget owns the pills itself, which lets arrange() delete a layout without losing them.
    for (ConfessionsFilterPill *pill : std::as_const(_pills))
        pill->setParent(this);
    arrange();
}

ConfessionsFilterPill *ConfessionsFilterPills::pill(const QString &name) const
{
    // The two menu pills are named by their facet, whatever label they show.
    if (name == kTraditionPill)
        return _pills.value(3);
    if (name == kCenturyPill)
        return _pills.value(4);
    // The other pills are found by their label, such as "Creeds" or "Saved"; an unknown name gives
    // null.
    for (ConfessionsFilterPill *candidate : _pills)
        if (candidate->look().label == name)
            return candidate;
    return nullptr;
}

// A tap on the active kind clears it, and a tap on another replaces it: with "creed" set, "creed"
// leads to no kind and "confession" to that one. The other facets are carried over.
ConfessionFilters ConfessionsFilterPills::toggledKind(const QString &kind) const
{
    if (_filters.kindGroup == kind)
        return _filters.copyWith({.clearKind = true});
    return _filters.copyWith({.kindGroup = kind});
}

QList<ConfessionsFilterPills::MenuEntry> ConfessionsFilterPills::traditionEntries() const
{
    QList<MenuEntry> entries;
    const ConfessionFilters filters = _filters;
    // "All" is there only while a tradition is set, and it moves the rest down by one: the first
    // tradition is then at index 1, otherwise at 0.
    if (filters.tradition)
        entries.append({QStringLiteral("All"), [filters] { return filters.copyWith({.clearTradition = true}); }});
    // Each entry holds its own copy of the filters and works out the new ones when it is chosen.
    for (const QString &label : _traditions)
        entries.append({label, [filters, label] { return filters.copyWith({.tradition = label}); },
                        filters.tradition == label});
    return entries;
}

QList<ConfessionsFilterPills::MenuEntry> ConfessionsFilterPills::centuryEntries() const
{
    QList<MenuEntry> entries;
    const ConfessionFilters filters = _filters;
    if (filters.century)
        entries.append({QStringLiteral("All"), [filters] { return filters.copyWith({.clearCentury = true}); }});
    for (int century : _centuries)
        entries.append({ConfessionDisplayMeta::centuryLabel(century),
                        [filters, century] { return filters.copyWith({.century = century}); },
                        filters.century == century});
    return entries;
}

QList<ConfessionsFilterPills::MenuEntry> ConfessionsFilterPills::entriesOf(const QString &name) const
{
    // Whatever is not the tradition name gets the century entries; there is no empty result for an
    // unknown name.
    return name == kTraditionPill ? traditionEntries() : centuryEntries();
}

QStringList ConfessionsFilterPills::menuEntries(const QString &name) const
{
    QStringList out;
    for (const MenuEntry &entry : entriesOf(name))
        out.append(entry.text);
    return out;
}

void ConfessionsFilterPills::chooseMenuEntry(const QString &name, int index)
{
    const QList<MenuEntry> entries = entriesOf(name);
    // The entries are built again from the stored filters, so an index counts in the same list
    // that menuEntries() gives. One out of range is ignored.
    if (index >= 0 && index < entries.size())
        emitChange(entries[index].next());
}

void ConfessionsFilterPills::openMenu(const QString &name)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("FacetMenu:") + name);
    // popup() returns at once, so the menu can't be deleted at the end of this method; it frees
    // itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<MenuEntry> entries = entriesOf(name);
    for (int i = 0; i < entries.size(); ++i) {
        auto *action = new QWidgetAction(menu);
        action->setDefaultWidget(menuRow(entries[i].text, entries[i].current));
        // Keeps the name and index and not the entry, so a click takes the same path as a call to
        // chooseMenuEntry(). With this widget as context, the connection ends when it is
        // destroyed.
        connect(action, &QAction::triggered, this, [this, name, i] { chooseMenuEntry(name, i); });
        menu->addAction(action);
    }
    ConfessionsFilterPill *anchor = pill(name);
    // The menu opens at the pill's left edge, 4 px below it: at y = 38 for a pill 34 high.
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height() + 4)));
}

void ConfessionsFilterPills::emitChange(ConfessionFilters next)
{
    if (_onChanged)
        _onChanged(std::move(next));
}

void ConfessionsFilterPills::arrange()
{
    const bool desktop = useDesktopShell(ShellMetrics::of(this));
    // Resizing comes here often, and the layout is rebuilt only when the kind of shell changes.
    if (_desktop == desktop)
        return;
    _desktop = desktop;
    // A widget holds one layout at a time, and Qt refuses a second, so the old one has to go
    // first. On the first run there is none, and deleting null does nothing.
    delete layout();
    if (desktop) {
        auto *wrap = new WrapLayout(kFacetPillSpacing, kFacetPillSpacing, Qt::AlignLeft, this);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (ConfessionsFilterPill *pill : std::as_const(_pills))
            wrap->addWidget(pill);
        return;
    }
    auto *rows = flushColumn(this, kFacetPillSpacing);
    // Two rows of three, from indexes 0 and 3. The stretch stands between pills and not after the
    // last, so the outer ones touch the edges and the gaps are equal.
    for (int first : {0, 3}) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        for (int i = first; i < first + 3; ++i) {
            row->addWidget(_pills[i]);
            if (i < first + 2)
                row->addStretch(1);
        }
        rows->addLayout(row);
    }
}

void ConfessionsFilterPills::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// The discover view builds this widget without a parent and adds it to its column afterwards, so
// the choice made in the constructor is checked again on showing.
void ConfessionsFilterPills::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    arrange();
}

} // namespace lectorio
