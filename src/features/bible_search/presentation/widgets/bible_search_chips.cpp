/*
 * Builds the two rows of chips above the search results from a snapshot and passes taps on to the
 * controller. Each refresh turns the snapshot into a list of specs in display order and hands it
 * to setChips, which updates the chips in place or replaces them when their number changes. The
 * chips keep no search state of their own: a tap calls the controller, and the selection changes
 * only with the next refresh. The actions hold a plain pointer to the controller, so it must
 * outlive the rows.
 */
#include "features/bible_search/presentation/widgets/bible_search_chips.h"

#include "constants/bible_translations.h"
#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/presentation/widgets/bible_search_states.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/equal_width_figures.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kChipPadX = 14.0;
constexpr double kCountGap = 6.0;

QFont chipLabelFont() { return kitFont(13, 700); }
QFont chipCountFont() { return kitFont(11.5, 500); }

QString translationCount(const BibleSearchCount &count)
{
    switch (count.state) {
    case BibleSearchCountState::loading:
        return QStringLiteral("\u2026");
    case BibleSearchCountState::known:
        return QString::number(count.count);
    case BibleSearchCountState::unavailable:
        break;
    }
    return {};
}

} // namespace

// The base class gets an action that reads _spec only when tapped. It can therefore be handed over
// before _spec is constructed, and a later setSpec changes what a tap does without any rewiring.
SearchChip::SearchChip(SearchChipSpec spec, QWidget *parent)
    : TapSurface(
          [this] {
              // The action may rebuild the row; it runs from a copy.
              const auto tap = _spec.onTap;
              if (tap)
                  tap();
          },
          parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSpec(std::move(spec));
}

void SearchChip::setSpec(SearchChipSpec spec)
{
    _spec = std::move(spec);
    // A spec without a tooltip clears the one left by the spec before it.
    setToolTip(_spec.tooltip.value_or(QString()));
    setSemantics(this, _spec.count ? _spec.label + QLatin1Char(' ') + *_spec.count : _spec.label, true);
    // The size policy is fixed and sizeHint follows the texts, so the layout has to ask again when
    // they change.
    updateGeometry();
    update();
}

// Adds up the same padding, label, gap and count that paintEvent lays out, so the two must change
// together. Texts of 20.3 and 15.1 give 28 + 20.3 + 6 + 15.1 = 69.4, rounded up to 70 so that the
// end is not cut.
QSize SearchChip::sizeHint() const
{
    double width = 2 * kChipPadX + QFontMetricsF(chipLabelFont()).horizontalAdvance(_spec.label);
    if (_spec.count)
        width += kCountGap + equalWidthFiguresAdvance(*_spec.count, chipCountFont());
    return {int(std::ceil(width)), kMinHeight};
}

void SearchChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a unit inside the widget, the outline 1 wide stays whole instead of losing its outer
    // half at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2.0;
    QColor tint = AppColors::primary();
    tint.setAlphaF(isPressed() ? 0.26f : 0.16f);
    const QColor label = _spec.selected ? accentOn(AppColors::background()) : AppColors::textSecondary();
    painter.setPen(QPen(_spec.selected ? AppColors::primary() : AppColors::border(), 1));
    // Selected wins over pressed; a selected chip shows the press through its stronger tint, 0.26
    // instead of 0.16.
    painter.setBrush(_spec.selected ? tint : isPressed() ? AppColors::surfaceLight() : AppColors::surface());
    painter.drawRoundedRect(box, radius, radius);
    const QFontMetricsF metrics(chipLabelFont());
    const double labelWidth = metrics.horizontalAdvance(_spec.label);
    painter.setFont(chipLabelFont());
    painter.setPen(label);
    painter.drawText(QRectF(kChipPadX, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, _spec.label);
    if (_spec.count) {
        const double x = kChipPadX + labelWidth + kCountGap;
        drawEqualWidthFigures(painter, QRectF(x, 0, width() - x, height()), *_spec.count, chipCountFont(),
                              AppColors::textMuted());
    }
}

