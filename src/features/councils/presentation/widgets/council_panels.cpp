/*
 * Builds the parts of a council's dossier, from the header and the ruling to the topic chips and
 * figure tiles. Free functions turn a Council or a piece of it into a fresh widget tree with no
 * parent, which the caller must place; two of them return null when there is nothing to show. They
 * share a few building blocks, namely councilColumn, CouncilPanel, CouncilRuledBlock and
 * CouncilChip. Taps on topic chips and linked figure tiles push routes on the Router.
 */
#include "features/councils/presentation/widgets/council_panels.h"

#include "features/councils/application/council_labels.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/barless_scroll.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/council_serif.h"
#include "utils/uri_encoding.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kCouncilChipHeight = 26;
constexpr double kCouncilChipPadX = 10;

// Shared by sizeHint, the drawn text and the strike line, which all depend on the same text width;
// a different font in one of them would put it out of step with the others.
QFont councilChipFont() { return kitFont(12, 600); }

// Null children are skipped, so callers can pass an optional piece without a branch, as
// councilCondemnedPanel does with its gloss. The box has no parent until the caller adds it to a
// layout.
QWidget *councilColumn(const QList<QWidget *> &children, int spacing, const QMargins &margins = {})
{
    auto *box = new QWidget;
    auto *column = paddedColumn(box, margins, spacing);
    for (QWidget *child : children)
        if (child)
            column->addWidget(child);
    return box;
}

// A box with a coloured rule on its left, faintly filled with it.
class CouncilRuledBlock final : public QWidget {
public:
    // fillAlpha selects one of two looks. Above zero the block is tinted and padded on all sides;
    // at zero it is a bare quote with only the 3 px rule and no right margin. The rule colour is a
    // function, read again at each paint.
    CouncilRuledBlock(std::function<QColor()> rule, double fillAlpha, QWidget *content)
        : _rule(std::move(rule)), _fillAlpha(fillAlpha)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(fillAlpha > 0 ? 16 : 12, fillAlpha > 0 ? 14 : 2, fillAlpha > 0 ? 14 : 0, fillAlpha > 0 ? 14 : 2);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor rule = _rule();
        if (_fillAlpha > 0)
            painter.fillRect(rect(), withAlpha(rule, _fillAlpha));
        painter.fillRect(QRect(0, 0, 3, height()), rule);
    }

private:
    std::function<QColor()> _rule;
    double _fillAlpha;
};

class CouncilThinRule final : public QWidget {
public:
    CouncilThinRule() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::border()); }
};

} // namespace

// Shared by the list card's stance chip and the dossier's reception note, so both show a stance in
// the same colour.
QColor councilStanceColor(CouncilReceptionStance stance)
{
    switch (stance) {
    case CouncilReceptionStance::full:
        return AppColors::primary();
    case CouncilReceptionStance::partial:
        return AppColors::textSecondary();
    case CouncilReceptionStance::rejected:
        return AppColors::warning();
    }
    return AppColors::textSecondary();
}

CouncilPanelLabel::CouncilPanelLabel(const QString &text, std::function<QColor()> colour, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilPanelLabel:") + text);
    auto *layout = flushColumn(this);
    // An empty function would have nothing to call for the colour, so the muted one stands in. The
    // object name keeps the text as given, while the shown text is in capitals.
    layout->addWidget(new KitText(text.toUpper(), {.font = kitFont(11, 700, 1.2),
                                                   .colour = colour ? ColourRole(colour) : ColourRole(&AppColors::textMuted),
                                                   .wrap = false}));
}

CouncilPanel::CouncilPanel(const QString &label, QWidget *content, QWidget *parent) : QWidget(parent), _label(label)
{
    setObjectName(QStringLiteral("CouncilPanel:") + label);
    auto *outer = new QVBoxLayout(this);
    // The bottom gap belongs to the panel, outside the card, so stacked panels are spaced without
    // help from the parent layout.
    outer->setContentsMargins(0, 0, 0, 12);
    auto *card = new DecoratedBox([] { return gradientCardDecoration(16, {.shadow = false}); });
    auto *column = paddedColumn(card, QMargins(16, 14, 16, 16), 10);
    column->addWidget(new CouncilPanelLabel(label));
    column->addWidget(content);
    outer->addWidget(card);
}

CouncilChip::CouncilChip(QString text, Look look, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _look(look), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("CouncilChip:") + _text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without a handler the chip is a plain label: no hand cursor here and no reaction in
    // mouseReleaseEvent.
    if (_onTap)
        setCursor(Qt::PointingHandCursor);
}

