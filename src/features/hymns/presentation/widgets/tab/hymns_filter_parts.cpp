/*
 * Builds the hymns tab's search header and fills its filter sheet with chips. Choices leave
 * through callbacks handed over at construction; the resulting state returns through the header's
 * setters, or by the sheet asking its model for the filter again. The filter itself is held behind
 * that model, so the chips only mirror it. Filter chips are made once with the sheet and then
 * switched on and off, while the topic chip is replaced whenever its label changes.
 */
#include "features/hymns/presentation/widgets/tab/hymns_filter_parts.h"

#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kHymnChipHeight = 38;
constexpr int kHymnChipPressMs = 200;
// Sets the order in which the kinds fill the sheet's two-column grid: hymn and psalm on the first
// row, canticle and doxology on the second. A kind missing from this list gets no chip.
constexpr HymnKind kHymnKindOrder[] = {HymnKind::hymn, HymnKind::psalm, HymnKind::canticle, HymnKind::doxology};

// "Topic: <name>" and a close mark, tinted with the primary colour.
class HymnActiveTopicChip final : public TapSurface {
public:
    HymnActiveTopicChip(QString label, std::function<void()> onTap) : TapSurface(std::move(onTap)), _label(std::move(label))
    {
        setObjectName(QStringLiteral("HymnActiveTopicChip"));
        setAccessibleName(text());
        // The size is measured once here, which is enough because the label never changes; a new
        // topic gets a new chip.
        setFixedSize(sizeHint());
    }
    [[nodiscard]] QString text() const { return QStringLiteral("Topic: ") + _label; }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Left inset 12, gap 6, icon 14, right inset 12. A text 100 px wide gives a chip of 144:
        // the text starts at 12, and the icon at 144 - 26 = 118. The offsets in paintEvent repeat
        // these numbers, so change both together.
        return {QFontMetrics(kitFont(13, 700)).horizontalAdvance(text()) + 12 + 6 + 14 + 12, 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the
        // widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(withAlpha(AppColors::primary(), 0.4), 1));
        painter.setBrush(withAlpha(AppColors::primary(), isPressed() ? 0.2 : 0.12));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(AppColors::primary());
        painter.setFont(kitFont(13, 700));
        painter.drawText(box.adjusted(12, 0, -32, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        paintIcon(painter, QRectF(width() - 26, (height() - 14) / 2.0, 14, 14), QStringLiteral("close"), std::nullopt,
                  AppColors::primary(), 14);
    }

private:
    QString _label;
};

KitText *hymnFilterSheetLabel(const QString &text)
{
    return new KitText(text, {.font = kitFont(13, 700), .colour = &AppColors::textSecondary, .wrap = false});
}

// Two columns, 8 px apart, chips 3.6 times as wide as high.
QGridLayout *hymnFilterGrid()
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // Equal stretch shares spare width evenly between the columns, even when the last row holds a
    // single chip.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

SelectableChip *makeHymnFilterChip(const QString &label, bool selected, std::function<void()> onTap)
{
    // Both faces hold the colour functions rather than colours already looked up, so building a
    // chip does not fix its palette.
    const ChipFace idle{.fill = &AppColors::surface, .outline = &AppColors::border, .ink = &AppColors::textSecondary,
                        .pressInk = &AppColors::primary};
    const ChipFace chosen{.fill = &AppColors::primary, .outline = &AppColors::primary, .ink = &AppColors::background,
                          .pressInk = &AppColors::background};
    auto *chip = new SelectableChip(label, selected, std::move(onTap),
                                    {.font = kitFont(13, 700),
                                     .height = kHymnChipHeight,
                                     .padding = 8.5,
                                     .minimumWidth = int(kHymnChipHeight * 2),
                                     .sizing = ChipLook::Sizing::stretches,
                                     .radius = 10,
                                     .idle = idle,
                                     .selected = chosen,
                                     .press = ChipLook::Press::overOutline,
                                     .pressAlpha = 0.12,
                                     .pressEase = std::chrono::milliseconds(kHymnChipPressMs)});
    // HymnFiltersSheet::chip() finds chips by this prefix plus the label, so the two must stay the
    // same.
    chip->setObjectName(QStringLiteral("HymnFilterChip:") + label);
    chip->setAccessibleName(label);
    return chip;
}

HymnsHeader::HymnsHeader(std::function<void()> openFilters, std::function<void()> clearTopic, QWidget *parent)
    : QWidget(parent), _clearTopic(std::move(clearTopic))
{
    setObjectName(QStringLiteral("HymnsHeader"));
    auto *column = paddedColumn(this, QMargins(20, 6, 20, 10), 10);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // The text callback is empty because the header does nothing with the query itself;
    // searchField() hands out the line edit instead. The second callback reads _search only when
    // it runs, so it may be written before _search is assigned below, but must not be called until
    // then.
    auto *field = new NetworkSearchField(QStringLiteral("Search by title or author"), [](const QString &) {}, [this] {
        _search->clearFocus();
    });
    field->setObjectName(QStringLiteral("HymnSearchField"));
    field->setLeadingIcon(QStringLiteral("search"));
    _search = field->field();
    row->addWidget(field, 1);
    _filterButton = new LettersFilterButton(std::move(openFilters));
    _filterButton->setObjectName(QStringLiteral("HymnFilterButton"));
    row->addWidget(_filterButton);
    column->addLayout(row);
}

void HymnsHeader::setActiveFilters(int count) { _filterButton->setCount(count); }

void HymnsHeader::setActiveTopic(const std::optional<QString> &label)
{
    // Setting the same label again, or none when none is set, keeps the present chip and its focus
    // or pressed state.
    if (label == _topicLabel)
        return;
    _topicLabel = label;
    if (_topicChip) {
        // Deletion waits for the event loop, so the old chip is hidden at once; otherwise it could
        // show beside its successor. Clearing the pointer keeps topicChip() from handing out a
        // widget about to go.
        _topicChip->hide();
        _topicChip->deleteLater();
        _topicChip = nullptr;
    }
    if (!label)
        return;
    // The clearing runs on a later turn of the event loop, when the tap has finished with the
    // chip. The header may be gone by then, so it is held through a guarded pointer and checked
    // again before the call.
    QPointer<HymnsHeader> self(this);
    _topicChip = new HymnActiveTopicChip(*label, [self] {
        // The chip goes with the change it starts.
        QTimer::singleShot(0, self, [self] {
            if (self && self->_clearTopic)
                self->_clearTopic();
        });
    });
    // The cast relies on paddedColumn having given this widget a QVBoxLayout. Adding the chip to
    // it also makes the header its parent and owner.
    static_cast<QVBoxLayout *>(layout())->addWidget(_topicChip, 0, Qt::AlignLeft);
}

void HymnsHeader::paintEvent(QPaintEvent *)
{
    // Fills the bottom pixel row, y = 59 in a header 60 high; the column's bottom margin of 10
    // keeps the children clear of it.
    QPainter(this).fillRect(QRectF(0, height() - 1, width(), 1), AppColors::border());
}

HymnFiltersSheet::HymnFiltersSheet(HymnFiltersSheetModel model, QWidget *parent)
    : FiltersSheetColumn(QStringLiteral("HymnFiltersSheet"), parent), _model(std::move(model))
{
    // Every choice keeps the sheet open and shows in place, so a second tap or the
    // keyboard's focus lands on the chip it was aimed at.
    QVBoxLayout *column = buildColumn(QStringLiteral("HymnFiltersClearAll"), choice([this] { _model.clearAll(); }));
    if (!_model.traditions.isEmpty()) {
        column->addWidget(hymnFilterSheetLabel(QStringLiteral("Tradition")));
        QGridLayout *grid = hymnFilterGrid();
        for (int i = 0; i < _model.traditions.size(); ++i) {
            // Copied into the callback by value, since the chip outlives this loop.
            const QString name = _model.traditions.at(i);
            SelectableChip *chip = makeHymnFilterChip(hymnTraditionLabel(name), false,
                                                      choice([this, name] { _model.toggleTradition(name); }));
            // The raw name is kept beside the chip because showChoices() compares it with the
            // filter, while the chip shows the result of hymnTraditionLabel().
            _traditionChips.append({name, chip});
            // Fills row by row: index 3 lands in row 1, column 1.
            grid->addWidget(chip, i / 2, i % 2);
        }
        column->addLayout(grid);
    }
    column->addWidget(hymnFilterSheetLabel(QStringLiteral("Kind")));
    QGridLayout *kinds = hymnFilterGrid();
    int cell = 0;
    for (const HymnKind kind : kHymnKindOrder) {
        SelectableChip *chip =
            makeHymnFilterChip(hymnKindLabel(kind), false, choice([this, kind] { _model.toggleKind(kind); }));
        _kindChips.append({kind, chip});
        kinds->addWidget(chip, cell / 2, cell % 2);
        ++cell;
    }
    column->addLayout(kinds);
    // Every chip was built unselected, so this must come last, once both lists are full, to show
    // the filter already in force.
    showChoices();
}

SelectableChip *HymnFiltersSheet::chip(const QString &label) const
{
    // Takes the label as shown, not the raw tradition name; null when there is no content or no
    // chip by that label.
    return content() ? content()->findChild<SelectableChip *>(QStringLiteral("HymnFilterChip:") + label) : nullptr;
}

void HymnFiltersSheet::showChoices()
{
    // Read once, so all chips show the same state of the filter.
    const HymnsTabFilter filter = _model.filter();
    showAnyOn(filter.activeCount() > 0);
    for (const auto &[name, chip] : std::as_const(_traditionChips))
        chip->setSelected(filter.traditions.contains(name));
    for (const auto &[kind, chip] : std::as_const(_kindChips))
        chip->setSelected(filter.kinds.contains(kind));
}

HymnFiltersSheet *showHymnFiltersSheet(QWidget *context, HymnFiltersSheetModel model)
{
    return showFiltersSheet<HymnFiltersSheet>(context, std::move(model));
}

} // namespace lectorio
