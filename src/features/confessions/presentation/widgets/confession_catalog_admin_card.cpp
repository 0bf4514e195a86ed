/*
 * Builds one catalogue card from a set of inputs and wires its taps. The constructor lays out
 * every part once and skips the empty ones; nothing here updates a card afterwards, so other
 * inputs need a new card. The presence of onOpen decides most of the behaviour: with it the card
 * gets the pointing hand, the row of actions and a tap on its whole surface, without it the card
 * only shows text and chips. Colours are passed as functions, so the chips ask for them again at
 * each paint.
 */
#include "features/confessions/presentation/widgets/confession_catalog_admin_card.h"

#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/library_part_chips.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Blocked leaves the switch and shares the final return, which also gives a colour to a value
// outside the enum.
QColor toneColour(ConfessionCatalogStatusTone tone)
{
    switch (tone) {
    case ConfessionCatalogStatusTone::live:
        return AppColors::primary();
    case ConfessionCatalogStatusTone::pending:
        return AppColors::secondary();
    case ConfessionCatalogStatusTone::blocked:
        break;
    }
    return AppColors::accent();
}

// A small rounded chip: text and border in the colour, fill at 14 %.
class CatalogChip final : public QWidget {
public:
    // The width is fixed from the text, rounded up so the last letter is not cut, plus 10 pixels
    // on either side. A text 40.2 wide gives a chip of 41 + 20 = 61. The font here must stay the
    // same as in paintEvent, or the measure no longer fits what is drawn.
    CatalogChip(QString text, std::function<QColor()> colour, bool filled)
        : _text(std::move(text)), _colour(std::move(colour)), _filled(filled)
    {
        setObjectName(QStringLiteral("CatalogChip:") + _text);
        const QFontMetricsF metrics(kitFont(11.5, 700));
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 20, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = _colour();
        QColor fill = colour;
        fill.setAlphaF(_filled ? 0.14 : 0.0);
        QColor border = colour;
        // An unfilled chip uses its colour for this faint border alone, since its text takes the
        // secondary text colour and its fill is fully transparent.
        border.setAlphaF(_filled ? 1.0 : 0.35);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // Half a pixel inwards on each side keeps the 1 pixel border inside the widget. The chip's
        // height of 24 leaves a box of 23, whose radius of 11.5 makes the ends full half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(_filled ? colour : AppColors::textSecondary());
        painter.setFont(kitFont(11.5, 700));
        painter.drawText(box, Qt::AlignCenter, _text);
    }

private:
    QString _text;
    std::function<QColor()> _colour;
    bool _filled;
};

class OpenTextButton final : public TapSurface {
public:
    explicit OpenTextButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("CatalogOpen"));
        setFixedSize(84, 32);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintIcon(painter, QRectF(6, 7, 18, 18), QStringLiteral("menu_book"), std::nullopt, AppColors::primary(), 18);
        painter.setPen(AppColors::primary());
        painter.setFont(kitFont(13.5, 700));
        // The label starts 6 pixels after the icon, which ends at 24, and has 54 of the fixed 84
        // pixels for itself; a longer word or larger font needs a wider button.
        painter.drawText(QRectF(30, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Open"));
    }
};

// The flag changes only the border colour: muted text for counts, the plain border colour for the
// rest.
QWidget *chipRow(const QStringList &texts, bool counts)
{
    auto *row = new QWidget;
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, row);
    for (const QString &text : texts)
        wrap->addWidget(new CatalogChip(text, counts ? std::function<QColor()>(&AppColors::textMuted)
                                                     : std::function<QColor()>(&AppColors::border),
                                        false));
    return row;
}

} // namespace