// The fallback serves the text; paintEvent looks at _look.colour itself and gives an uncoloured
// chip the neutral border instead of a tinted one.
QColor CouncilChip::colour() const { return _look.colour.value_or(AppColors::textSecondary()); }

QSize CouncilChip::sizeHint() const
{
    // Rounded up so the text is not cut: an advance of 40.2 becomes 41, and 10 on each side gives
    // a chip 61 wide and 26 high.
    const double text = std::ceil(QFontMetricsF(councilChipFont()).horizontalAdvance(_text));
    return {int(text + 2 * kCouncilChipPadX), int(kCouncilChipHeight)};
}

void CouncilChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = this->colour();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(_look.colour ? withAlpha(colour, 0.45) : AppColors::border(), 1));
    painter.setBrush(_look.filled ? withAlpha(colour, 0.14) : QColor(Qt::transparent));
    painter.drawRoundedRect(box, 8, 8);
    painter.setFont(councilChipFont());
    painter.setPen(colour);
    painter.drawText(rect(), Qt::AlignCenter, _text);
    if (_look.struck) {
        const double textWidth = QFontMetricsF(councilChipFont()).horizontalAdvance(_text);
        // The line runs through the middle, as wide as the text. In a chip of 61 by 26 with text
        // 40.2 px wide it goes from x = 10.4 to 50.6 at y = 13.5.
        const double y = height() / 2.0 + 0.5;
        painter.setPen(QPen(colour, 1.2));
        painter.drawLine(QPointF((width() - textWidth) / 2, y), QPointF((width() + textWidth) / 2, y));
    }
}

void CouncilChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        _onTap();
}

// Puts a strip that may be wider than the screen, such as the filter pills, in a scroll area of
// fixed height. The strip should have its layout and children beforehand, because QScrollArea
// sizes it when it is set; the scroll area owns it from then on.
QWidget *councilSideScroll(QWidget *strip, int height)
{
    auto *scroll = new QScrollArea;
    makeBarlessScroll(*scroll);
    scroll->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    scroll->setWidget(strip);
    scroll->setFixedHeight(height);
    return scroll;
}

// Chips keep their own fixed size and flow onto further lines when the width runs out. An empty
// list gives an empty box, not null.
QWidget *councilChipWrap(const QList<QWidget *> &chips)
{
    auto *box = new QWidget;
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, box);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (QWidget *chip : chips)
        wrap->addWidget(chip);
    return box;
}

QWidget *councilDossierHeader(const Council &council)
{
    // The convener and the bishops go in with one arg call, which fills both places in a single
    // pass, so a percent sign and digit in the convener's text is not taken for a place marker.
    QWidget *header = councilColumn(
        {new KitText(QStringLiteral("COUNCIL ") + council.numeral, {.font = kitFont(12, 700, 1.4), .colour = &AppColors::accent}),
         new KitText(council.name, councilSerif(30, {.fontWeight = 700, .height = 1.15})),
         new KitText(council.whereAndWhen(), {.font = kitFont(14, 500), .colour = &AppColors::textSecondary}),
         new KitText(QStringLiteral("Convened by %1 \u00b7 %2 bishops").arg(council.convener, council.bishops),
                     {.font = kitFont(12.5), .colour = &AppColors::textMuted})},
        4, QMargins(2, 8, 0, 16));
    header->setObjectName(QStringLiteral("CouncilDossierHeader"));
    return header;
}

QWidget *councilQuestionPanel(const Council &council)
{
    return new CouncilPanel(QStringLiteral("The question"),
                            new KitText(council.question, councilSerif(18, {.italic = true, .height = 1.4})));
}

QWidget *councilRulingPanel(const Council &council)
{
    auto *pull = new CouncilRuledBlock(&AppColors::accent, 0,
                                       new KitText(council.rulingPull, councilSerif(17, {.color = &AppColors::accent, .italic = true, .height = 1.35})));
    return new CouncilPanel(QStringLiteral("The ruling"),
                            councilColumn({pull, new KitText(council.ruling, councilSerif(15, {.color = &AppColors::textSecondary,
                                                                                                .fontWeight = 400,
                                                                                                .height = 1.5}))},
                                          12));
}

