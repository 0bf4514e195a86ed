/*
 * Builds the reader's card for one section, with its row of actions and its proof-text chips. The
 * constructor moves section, options and host into members, then fills one column from top to
 * bottom, deciding there which optional parts appear. The card has no setters, so a new bookmark,
 * selection or narration state takes a new card. Taps leave by three ways: the InteractiveCard
 * around the ground gets onTap, the actions run the caller's copy and save callbacks, and a chip
 * calls tapProofText(), which opens the preview sheet with what the host holds.
 */
#include "features/confessions/presentation/widgets/confession_section_card.h"

#include "services/bible/reader/translation_store.h"
#include "features/confessions/presentation/widgets/confession_highlight_text.h"
#include "features/confessions/presentation/widgets/confession_narration_views.h"
#include "features/confessions/presentation/widgets/confession_proof_text_sheet.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/confession_serif.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kCardRadius = 18;
constexpr int kCardPadding = 18;
// Width of the left rule. The column's left padding adds it, 18 + 3 = 21, so the text keeps its
// full 18 px from the rule.
constexpr double kEdgeRule = 3;

// A thin primary line parted by a small diamond.
class OrnamentRule final : public QWidget {
public:
    OrnamentRule()
    {
        setObjectName(QStringLiteral("OrnamentRule"));
        setFixedHeight(14);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor line = withAlpha(AppColors::primary(), 0.45);
        const double mid = height() / 2.0;
        const double centre = width() / 2.0;
        painter.setPen(QPen(line, 1));
        // The lines stop 9 px from the centre and the diamond reaches 4 px, which leaves a gap of
        // 5 px on each side. At a width of 200 the lines run from 0 to 91 and from 109 to 200,
        // with the diamond from 96 to 104.
        painter.drawLine(QPointF(0, mid), QPointF(centre - 9, mid));
        painter.drawLine(QPointF(centre + 9, mid), QPointF(width(), mid));
        // Without this the half-transparent line pen would also outline the diamond.
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        const QPointF diamond[] = {{centre, mid - 4}, {centre + 4, mid}, {centre, mid + 4}, {centre - 4, mid}};
        painter.drawPolygon(diamond, 4);
    }
};

// The citation after a book icon in a rounded frosted panel.
class ProofTextChip final : public TapSurface {
public:
    // The tap comes from the TapSurface base and the look from the panel inside, which the layout
    // stretches over the whole chip.
    ProofTextChip(const QString &citation, std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("ProofTextChip:") + citation);
        setCursor(Qt::PointingHandCursor);
        auto *panel = new DecoratedBox([] { return frostedInsetDecoration(999); }, this);
        auto *row = paddedRow(panel, QMargins(10, 5, 12, 5), 5);
        row->addWidget(new KitIcon(QStringLiteral("menu_book"), 14, &AppColors::primary), 0, Qt::AlignVCenter);
        row->addWidget(new KitText(citation, {.font = kitFont(12.5, 600), .colour = &AppColors::primary, .wrap = false}),
                       0, Qt::AlignVCenter);
        auto *layout = flushRow(this);
        layout->addWidget(panel);
    }
};

// The card's ground: surface (primary-tinted when highlighted), the kit's
// stained glass, a primary border (stronger when selected) and a left rule.
class SectionCardGround final : public QWidget {
public:
    SectionCardGround(bool highlighted, bool selected) : _highlighted(highlighted), _selected(selected) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor surface = AppColors::surface();
        // Highlighting swaps the gradient for a flat tint, while selection changes only the border
        // and the left rule, so the two states can show together.
        BoxDecoration ground{
            .color = _highlighted ? lerpColor(surface, AppColors::primary(), 0.14) : surface,
            .gradient = _highlighted ? std::nullopt : stainedGlassCardGradient(),
            .image = stainedGlassCardOverlay(),
            .borderColor = withAlpha(AppColors::primary(), _selected ? 0.85 : 0.28),
            .borderWidth = _selected ? 1.6 : 1.0,
            .radii = CornerRadii::all(kCardRadius),
        };
        // Half a pixel in on each side, a 1 px line centred on this edge covers the outermost
        // pixels whole; on the bare rect the widget's bounds would cut half of it away.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintBoxDecoration(painter, box, ground, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::primary(), _selected ? 0.95 : 0.6));
        // The rule is the full rounded card drawn again with only its left 3 px let through, so it
        // follows the rounded corners where a plain strip would stick out. The clip stays on the
        // painter, so anything that needs the full width must be painted before it.
        painter.setClipRect(QRectF(0, 0, kEdgeRule, height()));
        painter.drawRoundedRect(box, kCardRadius, kCardRadius);
    }

