/*
 * Paints the filter button with its count and builds the sheet of choices behind it. The sheet
 * keeps no filter of its own: a tap calls an action of the model, and showChoices reads the filter
 * back from the model to mark the cells. Type, tradition and clear-all choices leave the sheet
 * open and update its cells in place, while a view choice closes the sheet first and then switches
 * the view. The cells are created once, unselected, and kept in lists beside the value each stands
 * for.
 */
#include "features/letters/presentation/widgets/letters_filters_sheet.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/key_tap.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/top_sheet.h"
#include "shared/widgets/sheets/top_sheet_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// A choice cell: filled with the primary colour when selected.
class LettersChoiceCell final : public TapSurface {
public:
    // A cell with a count is 40 px high and one without is 38; a count of 0 is still a count, so
    // it gets the taller cell and is painted.
    LettersChoiceCell(const QString &label, std::optional<int> count, bool selected, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(label), _count(count), _selected(selected)
    {
        setObjectName(QStringLiteral("LettersFilterCell:") + label);
        setFixedHeight(count ? 40 : 38);
        setMinimumWidth(60);
        setSemantics(this, label, true);
        setSelected(selected);
    }

    [[nodiscard]] bool isSelected() const { return _selected; }
    // Updates the flag, the accessible state and the picture together, so that a screen reader and
    // the screen agree.
    void setSelected(bool selected)
    {
        _selected = selected;
        setSemanticsSelected(this, selected);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The half-pixel inset puts the 1 px outline on pixel centres and keeps it from being cut
        // off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(_selected ? AppColors::primary() : AppColors::border(), 1));
        painter.setBrush(_selected ? AppColors::primary() : AppColors::surface());
        painter.drawRoundedRect(box, 10, 10);
        const QColor text = _selected ? AppColors::background() : AppColors::textSecondary();
        if (!_count) {
            painter.setFont(kitFont(12, 700));
            painter.setPen(text);
            painter.drawText(box, Qt::AlignCenter, _label);
            return;
        }
        // The count is drawn first because its width decides how much room the label has. It is
        // measured while its own font is set, before the painter switches to the label's font.
        const QString count = QString::number(*_count);
        painter.setFont(kitFont(12, 700));
        const double countWidth = painter.fontMetrics().horizontalAdvance(count);
        painter.setPen(_selected ? withAlpha(AppColors::background(), 0.7) : AppColors::textMuted());
        painter.drawText(box.adjusted(12, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter, count);
        painter.setFont(kitFont(13, 600));
        painter.setPen(text);
        // Leaves 12 px at each side and 8 px between label and count. In a cell 200 px wide the
        // box is 199; with a count 16 px wide the label gets 199 - 12 - 36 = 151 px and is elided
        // beyond that.
        const QRectF nameBox = box.adjusted(12, 0, -12 - countWidth - 8, 0);
        painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(_label, Qt::ElideRight, int(nameBox.width())));
    }

private:
    QString _label;
    std::optional<int> _count;
    bool _selected;
};

KitText *lettersFilterSectionLabel(const QString &text)
{
    return new KitText(text.toUpper(), {.font = kitFont(11, 800, 0.6), .colour = &AppColors::textMuted, .wrap = false});
}

} // namespace

// The search starts at the content itself and climbs the parents by object name, so it gives null
// for null content or when no ancestor has that name. Renaming the top sheet's object would break
// closeSheet.
QWidget *topSheetOf(QWidget *content)
{
    QWidget *sheet = content;
    while (sheet && sheet->objectName() != QStringLiteral("TopSheet"))
        sheet = sheet->parentWidget();
    return sheet;
}

LettersFilterButton::LettersFilterButton(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("LettersFilterButton"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // Keyboard activation runs the same callback as the mouse, and both check that it is set.
    tapOnKeys(*this, [this] {
        if (_onTap)
            _onTap();
    });
    setAccessibleName(QStringLiteral("Filters"));
}

void LettersFilterButton::setCount(int count)
{
    // An unchanged count skips the repaint, so callers may set it on each rebuild of their page.
    if (count == _count)
        return;
    _count = count;
    update();
}

void LettersFilterButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool active = _count > 0;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(active ? AppColors::primary() : AppColors::border(), 1));
    painter.setBrush(active ? withAlpha(AppColors::primary(), 0.14) : AppColors::surface());
    painter.drawRoundedRect(box, 12, 12);
    const QColor ink = active ? AppColors::primary() : AppColors::textSecondary();
    // Inactive, the 22 px icon is centred in the 52 px button: (52 - 22) / 2 = 15. Active, it
    // moves to 8 and ends at 30, where the 18 px badge begins; the badge ends at 48, 4 px short of
    // the edge. Changing the button's size means changing these positions too.
    paintIcon(painter, QRectF(active ? 8 : 15, 11, 22, 22), QStringLiteral("tune"), std::nullopt, ink, 22);
    if (!active)
        return;
    const QRectF badge(30, 12, 18, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary());
    painter.drawEllipse(badge);
    painter.setPen(AppColors::background());
    painter.setFont(kitFont(11, 800));
    painter.drawText(badge, Qt::AlignCenter, QString::number(_count));
}