QWidget *councilCondemnedPanel(const Council &council)
{
    QList<QWidget *> chips;
    for (const QString &name : council.condemned)
        chips.append(new CouncilChip(name, {}));
    // Null when there is no gloss; councilColumn drops it, and no empty line or spacing is left
    // behind.
    QWidget *gloss = council.condemnedGloss.isEmpty()
                         ? nullptr
                         : new KitText(council.condemnedGloss, {.font = [] {
                                                                    QFont font = kitFont(12.5);
                                                                    font.setItalic(true);
                                                                    return font;
                                                                }(),
                                                                .colour = &AppColors::textMuted});
    return new CouncilPanel(QStringLiteral("Condemned"), councilColumn({councilChipWrap(chips), gloss}, 10));
}

QWidget *councilAftermathPanel(const CouncilAftermath &aftermath)
{
    QList<QWidget *> parts{new KitText(aftermath.split, councilSerif(15, {.color = &AppColors::textSecondary, .fontWeight = 400, .height = 1.5}))};
    if (!aftermath.language.isEmpty()) {
        parts.append(new CouncilThinRule);
        // One wrapped paragraph needs two colours and two weights, so a rich text QLabel is used
        // where the other paragraphs use KitText.
        auto *language = new QLabel;
        language->setObjectName(QStringLiteral("CouncilAftermathLanguage"));
        language->setWordWrap(true);
        language->setTextFormat(Qt::RichText);
        const KitTextStyle serif = councilSerif(15, {.fontWeight = 400});
        language->setFont(serif.font);
        // The language text is escaped because the label reads HTML, where a less-than sign could
        // start a tag. All three values go in with one arg call, so a %1 inside that text stays as
        // written.
        language->setText(QStringLiteral("<span style=\"color:%1;font-weight:700\">Across the language line. </span>"
                                         "<span style=\"color:%2\">%3</span>")
                              .arg(AppColors::text().name(), AppColors::textSecondary().name(), aftermath.language.toHtmlEscaped()));
        parts.append(language);
    }
    if (!aftermath.communions.isEmpty()) {
        // A communion that did not receive the council is struck through as well as coloured, so
        // the difference does not rest on colour alone.
        QList<QWidget *> chips;
        for (const CouncilAftermath::Communion &communion : aftermath.communions)
            chips.append(new CouncilChip(communion.name, {.colour = communion.received ? AppColors::primary() : AppColors::warning(),
                                                          .struck = !communion.received}));
        parts.append(councilChipWrap(chips));
    }
    return new CouncilPanel(QStringLiteral("After the council"), councilColumn(parts, 12));
}

QWidget *councilCanonsPanel(const Council &council)
{
    // No canons and no supplied note means no panel, and the caller must cope with null. With 0
    // canons but a supplied note the panel appears and its first line is canonsNote alone; with 20
    // that line starts with "20 canons" and the note follows.
    if (council.canons == 0 && !council.canonsSuppliedNote)
        return nullptr;
    const QString count = council.canons > 0
                              ? QString::number(council.canons) + QStringLiteral(" canons \u00b7 ") + council.canonsNote
                              : council.canonsNote;
    QList<QWidget *> parts{new KitText(count, {.font = kitFont(13.5, 500), .colour = &AppColors::textSecondary})};
    QFont italic = kitFont(12.5);
    italic.setItalic(true);
    if (council.canonsSuppliedNote)
        parts.append(new KitText(*council.canonsSuppliedNote, {.font = italic, .colour = &AppColors::textMuted}));
    for (const CouncilCanon &canon : council.canonHighlights) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("CouncilCanonRow"));
        auto *line = paddedRow(row, QMargins(0, 4, 0, 0), 12);
        auto *number = new KitText(QString::number(canon.number), [] {
            KitTextStyle style = councilSerif(18, {.color = &AppColors::accent, .fontWeight = 700});
            style.alignment = Qt::AlignRight | Qt::AlignTop;
            return style;
        }());
        // The fixed width and right alignment make numbers such as 6 and 28 end at the same x, so
        // the epitomes start in one column.
        number->setFixedWidth(30);
        line->addWidget(number, 0, Qt::AlignTop);
        line->addWidget(councilColumn({new KitText(canon.epitome, councilSerif(15, {.height = 1.4})),
                                       new KitText(canon.why, {.font = italic, .colour = &AppColors::textMuted})},
                                      3),
                        1);
        parts.append(row);
    }
    return new CouncilPanel(QStringLiteral("Canons"), councilColumn(parts, 8));
}