private:
    bool _highlighted;
    bool _selected;
};

KitTextStyle mutedCaption(double size)
{
    return {.font = kitFont(size, 700, 1.2), .colour = &AppColors::textMuted, .wrap = false};
}

} // namespace

ConfessionSectionAction::ConfessionSectionAction(QString icon, QString label, std::function<void()> action, bool compact,
                                                 bool active, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _active(active), _action(std::move(action))
{
    // The label parameter was moved from in the initialiser list, so from here on only _label
    // holds the text.
    setObjectName(QStringLiteral("ConfessionSectionAction:") + _label);
    setCursor(Qt::PointingHandCursor);
    const ColourRole colour = active ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::textSecondary);
    // Taps go through trigger(), the same path a caller uses, so the check for an empty callback
    // holds for both. The surface is a child of this widget, which keeps the captured pointer
    // valid.
    auto *surface = new TapSurface([this] { trigger(); }, this);
    auto *column = paddedColumn(surface, QMargins(8, 6, 8, 6), 3);
    column->addWidget(new KitIcon(icon, compact ? 20 : 22, colour), 0, Qt::AlignHCenter);
    // The compact form shows no text, so the tooltip and the accessible name have to carry the
    // label.
    if (compact) {
        setToolTip(_label);
        setAccessibleName(_label);
    } else {
        column->addWidget(new KitText(_label, {.font = kitFont(12, 600), .colour = colour, .wrap = false}), 0,
                          Qt::AlignHCenter);
    }
    auto *layout = flushRow(this);
    layout->addWidget(surface);
}

void ConfessionSectionAction::trigger()
{
    if (_action)
        _action();
}

ConfessionSectionActions::ConfessionSectionActions(bool bookmarked, std::function<void()> onCopy,
                                                   std::function<void()> onSave, bool compact, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionSectionActions"));
    auto *row = flushRow(this, compact ? 4 : 0);
    _copy = new ConfessionSectionAction(QStringLiteral("content_copy_outlined"), QStringLiteral("Copy"), std::move(onCopy),
                                        compact, false);
    // Icon, label and active colour all follow the one flag given at construction. A tap runs the
    // callback but does not turn "Save" into "Saved"; that takes a new row built with the new
    // flag.
    _save = new ConfessionSectionAction(bookmarked ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                                        bookmarked ? QStringLiteral("Saved") : QStringLiteral("Save"), std::move(onSave),
                                        compact, bookmarked);
    // In the full form three equal stretches share the free width: 300 px with two actions of 60
    // px leaves gaps of 60 px before, between and after them. The compact form has no outer
    // stretches and sets the two 4 px apart.
    if (!compact)
        row->addStretch(1);
    row->addWidget(_copy);
    row->addStretch(compact ? 0 : 1);
    row->addWidget(_save);
    if (!compact)
        row->addStretch(1);
}

