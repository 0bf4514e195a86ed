/*
 * Builds the chips and headers used to choose the scope of a scan, and paints the box round a
 * corpus. The tradition row and the division header keep no final say over the selection: a tap
 * works out the wanted state and passes it to a callback, and the look changes when the owner
 * calls setChoices or setAllSelected. An owner that ignores the callback therefore leaves the
 * display as it was. In the tradition row the chips and _names run in parallel, so an index in one
 * is an index in the other.
 */
#include "features/topics/presentation/widgets/scan/topic_scan_chips.h"

#include "features/topics/presentation/widgets/topic_form_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr int kTopicScanChipHeight = 30;

ChipLook topicScanChipLook()
{
    // The colours are passed as functions, not values, so the theme's colour is looked up when the
    // look is read. The selected fill is the primary colour at 16 % opacity, which lets the same
    // colour serve as readable ink on top of it.
    return {.font = kitFont(12.5, 500),
            .height = kTopicScanChipHeight,
            .sizing = ChipLook::Sizing::fixedToLabel,
            .idle = {.fill = &AppColors::surfaceLight, .outline = &AppColors::border, .ink = &AppColors::text},
            .selected = {.fill = [] {
                             QColor fill = AppColors::primary();
                             fill.setAlphaF(0.16);
                             return fill;
                         },
                         .outline = &AppColors::primary,
                         .ink = &AppColors::primary}};
}

} // namespace

SelectableChip *makeTopicScanChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
{
    auto *chip = new SelectableChip(label, selected, std::move(onTap), topicScanChipLook(), parent);
    chip->setObjectName(QStringLiteral("TopicScanChip:") + label);
    return chip;
}

TopicScanTraditionChips::TopicScanTraditionChips(Changed onChanged, QWidget *parent)
    : QWidget(parent), _onChanged(std::move(onChanged))
{
    // The row starts hidden explicitly, so showing its parent does not reveal it; setChoices
    // decides when it appears.
    setObjectName(QStringLiteral("TopicScanTraditionChips"));
    flushWrap(this, 6, 6);
    hide();
}

QStringList TopicScanTraditionChips::orderedTraditions(const QHash<QString, int> &counts)
{
    QStringList names;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (!it.key().isEmpty())
            names.append(it.key());
    // Equal counts fall back to the name, because a QHash has no stable order and the chips could
    // otherwise change places between calls. {B: 4, A: 4, C: 9} gives C, A, B.
    std::sort(names.begin(), names.end(), [&counts](const QString &a, const QString &b) {
        const int left = counts.value(a);
        const int right = counts.value(b);
        return left != right ? left > right : a < b;
    });
    return names;
}

void TopicScanTraditionChips::setChoices(const QHash<QString, int> &counts, const QStringList &selected)
{
    _selected = selected;
    const QStringList names = orderedTraditions(counts);
    QStringList labels;
    for (const QString &name : names) {
        // The catalogue stores "unknown" where a hymnal's tradition is not known.
        const QString shown = name == QLatin1String("unknown") ? QStringLiteral("Unknown tradition") : name;
        labels.append(shown + QStringLiteral(" \u00b7 ") + QString::number(counts.value(name)));
    }
    // Names alone don't show a changed count: going from {A: 3, B: 2} to {A: 5, B: 2} keeps the
    // order but needs new labels, so the labels on the present chips are compared too.
    QStringList shownLabels;
    for (const SelectableChip *chip : chips())
        shownLabels.append(chip->label());
    if (names != _names || labels != shownLabels)
        buildChips(names, labels);
    const QList<SelectableChip *> shown = chips();
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown.at(i)->setSelected(selected.contains(_names.value(i)));
    setVisible(!names.isEmpty());
}

void TopicScanTraditionChips::buildChips(const QStringList &names, const QStringList &labels)
{
    // The focused tradition is looked up while _names still matches the old chips. It stays empty
    // when no chip has the focus, and that matches no new chip because orderedTraditions drops
    // empty names.
    const QList<SelectableChip *> old = chips();
    QString focused;
    for (qsizetype i = 0; i < old.size(); ++i)
        if (old.at(i)->hasFocus())
            focused = _names.value(i);
    QLayout *wrap = layout();
    discardLayoutItemsLater(wrap);
    _names = names;
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto *chip = makeTopicScanChip(labels.at(i), false, [this, name = names.at(i)] { toggle(name); }, this);
        wrap->addWidget(chip);
        // Shown in the turn it comes, not when the layout next runs.
        if (isVisible())
            chip->show();
        if (names.at(i) == focused)
            chip->setFocus(Qt::OtherFocusReason);
    }
    updateGeometry();
}

void TopicScanTraditionChips::toggle(const QString &name)
{
    // removeAll returns how many entries it took out, so zero means the name was not selected and
    // is added. _selected itself waits for setChoices.
    QStringList next = _selected;
    if (!next.removeAll(name))
        next.append(name);
    if (_onChanged)
        _onChanged(next);
}

QList<SelectableChip *> TopicScanTraditionChips::chips() const
{
    return findChildren<SelectableChip *>(Qt::FindDirectChildrenOnly);
}

TopicScanCorpusCard::TopicScanCorpusCard(QWidget *parent) : QWidget(parent) {}

void TopicScanCorpusCard::setOn(bool on)
{
    if (_on == on)
        return;
    _on = on;
    update();
}

void TopicScanCorpusCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double width = _on ? 1.2 : 1;
    painter.setPen(QPen(_on ? AppColors::primary() : AppColors::border(), width));
    painter.setBrush(AppColors::background());
    // A pen is centred on its path, so half its width would fall outside the widget; at width 1.2
    // the box moves in by 0.6 on each side.
    const double inset = width / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 12, 12);
}

TopicScanDivisionHeader::TopicScanDivisionHeader(BibleCanonDivision division, bool allSelected,
                                                 std::function<void(bool)> onSetAll, QWidget *parent)
    : QWidget(parent), _allSelected(allSelected)
{
    setObjectName(QStringLiteral("TopicScanDivisionHeader:") + canonDivisionLabel(division));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 2);
    row->addWidget(new KitText(canonDivisionLabel(division),
                               {.font = kitFont(13, 700), .colour = &AppColors::textSecondary, .wrap = false}),
                   1);
    _toggle = topicTextButton(allSelected ? QStringLiteral("None") : QStringLiteral("All"), AppColors::primary());
    // _allSelected is read at the click, not captured, so one connection serves both button texts.
    // onSetAll is called without a test and must not be empty.
    connect(_toggle, &QPushButton::clicked, this, [this, onSetAll = std::move(onSetAll)] { onSetAll(!_allSelected); });
    row->addWidget(_toggle);
}

void TopicScanDivisionHeader::setAllSelected(bool allSelected)
{
    _allSelected = allSelected;
    _toggle->setText(allSelected ? QStringLiteral("None") : QStringLiteral("All"));
}

} // namespace lectorio