QWidget *councilReceptionNote(const Council &council)
{
    // Only the rejected stance changes the rule and tint to the warning colour; full and partial
    // both use the accent, and the chip's colour and word tell them apart.
    const bool rejected = council.receptionStance == CouncilReceptionStance::rejected;
    const CouncilReceptionStance stance = council.receptionStance;
    auto *chip = new CouncilChip(councilStanceWord(stance), {.colour = councilStanceColor(stance), .filled = true});
    auto *chipRow = new QWidget;
    auto *chipLine = flushRow(chipRow);
    chipLine->addWidget(chip);
    chipLine->addStretch(1);
    auto *block = new CouncilRuledBlock(rejected ? std::function<QColor()>(&AppColors::warning) : std::function<QColor()>(&AppColors::accent),
                                        0.07,
                                        councilColumn({new CouncilPanelLabel(QStringLiteral("Reception in the Reformed confessions"),
                                                                             &AppColors::textSecondary),
                                                       chipRow, new KitText(council.reception, councilSerif(15, {.height = 1.45}))},
                                                      10));
    block->setObjectName(QStringLiteral("CouncilReceptionNote"));
    auto *outer = councilColumn({block}, 0, QMargins(0, 4, 0, 14));
    return outer;
}

QWidget *councilTopicChips(const QStringList &topicIds, Router *router)
{
    if (topicIds.isEmpty())
        return nullptr;
    // Each chip's handler keeps this guarded pointer; if the router is destroyed first, a tap does
    // nothing. The id is copied into the handler, since that runs after the loop has ended.
    QPointer<Router> routerRef(router);
    QList<QWidget *> chips;
    for (const QString &id : topicIds)
        chips.append(new CouncilChip(councilTopicLabel(id), {.colour = AppColors::textSecondary()}, [routerRef, id] {
            if (routerRef)
                routerRef->push(QStringLiteral("/topics/") + encodeUriComponent(id));
        }));
    QWidget *box = councilColumn({new CouncilPanelLabel(QStringLiteral("Related topics")), councilChipWrap(chips)}, 8);
    box->setObjectName(QStringLiteral("CouncilTopicChips"));
    return box;
}

CouncilFigureTile::CouncilFigureTile(CouncilFigure figure, std::optional<QString> route, Router *router, QWidget *parent)
    : QWidget(parent), _figure(std::move(figure)), _route(std::move(route)), _router(router)
{
    setObjectName(QStringLiteral("CouncilFigure:") + _figure.name);
    setFixedSize(84, 96);
    // The tooltip tells the reader when there is no route; the same absence leaves out the hand
    // cursor, mutes the colours in paintEvent and makes tap do nothing.
    setToolTip(_route ? _figure.role : _figure.role + QStringLiteral(" \u00b7 nothing of theirs in the library"));
    if (_route)
        setCursor(Qt::PointingHandCursor);
}

void CouncilFigureTile::tap()
{
    if (_route && _router)
        _router->push(*_route);
}

void CouncilFigureTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void CouncilFigureTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool linked = _route.has_value();
    // In the 84 px wide tile the circle starts at x = 16 and spans y = 2 to 54, so the name begins
    // at y = 60 and has 36 px left for its lines.
    const QRectF circle((width() - 52) / 2.0, 2, 52, 52);
    painter.setBrush(AppColors::surfaceLight());
    painter.setPen(QPen(linked ? AppColors::border() : withAlpha(AppColors::border(), 0.5), 1));
    painter.drawEllipse(circle);
    painter.setFont(councilSerif(18, {.fontWeight = 700}).font);
    painter.setPen(linked ? AppColors::accent() : AppColors::textMuted());
    painter.drawText(circle, Qt::AlignCenter, _figure.monogram());
    const KitTextStyle nameStyle{.font = kitFont(11, 500), .maxLines = 2, .alignment = Qt::AlignHCenter | Qt::AlignTop};
    painter.setFont(nameStyle.font);
    painter.setPen(linked ? AppColors::textSecondary() : AppColors::textMuted());
    const QStringList lines = KitText::linesFor(_figure.name, nameStyle, width());
    double y = circle.bottom() + 6;
    const double step = QFontMetricsF(nameStyle.font).height();
    for (const QString &line : lines) {
        painter.drawText(QRectF(0, y, width(), step), Qt::AlignHCenter | Qt::AlignTop, line);
        y += step;
    }
}

} // namespace lectorio