ConfessionSectionCard::ConfessionSectionCard(ConfessionSection section, ConfessionSectionCardOptions options,
                                             ConfessionProofTextHost host, QWidget *parent)
    : QWidget(parent), _section(std::move(section)), _options(std::move(options)), _host(std::move(host))
{
    // The parameters have been moved from by now, so the body must read _section, _options and
    // _host.
    setObjectName(QStringLiteral("ConfessionSectionCard:") + _section.id);
    auto *ground = new SectionCardGround(_options.highlighted, _options.selected);
    auto *column = paddedColumn(ground, QMargins(kCardPadding + int(kEdgeRule), kCardPadding, kCardPadding, 10), 0);

    // The chapter's label decides for the whole block: a chapter title given without a label is
    // not shown.
    if (_options.chapterLabel) {
        column->addWidget(new KitText(_options.chapterLabel->toUpper(), mutedCaption(11)));
        const QString chapterTitle = _options.chapterTitle.value_or(QString()).trimmed();
        // A chapter title equal to the section's own gets no line here, so the same words do not
        // stand twice in the card.
        if (!chapterTitle.isEmpty() && chapterTitle != _section.title) {
            column->addSpacing(2);
            column->addWidget(new KitText(chapterTitle, confessionSerif(15, {.color = &AppColors::textSecondary})));
        }
        column->addSpacing(10);
    }

    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(8);
    auto *label = new KitText(_section.label.toUpper(),
                              {.font = kitFont(12, 700, 1.4), .colour = &AppColors::primary, .wrap = false});
    _pill = new ConfessionAudioLabelPill(_options.narrationActive, label);
    labelRow->addWidget(_pill, 0, Qt::AlignVCenter);
    if (_options.bookmarked) {
        auto *mark = new KitIcon(QStringLiteral("bookmark"), 16, &AppColors::primary);
        mark->setObjectName(QStringLiteral("SectionBookmarkMark"));
        labelRow->addWidget(mark, 0, Qt::AlignVCenter);
    }
    labelRow->addStretch(1);
    column->addLayout(labelRow);

    // hideTitle affects only this heading; the label row above and the ornament below appear
    // either way.
    if (!_section.title.isEmpty() && !_options.hideTitle) {
        column->addSpacing(8);
        auto *title = new KitText(_section.title, confessionSerif(21, {.fontWeight = 700, .height = 1.25}));
        title->setObjectName(QStringLiteral("ConfessionSectionTitle"));
        column->addWidget(title);
    }
    column->addSpacing(8);
    column->addWidget(new OrnamentRule);
    column->addSpacing(10);

    auto *inset = new DecoratedBox([] { return frostedInsetDecoration(14); });
    auto *insetColumn = new QVBoxLayout(inset);
    insetColumn->setContentsMargins(16, 14, 16, 14);
    // The wording, modern or original, is picked once here, and the mark term goes to the same
    // widget, so both stay fixed for the card's lifetime.
    _body = new ConfessionHighlightText(_section.bodyText(_options.modern), _options.markTerm,
                                        confessionSerif(_options.bodySize, {.fontWeight = 500, .height = 1.5}),
                                        {.selectable = true});
    insetColumn->addWidget(_body);
    column->addWidget(inset);

    const QList<ConfessionProofText> proofs = _section.uniqueProofTexts();
    if (!proofs.isEmpty()) {
        column->addSpacing(14);
        column->addWidget(new KitText(QStringLiteral("PROOF TEXTS"), mutedCaption(11)));
        column->addSpacing(8);
        auto *chips = new QWidget;
        chips->setObjectName(QStringLiteral("ProofTextChips"));
        auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft, chips);
        wrap->setContentsMargins(0, 0, 0, 0);
        // Each chip captures its index by value, as the loop is over before the first tap.
        // tapProofText() looks the index up in a new uniqueProofTexts() list; _section does not
        // change after construction, so chip 2 still means entry 2.
        for (int i = 0; i < proofs.size(); ++i)
            wrap->addWidget(new ProofTextChip(proofs[i].citation, [this, i] { tapProofText(i); }));
        column->addWidget(chips);
    }

    column->addSpacing(12);
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(false);
    // HexArgb keeps the alpha in the colour's name, where the default format would drop it and
    // give an opaque line. The colour is written into the style sheet once, so unlike the painted
    // parts it does not follow a later palette change.
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(withAlpha(AppColors::border(), 0.7).name(QColor::HexArgb)));
    column->addWidget(rule);
    column->addSpacing(4);
    // The callbacks are copied, not moved, because options() still hands out the full set. One
    // left unset is caught in trigger().
    _actions = new ConfessionSectionActions(_options.bookmarked, _options.onCopy, _options.onSave, false);
    column->addWidget(_actions);

    auto *card = new InteractiveCard(ground, _options.onTap, CornerRadii::all(kCardRadius), this);
    auto *layout = flushColumn(this);
    layout->addWidget(card);
}

QStringList ConfessionSectionCard::chipCitations() const
{
    // Built from the same list as the chips, so position i here is the index that tapProofText()
    // takes.
    QStringList out;
    for (const ConfessionProofText &proof : _section.uniqueProofTexts())
        out.append(proof.citation);
    return out;
}

void ConfessionSectionCard::tapProofText(int index)
{
    const QList<ConfessionProofText> proofs = _section.uniqueProofTexts();
    // An index outside the list is ignored, which covers every index when the section has no proof
    // texts.
    if (index < 0 || index >= proofs.size())
        return;
    // Read at the tap and not when the card is built, so the sheet follows a translation chosen in
    // between. The host holds the store in a QPointer, which turns null once the store is
    // destroyed; "kjv" then stands in.
    const QString translation = _host.translations ? _host.translations->translationId() : QStringLiteral("kjv");
    startDetached(showConfessionProofTextPreviewSheet(this, proofs[index], translation, _host.text, _host.router));
}

} // namespace lectorio