ConfessionCatalogAdminCard::ConfessionCatalogAdminCard(ConfessionCatalogAdminCardInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("ConfessionCatalogAdminCard:") + _inputs.id);
    if (_inputs.onOpen)
        setCursor(Qt::PointingHandCursor);
    auto *box = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::surface(), .borderColor = AppColors::border(), .radii = CornerRadii::all(16)};
    });
    auto *column = paddedColumn(box, QMargins(16, 14, 16, 14), 6);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    if (!_inputs.eyebrow.isEmpty())
        titles->addWidget(new KitText(_inputs.eyebrow, {.font = kitFont(11.5, 800, 0.8), .colour = &AppColors::primary,
                                                        .wrap = false}));
    titles->addWidget(new KitText(_inputs.title, {.font = kitFont(17, 700), .maxLines = 2}));
    top->addLayout(titles, 1);
    // A local copy lets the chip's colour function hold the value itself and not a pointer to the
    // card.
    const ConfessionCatalogStatusTone tone = _inputs.tone;
    top->addWidget(new CatalogChip(_inputs.statusLabel, [tone] { return toneColour(tone); }, true), 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(new KitText(_inputs.summary, {.font = kitFont(13.5), .colour = &AppColors::textSecondary}));
    if (_inputs.note && !_inputs.note->isEmpty())
        column->addWidget(new KitText(*_inputs.note, {.font = kitFont(12), .colour = &AppColors::textMuted}));
    if (!_inputs.metaChips.isEmpty())
        column->addWidget(chipRow(_inputs.metaChips, false));
    if (!_inputs.countChips.isEmpty())
        column->addWidget(chipRow(_inputs.countChips, true));
    // Without onOpen this block is skipped and _chips stays null, so users of partChips() must
    // check it.
    if (_inputs.onOpen) {
        auto *actions = new QHBoxLayout;
        actions->setContentsMargins(0, 4, 0, 0);
        actions->addWidget(new OpenTextButton(_inputs.onOpen));
        actions->addStretch(1);
        // Busy wins over installed, so a text being replaced or removed shows as busy even while
        // it is still marked installed.
        const LibraryPartState text = _inputs.busy        ? LibraryPartState::busy
                                      : _inputs.installed ? LibraryPartState::installed
                                                          : LibraryPartState::available;
        // The order matters here too: a missing narration hides the other two flags, and a running
        // job hides the downloaded one. With narrationBusy and narrationDownloaded both set, the
        // chip shows busy.
        const LibraryPartState narration = !_inputs.narrationAvailable   ? LibraryPartState::unavailable
                                           : _inputs.narrationBusy       ? LibraryPartState::busy
                                           : _inputs.narrationDownloaded ? LibraryPartState::installed
                                                                         : LibraryPartState::available;
        // The two handlers below capture these copies, so they keep working from the state the
        // card was built with and do not reach into _inputs.
        const bool installed = _inputs.installed;
        const bool narrationDownloaded = _inputs.narrationDownloaded;
        auto onInstall = _inputs.onInstall;
        auto onRemove = _inputs.onRemove;
        auto onDownloadNarration = _inputs.onDownloadNarration;
        auto onRemoveNarration = _inputs.onRemoveNarration;
        std::function<void()> onText;
        // While the text is busy the handler stays empty, so a tap cannot start a second job
        // through it.
        if (text != LibraryPartState::busy)
            onText = [installed, onInstall, onRemove] {
                // The callback is tested before the call because calling an empty std::function
                // throws. An installed text without onRemove therefore makes the tap do nothing.
                if (installed ? bool(onRemove) : bool(onInstall))
                    (installed ? onRemove : onInstall)();
            };
        std::function<void()> onNarration;
        // Only a settled state gets a handler: available downloads, installed removes, and both
        // busy and unavailable leave it empty.
        if (narration == LibraryPartState::available || narration == LibraryPartState::installed)
            onNarration = [narrationDownloaded, onDownloadNarration, onRemoveNarration] {
                if (narrationDownloaded ? bool(onRemoveNarration) : bool(onDownloadNarration))
                    (narrationDownloaded ? onRemoveNarration : onDownloadNarration)();
            };
        _chips = new LibraryPartChips({.textState = text,
                                       .narrationState = narration,
                                       .narrationProgress = _inputs.narrationProgress,
                                       .onText = onText,
                                       .onNarration = onNarration});
        actions->addWidget(_chips);
        column->addLayout(actions);
    }
    auto *layout = flushColumn(this);
    layout->addWidget(box);
}

void ConfessionCatalogAdminCard::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this widget the one that receives the matching release. The base
    // handler ignores the press, which passes it on to the parent, as is right for a card that
    // cannot be opened.
    if (_inputs.onOpen && event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void ConfessionCatalogAdminCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The position is tested at release, so dragging off the card before letting go cancels the
    // tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _inputs.onOpen)
        _inputs.onOpen();
    QWidget::mouseReleaseEvent(event);
}

} // namespace lectorio