// Acts on release and only inside the button, so sliding off before letting go cancels the tap.
void LettersFilterButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

LettersFiltersSheet::LettersFiltersSheet(LettersFiltersSheetModel model, QWidget *parent)
    : FiltersSheetColumn(QStringLiteral("LettersFiltersSheet"), parent), _model(std::move(model))
{
    build();
}

// The deletion is deferred on purpose: the view choice calls this and then still uses the sheet's
// model, which a direct delete would already have destroyed. Without a top sheet above it, nothing
// happens.
void LettersFiltersSheet::closeSheet()
{
    // The top sheet's barrier holds the sheet; removing it closes both.
    if (QWidget *sheet = topSheetOf(this); sheet && sheet->parentWidget())
        sheet->parentWidget()->deleteLater();
}

// Runs once, from the constructor, since the cell lists are appended to and never cleared. The
// model must be in place before it, as the tradition section is laid out from it.
void LettersFiltersSheet::build()
{
    // A choice that keeps the sheet open shows in place, so a second tap or the
    // keyboard's focus lands on the cell it was aimed at.
    QVBoxLayout *column = buildColumn(QStringLiteral("LettersFiltersClearAll"), choice([this] { _model.clearAll(); }));
    auto later = afterTap(this);

    column->addWidget(lettersFilterSectionLabel(QStringLiteral("View")));
    auto *views = new QHBoxLayout;
    views->setSpacing(6);
    static const std::pair<const char *, LettersView> kViews[] = {
        {"All", LettersView::all}, {"Authors", LettersView::authors}, {"Timeline", LettersView::timeline}};
    for (const auto &[label, view] : kViews) {
        // A view choice does not go through choice as the other cells do, because it closes the
        // sheet and leaves no cells to update. The value is copied into the handler, which runs
        // long after the loop has ended.
        auto *cell = new LettersChoiceCell(QString::fromLatin1(label), std::nullopt, false, [later, view = view] {
            later([view](LettersFiltersSheet &sheet) {
                sheet.closeSheet();
                sheet._model.setView(view);
            });
        });
        _viewCells.append({view, cell});
        views->addWidget(cell, 1);
    }
    column->addLayout(views);

    column->addWidget(lettersFilterSectionLabel(QStringLiteral("Type")));
    auto *kinds = new QHBoxLayout;
    kinds->setSpacing(6);
    static const std::pair<const char *, LetterKind> kKinds[] = {{"Theology", LetterKind::theology},
                                                                 {"Devotional", LetterKind::devotional}};
    for (const auto &[label, kind] : kKinds) {
        auto *cell = new LettersChoiceCell(QString::fromLatin1(label), std::nullopt, false,
                                           choice([this, kind = kind] { _model.toggleKind(kind); }));
        _kindCells.append({kind, cell});
        kinds->addWidget(cell, 1);
    }
    column->addLayout(kinds);

    // A single tradition would leave nothing to choose, so the section appears from two upwards.
    if (_model.traditionOrder.size() > 1) {
        column->addSpacing(6);
        column->addWidget(lettersFilterSectionLabel(QStringLiteral("Tradition")));
        auto *grid = new QGridLayout;
        grid->setSpacing(8);
        for (int i = 0; i < _model.traditionOrder.size(); ++i) {
            const QString name = _model.traditionOrder.at(i);
            // A tradition missing from the counts shows 0, because value returns a default for an
            // unknown key.
            auto *cell = new LettersChoiceCell(name, _model.traditionCounts.value(name), false,
                                               choice([this, name] { _model.toggleTradition(name); }));
            _traditionCells.append({name, cell});
            // Fills two columns row by row: index 3 lands in row 1, column 1.
            grid->addWidget(cell, i / 2, i % 2);
        }
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        column->addLayout(grid);
    }
    // The cells were all created unselected, so this call gives them their first real state.
    showChoices();
}

// Takes one snapshot of the filter and marks all the cells from it. View and kind are compared for
// equality, so at most one cell lights up in each of those rows, while several traditions can be
// selected together.
void LettersFiltersSheet::showChoices()
{
    const LettersFilter filter = _model.filter();
    showAnyOn(activeFilterCount(filter) > 0);
    // The lists hold plain widgets because the header does not know the cell class; the casts hold
    // as long as build puts nothing but choice cells into them.
    for (const auto &[view, cell] : std::as_const(_viewCells))
        static_cast<LettersChoiceCell *>(cell)->setSelected(filter.view == view);
    for (const auto &[kind, cell] : std::as_const(_kindCells))
        static_cast<LettersChoiceCell *>(cell)->setSelected(filter.kind == kind);
    for (const auto &[name, cell] : std::as_const(_traditionCells))
        static_cast<LettersChoiceCell *>(cell)->setSelected(filter.traditions.contains(name));
}

LettersFiltersSheet *openLettersFilters(QWidget *context, LettersFiltersSheetModel model)
{
    return showFiltersSheet<LettersFiltersSheet>(context, std::move(model));
}

} // namespace lectorio
