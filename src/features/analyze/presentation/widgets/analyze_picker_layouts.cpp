/*
 * Turns a query state into pills, both on construction and on each setState. Pills are replaced
 * rather than edited, while the connector, the fan and the ghost pill's place stay and are only
 * adjusted. Taps, removals and long presses go out through the AnalyzePickerActions with the
 * passage's index. The layouts never change the query themselves, so what they show moves on only
 * when setState is called with the next state.
 */
#include "features/analyze/presentation/widgets/analyze_picker_layouts.h"

#include "features/analyze/presentation/widgets/analyze_connector.h"
#include "features/analyze/presentation/widgets/analyze_ghost_add_pill.h"
#include "features/analyze/presentation/widgets/analyze_picker_painters.h"
#include "features/analyze/presentation/widgets/analyze_ref_pill.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/hide_and_delete_later.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kPickerGhostResize{250};

// The ghost pill 3 below the row, centred.
QWidget *ghostPillRow(AnalyzeGhostAddPill *ghost)
{
    auto *row = new QWidget;
    auto *layout = paddedColumn(row, QMargins(0, 3, 0, 0), 0);
    layout->addWidget(ghost, 0, Qt::AlignHCenter);
    return row;
}

// The index counts on the old widget having left the layout before the new one goes in; were it
// still there, the items behind it would shift and a second replacement by index would land in the
// wrong place.
void replaceInLayout(QBoxLayout *layout, int index, QWidget *old, QWidget *incoming, int stretch = 0,
                     Qt::Alignment alignment = {})
{
    discardWidgetLater(old);
    layout->insertWidget(index, incoming, stretch, alignment);
}

} // namespace

AnalyzePickerPairLayout::AnalyzePickerPairLayout(const AnalyzeQueryState &state, AnalyzePickerActions actions,
                                                 QWidget *parent)
    : QWidget(parent), _actions(std::move(actions)), _row(new QHBoxLayout),
      _connector(new AnalyzeConnector(state.passages.size() >= 2)), _ghostBox(new AnimatedHeightBox(kPickerGhostResize))
{
    setObjectName(QStringLiteral("AnalyzePickerPairLayout"));
    auto *column = flushColumn(this, 0);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    _slotA = slotFor(state, 0);
    _slotB = slotFor(state, 1);
    _row->addWidget(_slotA, 1);
    _row->addWidget(_connector, 0);
    _row->addWidget(_slotB, 1);
    // The pills and the connector are made without a parent; they get one when their row joins
    // this widget's column.
    column->addLayout(_row);
    column->addWidget(_ghostBox);
    if (state.passages.size() >= 2)
        _ghostBox->setChild(ghostPillRow(
            new AnalyzeGhostAddPill(QStringLiteral("Add a third passage for Synthesis"), _actions.onAdd)));
}

// Makes a fresh pill for index 0 or 1, filled when the query has a passage there. With one
// passage, A shows its label and B the hint "+ Add to compare"; with none, B says "Tap to select"
// and A, given no hint, falls back to the pill's own default. Only a filled slot gets a remove
// action, and so a badge.
AnalyzeRefPill *AnalyzePickerPairLayout::slotFor(const AnalyzeQueryState &state, int index) const
{
    const bool filled = index < state.passages.size();
    AnalyzeRefPillSpec spec{.caption = index == 0 ? QStringLiteral("PASSAGE A") : QStringLiteral("PASSAGE B")};
    if (filled)
        spec.label = state.passages[index].label();
    // The callbacks hold a copy of the actions instead of a pointer to the layout, so they do not
    // depend on how long the layout lives.
    const AnalyzePickerActions actions = _actions;
    spec.onTap = [actions, index] { actions.onPickSlot(index); };
    if (filled)
        spec.onRemove = [actions, index] { actions.onRemove(index); };
    if (index == 1)
        spec.hint = state.passages.isEmpty() ? QStringLiteral("Tap to select") : QStringLiteral("+ Add to compare");
    return new AnalyzeRefPill(std::move(spec));
}

void AnalyzePickerPairLayout::setState(const AnalyzeQueryState &state)
{
    AnalyzeRefPill *a = slotFor(state, 0);
    AnalyzeRefPill *b = slotFor(state, 1);
    // The row keeps the order A, connector, B, hence the indexes 0 and 2. The stretch of 1 has to
    // be given again, because it belongs to the layout item and not to the pill.
    replaceInLayout(_row, 0, _slotA, a, 1);
    replaceInLayout(_row, 2, _slotB, b, 1);
    _slotA = a;
    _slotB = b;
    const bool paired = state.passages.size() >= 2;
    _connector->setActive(paired);
    // The box changes only when the pair becomes complete or stops being so. A ghost pill already
    // shown is kept, so a repeated state with two passages does not set the child again.
    if (paired && !ghostPill())
        _ghostBox->setChild(ghostPillRow(
            new AnalyzeGhostAddPill(QStringLiteral("Add a third passage for Synthesis"), _actions.onAdd)));
    else if (!paired && _ghostBox->child())
        _ghostBox->setChild(nullptr);
}

// The box holds the padded row around the pill, so the pill is looked up inside that row.
AnalyzeGhostAddPill *AnalyzePickerPairLayout::ghostPill() const
{
    return _ghostBox->child() ? _ghostBox->child()->findChild<AnalyzeGhostAddPill *>() : nullptr;
}

