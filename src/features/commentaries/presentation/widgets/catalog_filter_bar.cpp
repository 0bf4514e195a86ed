/*
 * Shows a search field above a row of filter chips that scrolls sideways, and reports typing and
 * taps through callbacks. A tap does not change the bar's stored choice; a new one arrives through
 * setChips, which stores the labels and choices and calls rebuildChips. That method updates the
 * existing chips when their labels are unchanged and otherwise builds the row anew. Both ways end
 * in bringChosenIntoView, which sets the scroll position in a deferred call.
 */
#include "features/commentaries/presentation/widgets/catalog_filter_bar.h"

#include "features/commentaries/application/catalog_period.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/controls/bare_field.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/barless_scroll.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>


namespace lectorio {

namespace {

// The row leaves 3 above and 3 below a chip, 32 + 6 = 38, matching the margins set in
// rebuildChips.
constexpr int kCatalogChipRowHeight = 38;
constexpr int kCatalogChipHeight = 32;

ChipLook catalogChipLook()
{
    return {.font = kitFont(13),
            .height = kCatalogChipHeight,
            .sizing = ChipLook::Sizing::fixedToLabel,
            .radius = 16,
            .idle = {.fill = &AppColors::surfaceLight, .outline = &AppColors::border, .ink = &AppColors::text},
            .selected = {.fill = &AppColors::primary, .outline = &AppColors::primary, .ink = &AppColors::background}};
}

// The field's fill and border: none idle, the border colour when enabled, the primary when focused.
class CatalogSearchFieldBox final : public QWidget {
public:
    // Creates the line edit as its child and hands it back through the reference, so the caller's
    // pointer is set once the box is constructed.
    explicit CatalogSearchFieldBox(QLineEdit *&field) : QWidget(nullptr)
    {
        field = new QLineEdit(this);
        _field = field;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const bool focused = _field->hasFocus();
        if (focused)
            painter.setPen(QPen(AppColors::primary(), 1.5));
        else if (_field->isEnabled())
            painter.setPen(QPen(AppColors::border(), 1));
        else
            painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::surfaceLight());
        // The inset is half of the widest pen, 1.5, and the same in each condition, so the box
        // keeps its size when the focus border appears.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    }

private:
    QLineEdit *_field;
};

} // namespace

CatalogFilterBar::CatalogFilterBar(std::function<void(const QString &)> onQuery, QSet<QString> categories,
                                   std::optional<QString> selectedCategory, Choice onCategory, QSet<QString> centuries,
                                   std::optional<QString> selectedCentury, Choice onCentury, QWidget *parent)
    : QWidget(parent), _onQuery(std::move(onQuery)), _categories(std::move(categories)),
      _selectedCategory(std::move(selectedCategory)), _onCategory(std::move(onCategory)),
      _centuries(std::move(centuries)), _selectedCentury(std::move(selectedCentury)), _onCentury(std::move(onCentury))
{
    setObjectName(QStringLiteral("CatalogFilterBar"));
    auto *column = paddedColumn(this, QMargins(0, 0, 0, 12), 10);

    _fieldBox = new CatalogSearchFieldBox(_field);
    _fieldBox->setFixedHeight(48);
    auto *row = paddedRow(_fieldBox, QMargins(12, 2, 4, 2), 8);
    row->addWidget(new KitIcon(QStringLiteral("search"), 20, &AppColors::textMuted), 0, Qt::AlignVCenter);
    _field->setPlaceholderText(QStringLiteral("Search by author, category, or period..."));
    _field->setFont(kitFont(14));
    makeBareField(*_field);
    QPalette palette = _field->palette();
    palette.setColor(QPalette::Text, AppColors::text());
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    _field->setPalette(palette);
    // Focus events go to the line edit, but the border is painted by the box around it, so
    // eventFilter turns them into a repaint of the box.
    _field->installEventFilter(this);
    row->addWidget(_field, 1);
    _clear = new SearchClearButton(_field, [this] {
        if (_onQuery)
            _onQuery(QString());
    });
    row->addWidget(_clear, 0, Qt::AlignVCenter);
    // textEdited fires for the user's edits but not for setText, so the clear button reports the
    // empty query through its own callback above.
    connect(_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (_onQuery)
            _onQuery(text);
    });
    column->addWidget(_fieldBox);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("CatalogChipRow"));
    makeBarlessScroll(*scroll);
    scroll->setFixedHeight(kCatalogChipRowHeight);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _chipRow = scroll;
    column->addWidget(_chipRow);
    rebuildChips();
}

void CatalogFilterBar::setChips(QSet<QString> categories, std::optional<QString> selectedCategory,
                                QSet<QString> centuries, std::optional<QString> selectedCentury)
{
    _categories = std::move(categories);
    _selectedCategory = std::move(selectedCategory);
    _centuries = std::move(centuries);
    _selectedCentury = std::move(selectedCentury);
    rebuildChips();
}

