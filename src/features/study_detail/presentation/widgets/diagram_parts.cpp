/*
 * Builds the small shared widgets of the study detail views on one painted control, DiagramPill,
 * whose size hint and painting both work from its style and label. Colours are held as functions
 * and called while painting, so a repaint picks up the colours of that moment. The mode toolbar
 * shows its modes either as segmented tabs or as a grid of pills, and the branch taken at
 * construction decides which of the two members is filled. A tap on a pill only runs its callback;
 * the look changes when the owner calls setPillStyle, setLabel or setCurrent.
 */
#include "features/study_detail/presentation/widgets/diagram_parts.h"

#include "features/study_detail/presentation/widgets/reference_diagram_canvas.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Measuring and painting both take the font from here; if they differed, a pill sized by its own
// hint could elide its label.
QFont diagramPillFont(const DiagramPillStyle &style) { return kitFont(style.fontSize, style.weight); }

// A narrow toolbar's mode button, filled while its mode is the current one.
DiagramPillStyle modeButtonStyle(DiagramMode mode, bool selected)
{
    // Each branch is wrapped in ColourRole because two lambdas have different types and could not
    // meet in one conditional. The selected button gets an empty outline role, which paintEvent
    // skips, and relies on its fill alone.
    return {.fill = selected ? ColourRole([] { return AppColors::primary(); }) : ColourRole([] { return AppColors::surface(); }),
            .outline = selected ? ColourRole() : ColourRole([] { return AppColors::border(); }),
            .ink = selected ? ColourRole([] { return AppColors::background(); })
                            : ColourRole([] { return AppColors::textSecondary(); }),
            .icon = diagramModeIcon(mode),
            .fontSize = 13,
            .iconSize = 16,
            .padX = 10,
            .padY = 10,
            .radius = 20};
}

// A null value matches no tab, so connections mode leaves them all unselected. The other modes
// give the same int that the toolbar stores as the tab's option value; the two must stay in step.
QVariant tabValueOf(DiagramMode mode) { return mode == DiagramMode::connections ? QVariant() : QVariant(int(mode)); }

} // namespace