SearchChipRow::SearchChipRow(QWidget *parent) : QScrollArea(parent), _strip(new QWidget), _layout(new QHBoxLayout(_strip))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    _strip->setAutoFillBackground(false);
    _layout->setContentsMargins(12, 0, 12, 0);
    _layout->setSpacing(8);
    // The stretch stays last and takes the spare width, so the chips keep to the left.
    _layout->addStretch(1);
    setWidget(_strip);
    // The scroll area fills its widget with the window colour; the chips sit on the panel.
    _strip->setAutoFillBackground(false);
    setFixedHeight(SearchChip::kMinHeight + 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QList<SearchChip *> SearchChipRow::chips() const
{
    QList<SearchChip *> out;
    // The stretch is a layout item without a widget; the cast gives null for it and it is skipped.
    // The rest come in layout order, which setChips relies on to pair chips with specs.
    for (int i = 0; i < _layout->count(); ++i)
        if (auto *chip = qobject_cast<SearchChip *>(_layout->itemAt(i)->widget()))
            out.append(chip);
    return out;
}

// Gives the first chip with exactly this label, or null.
SearchChip *SearchChipRow::chip(const QString &label) const
{
    for (SearchChip *chip : chips())
        if (chip->spec().label == label)
            return chip;
    return nullptr;
}

void SearchChipRow::setChips(const QList<SearchChipSpec> &specs)
{
    const QList<SearchChip *> old = chips();
    // The same number of chips: the chips stay and show the new values.
    if (old.size() == specs.size()) {
        for (qsizetype i = 0; i < specs.size(); ++i)
            old.at(i)->setSpec(specs.at(i));
        return;
    }
    // The old chips leave the layout at once, so that chips() no longer lists them and the new
    // ones start at index 0. Deletion waits for the event loop because the tap that led here may
    // still be running inside one of them; until then they are hidden.
    for (SearchChip *chip : old) {
        _layout->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    for (qsizetype i = 0; i < specs.size(); ++i)
        _layout->insertWidget(int(i), new SearchChip(specs.at(i), _strip));
}

void SearchChipRow::wheelEvent(QWheelEvent *event)
{
    // A vertical wheel moves the row sideways.
    const QPoint delta = event->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    // A usual wheel notch of 120 moves the row by 60. The scroll bar keeps the value within its
    // range.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    event->accept();
}

BibleSearchTranslationChips::BibleSearchTranslationChips(BibleSearchController &controller, QWidget *parent)
    : SearchChipRow(parent), _controller(controller)
{
    setObjectName(QStringLiteral("translationChips"));
}

void BibleSearchTranslationChips::refresh(const BibleSearchSnapshot &state)
{
    // In the other states no counts are shown, and the tooltip does not explain a missing one
    // either.
    const bool counted = state.status == BibleSearchStatus::ready || state.status == BibleSearchStatus::loading;
    QList<SearchChipSpec> specs;
    for (const auto &[id, count] : state.counts) {
        const BibleTranslation *translation = translationById(id);
        SearchChipSpec spec;
        // An id that is not in the translation table still gets a chip, labelled with the id in
        // capitals.
        spec.label = translation ? translation->abbreviation : id.toUpper();
        spec.selected = id == state.translationId;
        const QString name = translation ? translation->name : id;
        // A translation whose text is not here has no count to show; its chip says why.
        const bool unavailable = count.state == BibleSearchCountState::unavailable;
        if (counted && !unavailable)
            spec.count = translationCount(count);
        spec.tooltip = unavailable && counted
                           ? QStringLiteral("Search ") + name + QStringLiteral(": no count, its text is not on this device")
                           : QStringLiteral("Search ") + name;
        // The id is copied into the action, since the snapshot may be gone by the time of the tap.
        // A tap on the selected translation does nothing.
        spec.onTap = [controller = &_controller, id, selected = spec.selected] {
            if (!selected)
                controller->setTranslation(id);
        };
        specs.append(spec);
    }
    setChips(specs);
}

BibleSearchScopeChips::BibleSearchScopeChips(BibleSearchController &controller, QWidget *parent)
    : SearchChipRow(parent), _controller(controller)
{
    setObjectName(QStringLiteral("scopeChips"));
}

// All four conditions must hold, so the scope row has three or four chips. When this one comes or
// goes, setChips replaces the whole row.
bool BibleSearchScopeChips::showsPhraseChip(const BibleSearchSnapshot &state)
{
    return state.scopeCounts && !state.query.quoted && state.query.phrase() && state.phraseCount >= 1;
}

void BibleSearchScopeChips::refresh(const BibleSearchSnapshot &state)
{
    // Without scope counts the chips show no number at all; with them, a scope missing from the
    // map shows 0. Counts of 12 for all and 12 for the New Testament alone read "All 12", "OT 0",
    // "NT 12".
    const auto countOf = [&state](BibleSearchScope scope) -> std::optional<QString> {
        if (!state.scopeCounts)
            return std::nullopt;
        const auto found = state.scopeCounts->find(scope);
        return QString::number(found == state.scopeCounts->end() ? 0 : found->second);
    };
    QList<SearchChipSpec> specs;
    const std::pair<BibleSearchScope, const char *> scopes[] = {
        {BibleSearchScope::all, "All"}, {BibleSearchScope::oldTestament, "OT"}, {BibleSearchScope::newTestament, "NT"}};
    for (const auto &[scope, label] : scopes)
        specs.append({QString::fromLatin1(label), state.scope == scope, countOf(scope), std::nullopt,
                      [controller = &_controller, scope = scope] { controller->setScope(scope); }});
    if (showsPhraseChip(state))
        specs.append({QStringLiteral("Exact phrase"), state.phraseOnly, QString::number(state.phraseCount), std::nullopt,
                      [controller = &_controller] { controller->togglePhraseOnly(); }});
    setChips(specs);
}

} // namespace lectorio