AnalyzeFanView::AnalyzeFanView(QList<double> fractions, QWidget *parent) : QWidget(parent), _fractions(std::move(fractions))
{
    setObjectName(QStringLiteral("AnalyzeFanView"));
    setFixedWidth(kWidth);
    // The fan only draws, so mouse events pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<double> AnalyzeFanView::fractions() const { return _fractions; }

void AnalyzeFanView::setFractions(QList<double> fractions)
{
    // The comparison has to come before the new list takes the place of the old one, or it would
    // compare the list with itself.
    const bool repaint = AnalyzeFanPainter(fractions).shouldRepaint(AnalyzeFanPainter(_fractions));
    _fractions = std::move(fractions);
    if (repaint)
        update();
}

void AnalyzeFanView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    AnalyzeFanPainter(_fractions).paint(painter, QSizeF(size()));
}

// Splits the height into equal bands, one per satellite, and takes their middles: four passages
// make three satellites at 0.5/3, 1.5/3 and 2.5/3, about 0.17, 0.5 and 0.83. With one passage or
// none the loop does not run, so the division never meets a zero.
QList<double> AnalyzePickerClusterLayout::fanFractions(int passages)
{
    QList<double> fractions;
    const int satellites = passages - 1;
    for (int i = 0; i < satellites; ++i)
        fractions.append((i + 0.5) / satellites);
    return fractions;
}

AnalyzePickerClusterLayout::AnalyzePickerClusterLayout(const AnalyzeQueryState &state, AnalyzePickerActions actions,
                                                       QWidget *parent)
    : QWidget(parent), _actions(std::move(actions)), _anchorColumn(new QVBoxLayout),
      _satelliteColumn(new QVBoxLayout), _outer(new QVBoxLayout(this)), _fan(new AnalyzeFanView({}))
{
    setObjectName(QStringLiteral("AnalyzePickerClusterLayout"));
    _outer->setContentsMargins(0, 0, 0, 0);
    _outer->setSpacing(0);
    auto *row = flushRow(nullptr, 0);
    _anchorColumn->setContentsMargins(0, 0, 0, 0);
    _satelliteColumn->setContentsMargins(0, 0, 0, 0);
    _satelliteColumn->setSpacing(8);
    row->addLayout(_anchorColumn, 1);
    row->addWidget(_fan);
    row->addLayout(_satelliteColumn, 1);
    _outer->addLayout(row);
    // This comes last because setState fills the two columns and puts the ghost pill at the end of
    // the outer column, behind the row added just above.
    setState(state);
}

// Rebuilds the anchor and every satellite, then brings the fan and the ghost pill in line with the
// number of passages.
void AnalyzePickerClusterLayout::setState(const AnalyzeQueryState &state)
{
    const QList<PassageRef> &passages = state.passages;
    const AnalyzePickerActions actions = _actions;
    // For an empty list value(0) gives a default passage, where an index would read past the end.
    auto *anchor = new AnalyzeRefPill({.caption = QStringLiteral("ANCHOR"),
                                       .label = passages.value(0).label(),
                                       .onTap = [actions] { actions.onPickSlot(0); },
                                       .onRemove = [actions] { actions.onRemove(0); },
                                       .isAnchor = true});
    // The anchor stands in the middle of the row's height.
    while (QLayoutItem *item = _anchorColumn->takeAt(0))
        delete item;
    discardWidgetLater(_anchor);
    _anchor = anchor;
    _anchorColumn->addStretch(1);
    _anchorColumn->addWidget(anchor);
    _anchorColumn->addStretch(1);

    // Deleting the items removes the stretches and the pills' places, not the pills: those are
    // widgets owned by their parent and are dealt with in the next loop.
    while (QLayoutItem *item = _satelliteColumn->takeAt(0))
        delete item;
    // A satellite's own callback may have led here, so the pill must outlive this call. It is
    // hidden at once, since outside the layout it would otherwise stay drawn at its old place.
    for (AnalyzeRefPill *old : std::as_const(_satellites))
        hideAndDeleteLater(old);
    _satellites.clear();
    _satelliteColumn->addStretch(1);
    // Satellites start at passage 1 because passage 0 is the anchor. The callbacks carry the
    // passage index, which is one more than the place in _satellites: passage 3 is _satellites[2].
    for (int index = 1; index < passages.size(); ++index) {
        auto *satellite = new AnalyzeRefPill({.label = passages[index].label(),
                                              .onTap = [actions, index] { actions.onPickSlot(index); },
                                              .onRemove = [actions, index] { actions.onRemove(index); },
                                              .onLongPress = [actions, index] { actions.onMakeAnchor(index); },
                                              .compact = true});
        _satellites.append(satellite);
        _satelliteColumn->addWidget(satellite);
    }
    _satelliteColumn->addStretch(1);
    _fan->setFractions(fanFractions(int(passages.size())));

    const bool roomForMore = passages.size() < 6;
    // The ghost pill is touched only when the count crosses the limit: going from five to six
    // passages removes it, going back to five makes a new one.
    if (roomForMore && !_ghost) {
        _ghost = new AnalyzeGhostAddPill(QStringLiteral("Add passage \u00B7 up to 6"), _actions.onAdd);
        _outer->addSpacing(3);
        _outer->addWidget(_ghost, 0, Qt::AlignHCenter);
    } else if (!roomForMore && _ghost) {
        // The spacing before the pill goes with it.
        delete _outer->takeAt(_outer->count() - 1);
        // The count is read again because the first removal shortened the column: of row, spacing
        // and pill at 0, 1 and 2, item 2 goes first and then item 1.
        delete _outer->takeAt(_outer->count() - 1);
        _ghost->hide();
        _ghost->deleteLater();
        // Without this reset the next state with room would take the deleted pill for a live one
        // and add none.
        _ghost = nullptr;
    }
}

} // namespace lectorio