DiagramPill::DiagramPill(QString label, DiagramPillStyle style, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _style(std::move(style))
{
    // Read from the member, because the parameter has already been moved from.
    setAccessibleName(_label);
    setCursor(Qt::PointingHandCursor);
    // The height stays at the hint, while a layout may narrow the pill down to minimumSizeHint;
    // the label is then elided.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void DiagramPill::setPillStyle(DiagramPillStyle style)
{
    // Padding, font size and icon can all change the hint, so the layout is told. The explicit
    // repaint covers a change of colours alone, which leaves the geometry as it was.
    _style = std::move(style);
    updateGeometry();
    update();
}

void DiagramPill::setLabel(QString label)
{
    _label = std::move(label);
    // The accessible name is a separate copy of the label and has to be renewed with it.
    setAccessibleName(_label);
    updateGeometry();
    update();
}

QSize DiagramPill::sizeHint() const
{
    const QFontMetricsF metrics(diagramPillFont(_style));
    // With the default style, a label 50 px wide and an icon, the width is 50 + 2 * 14 + 16 + 6 =
    // 100. The 6 px gap is dropped when there is no label, and paintEvent must count it the same
    // way.
    double width = metrics.horizontalAdvance(_label) + 2 * _style.padX;
    if (_style.icon)
        width += _style.iconSize + (_label.isEmpty() ? 0 : 6);
    const double height = std::max(metrics.height(), _style.icon ? _style.iconSize : 0.0) + 2 * _style.padY;
    // Rounded up, since losing a fraction of a pixel would be enough to elide the label.
    return {int(std::ceil(width)), int(std::ceil(height))};
}

// Leaves 8 px between the paddings, 36 px in all with the default style. The height never gives
// way.
QSize DiagramPill::minimumSizeHint() const { return {2 * _style.padX + 8, sizeHint().height()}; }

void DiagramPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // A stroke is centred on its path, so the box is drawn in by half the outline width to keep
    // the line inside the widget: 0.7 px a side for a 1.4 px outline.
    const QRectF box = QRectF(rect()).adjusted(_style.outlineWidth / 2, _style.outlineWidth / 2, -_style.outlineWidth / 2,
                                               -_style.outlineWidth / 2);
    const double radius = _style.radius < 0 ? box.height() / 2 : _style.radius;
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    if (_style.fill)
        painter.fillPath(path, _style.fill());
    if (_style.outline) {
        painter.setPen(QPen(_style.outline(), _style.outlineWidth));
        painter.drawPath(path);
    }
    const QColor ink = _style.ink ? _style.ink() : AppColors::text();
    const QFont font = diagramPillFont(_style);
    const QFontMetricsF metrics(font);
    const double iconWidth = _style.icon ? _style.iconSize + (_label.isEmpty() ? 0 : 6) : 0;
    // What is left for the text once the paddings and icon are taken. It can fall below zero in a
    // very narrow pill, hence the clamp in the next step.
    const double available = width() - 2 * _style.padX - iconWidth;
    const QString shown = metrics.elidedText(_label, Qt::ElideRight, std::max(0.0, available));
    const double content = iconWidth + metrics.horizontalAdvance(shown);
    // Icon and text are centred as one group by the width of the elided text. In a pill 100 px
    // wide with 50 px of text and a 16 px icon, x is (100 - 72) / 2 = 14, which is the padding
    // again.
    double x = (width() - content) / 2;
    if (_style.icon) {
        paintIcon(painter, QRectF(x, (height() - _style.iconSize) / 2, _style.iconSize, _style.iconSize), *_style.icon,
                  std::nullopt, ink, _style.iconSize);
        x += iconWidth;
    }
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

DiagramPanelHeader::DiagramPanelHeader(const QString &icon, const QString &title, const QString &actionLabel,
                                       const QString &actionIcon, std::function<void()> onAction, QWidget *parent)
    : QWidget(parent)
{
    auto *row = flushRow(this, 8);
    row->addWidget(new KitIcon(icon, 20, [] { return AppColors::textMuted(); }, this));
    row->addWidget(new KitText(title, {.font = kitFont(16, 700), .wrap = false}, this), 1);
    // Weight and radius keep the style's defaults, so the action is a semi-bold stadium.
    _action = new DiagramPill(actionLabel,
                              {.fill = [] { return AppColors::primary(); },
                               .outline = {},
                               .ink = [] { return AppColors::background(); },
                               .icon = actionIcon,
                               .fontSize = 13,
                               .iconSize = 16,
                               .padX = 12,
                               .padY = 7},
                              std::move(onAction), this);
    _action->setObjectName(QStringLiteral("diagram-header-action"));
    row->addWidget(_action);
}

KitText *makeDiagramSectionLabel(const QString &text, QWidget *parent)
{
    // The string itself is upper-cased before the label receives it, not merely drawn that way.
    return new KitText(text.toUpper(),
                       {.font = kitFont(11, 800, 0.6), .colour = [] { return AppColors::textMuted(); }, .wrap = false}, parent);
}

DiagramEmptyState::DiagramEmptyState(const QString &icon, const QString &message, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("diagram-empty-state"));
    auto *column = paddedColumn(this, QMargins(24, 24, 24, 24), 10);
    column->addWidget(new KitIcon(icon, 36, [] { return AppColors::textMuted(); }, this), 0, Qt::AlignHCenter);
    _message = new KitText(message,
                           {.font = kitFont(14), .colour = [] { return AppColors::textSecondary(); }, .lineHeight = 1.4,
                            .alignment = Qt::AlignHCenter | Qt::AlignTop},
                           this);
    column->addWidget(_message);
}

QString DiagramEmptyState::message() const { return _message->text(); }

QString diagramModeIcon(DiagramMode mode)
{
    // There is no default case, so a compiler that checks switches can point out a mode added
    // later without an icon. Connections falls through to the icon synthesis also uses.
    switch (mode) {
    case DiagramMode::reference: return QStringLiteral("blur_circular");
    case DiagramMode::notes: return QStringLiteral("sticky_note_2");
    case DiagramMode::conceptMap: return QStringLiteral("account_tree");
    case DiagramMode::interpretive: return QStringLiteral("balance");
    case DiagramMode::topicWeight: return QStringLiteral("donut_large");
    case DiagramMode::synthesis: return QStringLiteral("hub");
    case DiagramMode::connections: break;
    }
    return QStringLiteral("hub");
}

ModesToolbar::ModesToolbar(DiagramMode current, bool desktop, std::function<void(DiagramMode)> onChange, QWidget *parent)
    : QWidget(parent), _desktop(desktop), _current(current)
{
    setObjectName(QStringLiteral("diagram-modes-toolbar"));
    auto *column = flushColumn(this);
    if (desktop) {
        QList<SegmentedTabOption> options;
        for (DiagramMode mode : toolbarDiagramModes())
            options.push_back({int(mode), diagramModeLabel(mode), diagramModeIcon(mode), std::nullopt});
        _tabs = new SegmentedTabs(options, tabValueOf(current),
                                  [onChange](const QVariant &value) { onChange(DiagramMode(value.toInt())); }, this);
        column->addWidget(_tabs);
        // Leaving here keeps _buttons empty on the desktop, just as _tabs stays null when narrow.
        // The other methods tell the two forms apart by this.
        return;
    }
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    const QList<DiagramMode> modes = toolbarDiagramModes();
    for (qsizetype i = 0; i < modes.size(); ++i) {
        const DiagramMode mode = modes.at(i);
        const bool selected = mode == current;
        auto *button = new DiagramPill(diagramModeLabel(mode), modeButtonStyle(mode, selected), [onChange, mode] { onChange(mode); }, this);
        // The property is the button's only record of being selected; selectedLabels and
        // setCurrent both read it.
        button->setProperty("selected", selected);
        // The label's length is ignored, so that the equal column stretches give both columns the
        // same width.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Kept in the order of toolbarDiagramModes, because setCurrent pairs buttons with modes by
        // index.
        _buttons.push_back(button);
        // Fills row by row: index 3 lands in row 1, column 1.
        grid->addWidget(button, int(i / 2), int(i % 2));
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
}

QStringList ModesToolbar::selectedLabels() const
{
    QStringList labels;
    if (_tabs) {
        for (SegmentedTabButton *button : _tabs->buttons())
            if (button->isSelected())
                labels.push_back(button->option().label);
    }
    for (DiagramPill *button : _buttons)
        if (button->property("selected").toBool())
            labels.push_back(button->label());
    return labels;
}

void ModesToolbar::setCurrent(DiagramMode current)
{
    _current = current;
    if (_tabs)
        _tabs->setSelected(tabValueOf(current));
    const QList<DiagramMode> modes = toolbarDiagramModes();
    // A mode that is not in the list matches no button and so clears the selection.
    for (qsizetype i = 0; i < _buttons.size() && i < modes.size(); ++i) {
        const bool selected = modes.at(i) == current;
        // Only buttons whose state changes are restyled: going from one listed mode to another
        // touches two of them.
        if (_buttons.at(i)->property("selected").toBool() == selected)
            continue;
        _buttons.at(i)->setProperty("selected", selected);
        _buttons.at(i)->setPillStyle(modeButtonStyle(modes.at(i), selected));
    }
}

QString explainStyleLabel(NodeExplainStyle style)
{
    return style == NodeExplainStyle::card ? QStringLiteral("Card") : QStringLiteral("Banner");
}

DiagramPill *makeExplainStyleToggle(NodeExplainStyle style, std::function<void()> onToggle, QWidget *parent)
{
    // The label is fixed from the style given here. The pill does not relabel itself when tapped,
    // so the owner passes the new explainStyleLabel to setLabel.
    auto *pill = new DiagramPill(explainStyleLabel(style),
                                 {.fill = [] { return AppColors::surface(); },
                                  .outline = [] { return AppColors::border(); },
                                  .ink = [] { return AppColors::textSecondary(); },
                                  .icon = QStringLiteral("swap_horiz"),
                                  .fontSize = 12,
                                  .iconSize = 14,
                                  .padX = 10,
                                  .padY = 4},
                                 std::move(onToggle), parent);
    pill->setObjectName(QStringLiteral("explain-style-toggle"));
    return pill;
}

DiagramPillStyle diagramTypePillStyle(QColor colour)
{
    // The type's colour is captured by value, since the roles are called long after this function
    // has returned. The fill is looked up at each paint instead.
    return {.fill = [] { return AppColors::background(); },
            .outline = [colour] { return colour; },
            .ink = [colour] { return colour; },
            .fontSize = 11,
            .weight = 700,
            .outlineWidth = 1.4,
            .padX = 10,
            .padY = 4};
}

DiagramPill *diagramTypePill(const QString &label, QColor colour, QWidget *parent)
{
    return new DiagramPill(label, diagramTypePillStyle(colour), {}, parent);
}

} // namespace lectorio