// Asks isHidden rather than isVisible, so the answer is right even while the window itself is not
// on screen.
bool CatalogFilterBar::chipRowShown() const { return !_chipRow->isHidden(); }

bool CatalogFilterBar::chipsShow(const QSet<QString> &categories, const QSet<QString> &centuries) const
{
    const auto labelsOf = [](const QList<SelectableChip *> &chips) {
        QStringList labels;
        for (const SelectableChip *chip : chips)
            labels.append(chip->label());
        return labels;
    };
    const auto sorted = [](const QSet<QString> &labels) {
        return sortedCatalogChipLabels(QStringList(labels.cbegin(), labels.cend()));
    };
    // The test of _chips matters before the first build: with two empty sets both label lists
    // already match, and the content widget would not be made.
    return _chips && labelsOf(_categoryChips) == sorted(categories) && labelsOf(_centuryChips) == sorted(centuries);
}

void CatalogFilterBar::rebuildChips()
{
    auto *scroll = static_cast<QScrollArea *>(_chipRow);
    // The same chips stay, so a second tap or the keyboard's focus lands on the chip it was aimed at.
    if (chipsShow(_categories, _centuries)) {
        // An empty choice equals no label, so it deselects the whole group. The row's visibility
        // needs no update here, because it depends on the sets and not on the choice.
        for (SelectableChip *chip : std::as_const(_categoryChips))
            chip->setSelected(_selectedCategory == chip->label());
        for (SelectableChip *chip : std::as_const(_centuryChips))
            chip->setSelected(_selectedCentury == chip->label());
        bringChosenIntoView(scroll->horizontalScrollBar()->value());
        return;
    }
    const int scrolled = scroll->horizontalScrollBar()->value();
    // setWidget below deletes the old content with its chips, so the lists drop their pointers,
    // and the scroll position is read beforehand.
    _categoryChips.clear();
    _centuryChips.clear();
    _chips = new QWidget;
    _chips->setAutoFillBackground(false);
    auto *row = paddedRow(_chips, QMargins(0, 3, 0, 3), 8);
    // Each tap reads the choice through a pointer to the member, because a chip can outlast the
    // choice it was built with. With A chosen, a tap on A sends nullopt and a tap on B sends B.
    auto addGroup = [&](const QSet<QString> &labels, const std::optional<QString> *selected, const Choice &choose,
                        QList<SelectableChip *> &into) {
        for (const QString &label : sortedCatalogChipLabels(QStringList(labels.cbegin(), labels.cend()))) {
            // A tap on the chosen chip clears the choice.
            auto *chip = new SelectableChip(label, *selected == label, [choose, label, selected] {
                if (choose)
                    choose(*selected == label ? std::nullopt : std::optional<QString>(label));
            }, catalogChipLook());
            chip->setObjectName(QStringLiteral("CatalogFilterChip:") + label);
            into.push_back(chip);
            row->addWidget(chip);
        }
    };
    addGroup(_categories, &_selectedCategory, _onCategory, _categoryChips);
    if (!_centuries.isEmpty()) {
        row->addSpacing(8);
        addGroup(_centuries, &_selectedCentury, _onCentury, _centuryChips);
    }
    row->addStretch(1);
    scroll->setWidget(_chips);
    // A lone category offers no choice, so one category without centuries hides the row, while one
    // category and one century show it.
    _chipRow->setHidden(!(_categories.size() > 1 || !_centuries.isEmpty()));
    bringChosenIntoView(scrolled);
}

// The row stays where it was scrolled, and a chip just chosen is brought fully into view.
void CatalogFilterBar::bringChosenIntoView(int scrolled)
{
    auto *scroll = static_cast<QScrollArea *>(_chipRow);
    // The chip may be deleted before the deferred call runs, hence the QPointer. When both a
    // category and a century are chosen, the loop ends on the century chip, and that one is
    // brought into view.
    QPointer<SelectableChip> chosen;
    for (SelectableChip *chip : _categoryChips + _centuryChips)
        if (chip->isSelected())
            chosen = chip;
    // Deferred because a newly set row may not be laid out yet, and the scroll bar would clamp the
    // value to its current range. The old position is restored first; ensureWidgetVisible then
    // moves only as far as needed, with a margin of 8 beside the chip.
    deferCall(scroll, [scroll, scrolled, chosen] {
        scroll->horizontalScrollBar()->setValue(scrolled);
        if (chosen)
            scroll->ensureWidgetVisible(chosen, 8, 0);
    });
}

bool CatalogFilterBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _fieldBox->update();
    return QWidget::eventFilter(watched, event);
}

} // namespace lectorio
