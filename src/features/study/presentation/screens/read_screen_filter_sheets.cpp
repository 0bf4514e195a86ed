/*
 * Builds the contents of the two filter sheets and opens each one inside a height-filling panel in
 * a modal bottom sheet. The topic sheet keeps no selection of its own: it lists topics from the
 * store by query and sort, hands a tapped id to the caller's toggle, then reads the selected ids
 * back to repaint its cards. The reference type sheet gets its selection once, at construction,
 * and reports a change through one callback, after which the opener closes it. Cards, rows and
 * pills paint their own shapes and icons, so the sizes their layouts reserve must match the
 * numbers in their paint methods.
 */
#include "features/study/presentation/screens/read_screen_filter_sheets.h"

#include "features/analytics/application/reference_type_display.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/sheet_filling_panel.h"
#include "features/study/presentation/widgets/study_search_field.h"
#include "features/study/presentation/widgets/topic_color.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kFilterSheetShare = 0.75;
constexpr int kCardRadius = 12;

// Shared by sizeHint(), which measures the label, and paintEvent(), which draws it; with two
// different fonts the text would no longer fit its pill.
QFont sortFont() { return kitFont(13, 600); }

// One sort key of the topic sheet, filled with the primary colour while current.
class SortPill final : public TapSurface {
public:
    // The fixed size policy holds the pill at its hint, so the stretch at the end of the sort row
    // takes the spare width instead.
    SortPill(QString label, bool current, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(std::move(label)), _current(current)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setSemantics(this, _label, true);
        setSemanticsSelected(this, current);
    }
    // Changes the look in place. The size hint doesn't depend on the current state, so a repaint
    // is enough and the row needs no new layout.
    void setCurrent(bool current)
    {
        _current = current;
        setSemanticsSelected(this, current);
        update();
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The text width is rounded up so that no fraction is cut off, then gets 14 pixels on
        // either side: a label 40.3 wide gives 41 + 28 = 69.
        return {int(std::ceil(QFontMetricsF(sortFont()).horizontalAdvance(_label))) + 28, 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // A pen of width 1 is centred on its path, so the half-pixel inset keeps the whole stroke
        // inside the widget. At a height of 32 the box is 31 high and the corner radius 15.5,
        // which makes the ends round.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = roundedPath(box, CornerRadii::all(box.height() / 2));
        painter.fillPath(shape, _current ? AppColors::primary() : AppColors::surfaceLight());
        if (!_current) {
            painter.setPen(QPen(AppColors::border(), 1));
            painter.drawPath(shape);
        }
        painter.setFont(sortFont());
        painter.setPen(_current ? AppColors::background() : AppColors::textSecondary());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
    bool _current;
};

// The chosen type: a dot, its label and a close icon that clears it.
class SelectedRefTypePill final : public QWidget {
public:
    SelectedRefTypePill(ReferenceType type, std::function<void()> onClear) : _type(type)
    {
        auto *row = paddedRow(this, QMargins(12, 0, 4, 0), 8);
        // With the left margin of 12 this holds the label back to x = 22, where the dot that
        // paintEvent() draws from 12 to 22 ends.
        row->addSpacing(10);
        row->addWidget(new KitText(referenceTypeDisplayLabel(type), {.font = kitFont(13, 600), .wrap = false}));
        // Only takes the taps; the close icon is painted by the pill itself, at this child's
        // geometry.
        _clear = new TapSurface(std::move(onClear));
        _clear->setFixedSize(28, 28);
        setSemantics(_clear, QStringLiteral("Clear reference type"), true);
        row->addWidget(_clear);
        setFixedHeight(34);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QWidget *clearButton() const { return _clear; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = parseTopicColor(referenceTypeColorText(_type));
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = roundedPath(box, CornerRadii::all(box.height() / 2));
        painter.fillPath(shape, withAlpha(colour, 0.15));
        painter.setPen(QPen(colour, 1));
        painter.drawPath(shape);
        // The outline pen has to go first, or the dot would get a border too. In the fixed height
        // of 34 the dot runs from y = 12 to 22.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(12, height() / 2.0 - 5, 10, 10));
        // A child's geometry is in its parent's coordinates, so it can be used here as it is, and
        // the icon follows wherever the layout puts the button.
        const QRect clear = _clear->geometry();
        paintIcon(painter, QRectF(clear), QStringLiteral("close"), std::nullopt, AppColors::textSecondary(), 16);
    }

private:
    ReferenceType _type;
    TapSurface *_clear;
};

QWidget *sheetTitle(const QString &text)
{
    return new KitText(text, {.font = kitFont(19, 700), .wrap = false});
}

// The viewport doesn't fill its background, so the colour of the sheet behind it shows through the
// gaps between the cards or rows.
QScrollArea *sheetScroll()
{
    auto *scroll = new QScrollArea;
    makeFramelessVerticalScroll(*scroll);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// Adding the content to the panel's layout makes it a child of the panel, so the two are destroyed
// together. The panel itself is returned without a parent, for the modal sheet's builder to hand
// on.
QWidget *fillingSheet(QWidget *content)
{
    auto *panel = new SheetFillingPanel;
    auto *layout = flushColumn(panel);
    layout->addWidget(content);
    return panel;
}

} // namespace

// The spacer is created before any layout exists and belongs to the head row once added there.
// setSelected() comes after that, because it resizes the spacer and invalidates the layout.
TopicFilterCard::TopicFilterCard(CountedTopic topic, bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _topic(std::move(topic)), _checkRoom(new QSpacerItem(0, 0))
{
    setObjectName(QStringLiteral("TopicFilterCard"));
    setSemantics(this, _topic.topic.name, true);
    auto *column = paddedColumn(this, QMargins(12, 12, 12, 12), 6);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new KitText(_topic.topic.name, {.font = kitFont(14, 700), .maxLines = 2}), 1);
    head->addSpacerItem(_checkRoom);
    column->addLayout(head);
    setSelected(selected);
    const QString description = _topic.topic.description.value_or(QString());
    if (!description.isEmpty())
        column->addWidget(new KitText(description, {.font = kitFont(12), .colour = &AppColors::textMuted, .maxLines = 2}));
    column->addStretch(1);
    // Room for the painted pill, which no layout knows about. With the bottom margin, 12 + 26 = 38
    // pixels stay free; the pill takes the lowest 34 of them, which leaves 4 between it and the
    // text.
    column->addSpacing(26);
}

// Updates the card without replacing it, so it can run from within the card's own tap callback.
void TopicFilterCard::setSelected(bool selected)
{
    _selected = selected;
    setSemanticsSelected(this, selected);
    // The name keeps clear of the check mark.
    _checkRoom->changeSize(selected ? 20 : 0, 0);
    // Changing a spacer's size has no effect on the layout by itself; Qt applies the new width
    // only after the layout is invalidated.
    if (layout())
        layout()->invalidate();
    update();
}

QString TopicFilterCard::pillText() const
{
    return countedNoun(_topic.count, QStringLiteral("verse"), QStringLiteral("verses"));
}

// The layout holds only the name and the description. Background, border, check mark and count
// pill are painted here, at fixed distances from the edges.
void TopicFilterCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = parseTopicColor(_topic.topic.color);
    // Inset by half of the thickest border, 1.5, so that selecting a card doesn't clip its
    // outline.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const QPainterPath shape = roundedPath(box, CornerRadii::all(kCardRadius));
    painter.fillPath(shape, AppColors::surfaceLight());
    if (isPressed())
        painter.fillPath(shape, withAlpha(AppColors::text(), 0.06));
    painter.setPen(QPen(_selected ? colour : AppColors::border(), _selected ? 1.5 : 1));
    painter.drawPath(shape);
    // Covers x from width - 32 to width - 12, which is the 20 pixels that setSelected() opened
    // beside the name.
    if (_selected)
        paintIcon(painter, QRectF(width() - 12 - 20, 12, 20, 20), QStringLiteral("check_circle"), std::nullopt, colour,
                  20);
    const QFont font = kitFont(11, 700);
    const QString text = pillText();
    // Sits 12 above the bottom edge and is 22 high, so a card 100 high has it from y = 66 to 88.
    // The text gets 9 pixels on either side, and the radius of 11 is half the height.
    const QRectF pill(12, height() - 12 - 22, QFontMetricsF(font).horizontalAdvance(text) + 18, 22);
    painter.fillPath(roundedPath(pill, CornerRadii::all(11)), withAlpha(colour, 0.18));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(pill, Qt::AlignCenter, text);
}

TopicFilterSheet::TopicFilterSheet(QPointer<BibleStudyStore> store, std::function<QSet<QString>()> selectedIds,
                                   std::function<void(const QString &)> toggle, QWidget *parent)
    : QWidget(parent), _store(std::move(store)), _selectedIds(std::move(selectedIds)), _toggle(std::move(toggle))
{
    setObjectName(QStringLiteral("TopicFilterSheet"));
    auto *column = paddedColumn(this, QMargins(20, 0, 20, 12), 12);
    column->addWidget(sheetTitle(QStringLiteral("Filter by topic")));
    _field = new StudySearchField(QStringLiteral("Search topics..."), [this](const QString &text) {
        _query = text;
        rebuildCards();
    });
    column->addWidget(_field);
    auto *sortRow = new QWidget;
    auto *sorts = flushRow(sortRow, 8);
    // The order must follow the values of TopicSheetSort: sortButton() uses the value as an index
    // into the buttons, and chooseSort() turns an index back into a value.
    static const std::pair<TopicSheetSort, const char *> kSorts[] = {
        {TopicSheetSort::all, "All"}, {TopicSheetSort::most, "Most Used"}, {TopicSheetSort::az, "A-Z"}};
    // Each callback keeps its own copy of the key. The pill whose key equals the initial _sort
    // starts out filled.
    for (const auto &[key, label] : kSorts)
        sorts->addWidget(_sortButtons.emplace_back(new SortPill(QString::fromLatin1(label), key == _sort, [this, key] {
            chooseSort(key);
        })));
    sorts->addStretch(1);
    column->addWidget(sortRow);
    _count = new KitText(QString(), {.font = kitFont(12, 600), .colour = &AppColors::textMuted, .wrap = false});
    column->addWidget(_count);
    _scroll = sheetScroll();
    column->addWidget(_scroll, 1);
    // Has to come last, since it writes to the count line and puts the grid into the scroll area,
    // both created just above.
    rebuildCards();
}

QLineEdit *TopicFilterSheet::searchField() const { return _field->field(); }

// An index outside the list gives null instead of failing.
QWidget *TopicFilterSheet::sortButton(TopicSheetSort sort) const { return _sortButtons.value(int(sort)); }

QString TopicFilterSheet::countLine() const { return _count->text(); }

// The cards are direct children of the current grid, in the order they were added, which is the
// listed order. The pointers hold only until the next rebuildCards(), which deletes that grid.
QList<TopicFilterCard *> TopicFilterSheet::cards() const
{
    return _grid ? _grid->findChildren<TopicFilterCard *>(Qt::FindDirectChildrenOnly) : QList<TopicFilterCard *>();
}

// The pills and the cards stay, so a second tap or the keyboard's focus lands on what it was aimed at.
void TopicFilterSheet::chooseSort(TopicSheetSort sort)
{
    _sort = sort;
    // The list holds nothing but SortPill objects, which is what makes the static cast valid.
    // Exactly the pill at the index of the new sort becomes current.
    for (qsizetype i = 0; i < _sortButtons.size(); ++i)
        static_cast<SortPill *>(_sortButtons[i])->setCurrent(TopicSheetSort(i) == _sort);
    rebuildCards();
}

// Asks the caller for the selection again instead of assuming that the tap flipped it, so the
// cards show what the caller really kept. Reusing the cards also spares the one whose tap is still
// being handled.
void TopicFilterSheet::showSelection()
{
    const QSet<QString> selected = _selectedIds ? _selectedIds() : QSet<QString>();
    for (TopicFilterCard *card : cards())
        card->setSelected(selected.contains(card->topic().topic.id));
}

// Runs for each new query or sort, and replaces the whole grid. When the store is gone the list is
// empty and the count line shows zero topics.
void TopicFilterSheet::rebuildCards()
{
    const QList<CountedTopic> listed = _store ? topicFilterList(*_store, _query, _sort) : QList<CountedTopic>();
    _count->setText(countedNoun(int(listed.size()), QStringLiteral("topic"), QStringLiteral("topics")));
    const QSet<QString> selected = _selectedIds ? _selectedIds() : QSet<QString>();
    auto *grid = new QWidget;
    grid->setAutoFillBackground(false);
    auto *cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 12);
    cells->setHorizontalSpacing(10);
    cells->setVerticalSpacing(10);
    cells->setColumnStretch(0, 1);
    cells->setColumnStretch(1, 1);
    QPointer<TopicFilterSheet> self(this);
    // Fills two columns row by row: index 4 goes to row 2, column 0, and index 5 to row 2, column
    // 1.
    for (qsizetype i = 0; i < listed.size(); ++i) {
        // Copied because the list is local to this method, while the tap callback lives as long as
        // the card.
        const QString id = listed[i].topic.id;
        cells->addWidget(new TopicFilterCard(listed[i], selected.contains(id),
                                             [self, id] {
                                                 if (!self)
                                                     return;
                                                 if (self->_toggle)
                                                     self->_toggle(id);
                                                 self->showSelection();
                                             }),
                         int(i / 2), int(i % 2));
    }
    // Gives spare height to the empty row below the cards, so that a few of them aren't stretched
    // down the sheet. Five cards fill rows 0 to 2 and the stretch goes to (5 + 1) / 2 = 3; with no
    // cards it goes to row 0.
    cells->setRowStretch(int((listed.size() + 1) / 2), 1);
    // Read before the swap, since setWidget() deletes the old grid along with its cards and resets
    // the scroll bar. Setting it back afterwards is limited to the bar's range, so a shorter list
    // can't be scrolled past its end.
    const int scrolled = _scroll->verticalScrollBar()->value();
    _scroll->setWidget(grid);
    _grid = grid;
    _scroll->verticalScrollBar()->setValue(scrolled);
}

// The selection is fixed for the life of the row: there is no setter, as a choice made in the
// opened sheet closes it.
RefTypeFilterRow::RefTypeFilterRow(ReferenceType type, bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _type(type), _selected(selected)
{
    setObjectName(QStringLiteral("RefTypeFilterRow"));
    setFixedHeight(48);
    setSemantics(this, referenceTypeDisplayLabel(type), true);
    setSemanticsSelected(this, selected);
}

void RefTypeFilterRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const QPainterPath shape = roundedPath(box, CornerRadii::all(10));
    painter.fillPath(shape, _selected ? withAlpha(AppColors::primary(), 0.08) : AppColors::surfaceLight());
    if (isPressed())
        painter.fillPath(shape, withAlpha(AppColors::text(), 0.06));
    painter.setPen(QPen(_selected ? AppColors::primary() : AppColors::border(), _selected ? 1.5 : 1));
    painter.drawPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(parseTopicColor(referenceTypeColorText(_type)));
    // In the fixed height of 48 the dot runs from y = 18 to 30, and from x = 16 to 28, before the
    // label starts at 40.
    painter.drawEllipse(QRectF(16, height() / 2.0 - 6, 12, 12));
    painter.setFont(kitFont(14, 600));
    painter.setPen(AppColors::text());
    // The label ends 40 before the right edge and the check mark begins 38 before it, so they
    // never overlap. In a row 300 wide the text has 40 to 260 and the icon 262 to 284.
    painter.drawText(QRectF(40, 0, width() - 80, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     referenceTypeDisplayLabel(_type));
    if (_selected)
        paintIcon(painter, QRectF(width() - 16 - 22, height() / 2.0 - 11, 22, 22), QStringLiteral("check_circle"),
                  std::nullopt, AppColors::primary(), 22);
}

RefTypeFilterSheet::RefTypeFilterSheet(std::optional<ReferenceType> selected,
                                       std::function<void(std::optional<ReferenceType>)> choose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RefTypeFilterSheet"));
    auto *column = paddedColumn(this, QMargins(20, 0, 20, 12), 12);
    column->addWidget(sheetTitle(QStringLiteral("Reference type")));
    // Without a selection there is no pill, and clearButton() stays null.
    if (selected) {
        auto *pill = new SelectedRefTypePill(*selected, [choose] {
            if (choose)
                choose(std::nullopt);
        });
        _clear = pill->clearButton();
        column->addWidget(pill);
    }
    _list = new QWidget;
    _list->setAutoFillBackground(false);
    auto *rows = paddedColumn(_list, QMargins(0, 0, 0, 12), 8);
    for (ReferenceType type : allReferenceTypes()) {
        // An empty optional equals no type, so without a selection every row is unselected.
        const bool isSelected = selected == type;
        rows->addWidget(new RefTypeFilterRow(type, isSelected, [choose, type, isSelected] {
            // Tapping the selected row clears the filter, just as the pill does; tapping another
            // row replaces the type.
            if (choose)
                choose(isSelected ? std::nullopt : std::optional<ReferenceType>(type));
        }));
    }
    rows->addStretch(1);
    QScrollArea *scroll = sheetScroll();
    scroll->setWidget(_list);
    column->addWidget(scroll, 1);
}

QList<RefTypeFilterRow *> RefTypeFilterSheet::rows() const
{
    // Direct children only, in the order of allReferenceTypes().
    return _list->findChildren<RefTypeFilterRow *>(Qt::FindDirectChildrenOnly);
}

// The parameters are taken by value because a coroutine can outlive the call that started it;
// references could dangle while it waits for the sheet to close. The builder copies them again for
// its own use.
QCoro::Task<> openTopicFilterSheet(QPointer<QWidget> context, QPointer<BibleStudyStore> store,
                                   std::function<QSet<QString>()> selectedIds,
                                   std::function<void(const QString &)> toggle)
{
    ModalSheetOptions options;
    options.maxHeightFraction = kFilterSheetShare;
    std::function<QWidget *(ModalSheet &)> build = [store, selectedIds, toggle](ModalSheet &) -> QWidget * {
        return fillingSheet(new TopicFilterSheet(store, selectedIds, toggle));
    };
    (void)co_await showModalBottomSheet(context, std::move(build), options);
}

QCoro::Task<> openRefTypeFilterSheet(QPointer<QWidget> context, std::optional<ReferenceType> selected,
                                     std::function<void(std::optional<ReferenceType>)> choose)
{
    ModalSheetOptions options;
    options.maxHeightFraction = kFilterSheetShare;
    std::function<QWidget *(ModalSheet &)> build = [selected, choose](ModalSheet &sheet) -> QWidget * {
        // The callback runs before the close and may itself bring the sheet down, so the sheet is
        // held weakly and checked again afterwards.
        const QPointer<ModalSheet> sheetRef(&sheet);
        return fillingSheet(new RefTypeFilterSheet(selected, [choose, sheetRef](std::optional<ReferenceType> type) {
            if (choose)
                choose(type);
            if (sheetRef)
                sheetRef->close();
        }));
    };
    (void)co_await showModalBottomSheet(context, std::move(build), options);
}

} // namespace lectorio
