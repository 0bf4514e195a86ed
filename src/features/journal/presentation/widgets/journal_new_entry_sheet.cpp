/*
 * Lists the kinds of entry a user can start, draws each as a tappable card and shows them in a
 * bottom sheet. A tap closes the sheet with the kind as an integer, which the awaiting coroutine
 * turns back into a kind; closing without a choice gives no value. The options hold only data, so
 * the same card class serves all of them, with an animated ring put around those that are flagged
 * for it.
 */
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"

#include "features/journal/presentation/widgets/journal_dialog_parts.h"
#include "features/journal/presentation/widgets/journal_kind_visuals.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Shared by the card and its ring so that the two outlines follow the same corners.
constexpr double kOptionRadius = 16;
constexpr double kRingWidth = 1.8;

} // namespace

// Built on first use and kept for the rest of the run, which is why journalKindOption() can return
// references into it. The last value of each option says whether its card gets the ring.
const QList<JournalKindOption> &journalKindOptions()
{
    static const QList<JournalKindOption> options{
        {JournalEntryKind::note, QStringLiteral("Note"), QStringLiteral("Write a note with Scripture embeds."), false},
        {JournalEntryKind::recordAudio, QStringLiteral("Record Audio"), QStringLiteral("Record & summarize live sermons."), true},
        {JournalEntryKind::youtube, QStringLiteral("YouTube Link"), QStringLiteral("Summarize videos via link."), true},
        {JournalEntryKind::uploadAudio, QStringLiteral("Upload Audio"), QStringLiteral("Summarize imported recordings."), true},
    };
    return options;
}

const JournalKindOption &journalKindOption(JournalEntryKind kind)
{
    for (const JournalKindOption &option : journalKindOptions())
        if (option.kind == kind)
            return option;
    // Kinds outside the main list end up here: asking for a drawing returns the "Note" option. The
    // two functions below supply the options for Bible study and drawing.
    return journalKindOptions().first();
}

JournalKindOption journalBibleStudyOption()
{
    return {JournalEntryKind::bibleStudy, QStringLiteral("Bible Study"), QStringLiteral("Study notes on a passage."), false};
}

JournalKindOption journalDrawingOption()
{
    return {JournalEntryKind::drawing, QStringLiteral("Drawing"), QStringLiteral("Sketch by hand on a blank page."), false};
}

JournalKindOptionCard::JournalKindOptionCard(JournalKindOption option, std::function<void()> onTap, bool stainedGlass,
                                             QWidget *parent)
    : TapSurface(std::move(onTap), parent), _option(std::move(option)), _stainedGlass(stainedGlass)
{
    setObjectName(QStringLiteral("journal-option-") + JournalEntryKindMeta::id(_option.kind));
    setAccessibleName(_option.title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize JournalKindOptionCard::sizeHint() const
{
    // The 2 is the gap between the two text lines, as in paintEvent(). Line heights of 18 and 15
    // make 35, less than the icon circle's 44, so the card is 44 + 28 = 72 high; taller fonts make
    // it grow.
    const double text = QFontMetricsF(kitFont(15, 700)).height() + 2 + QFontMetricsF(kitFont(12.5)).height();
    return {360, int(std::ceil(std::max(44.0, text) + 2 * 14))};
}

// The pressed tint is drawn in paintEvent(), so a change of state needs a repaint.
void JournalKindOptionCard::pressChanged(bool) { update(); }

void JournalKindOptionCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box(rect());
    BoxDecoration decoration{.color = AppColors::surface(), .radii = CornerRadii::all(kOptionRadius)};
    if (_stainedGlass) {
        decoration = stainedGlassCardDecoration(kOptionRadius);
        // The box fills the whole widget, so there is no room around it for a shadow.
        decoration.shadows.clear();
    }
    paintBoxDecoration(painter, box, decoration, false);
    // Drawn before the icon and the text, so that it tints the card's surface but not them.
    if (isPressed())
        painter.fillPath(roundedPath(box, CornerRadii::all(kOptionRadius)), withAlpha(AppColors::text(), 0.06));

    const QRectF circle(16, (height() - 44) / 2.0, 44, 44);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::background());
    // Half a unit inwards keeps the whole of the 1 wide outline within the 44 square.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    const QColor ink = _option.kind == JournalEntryKind::youtube ? QColor(0xD9, 0x30, 0x25) : AppColors::text();
    // Taking 11 off each side of 44 leaves a centred 22 square for the icon.
    paintIcon(painter, circle.adjusted(11, 11, -11, -11), journalKindIcon(_option.kind), std::nullopt, ink, 22);

    const double textLeft = circle.right() + 14;
    // Keeps clear of the chevron: the 16 margin, its 22 width and a gap of 8. On a card 360 wide
    // the text runs from 74 to 314, and longer text is cut with an ellipsis.
    const double textRight = width() - 16 - 22 - 8;
    const QFont titleFont = kitFont(15, 700);
    const QFont descriptionFont = kitFont(12.5);
    const double titleHeight = QFontMetricsF(titleFont).height();
    const double descriptionHeight = QFontMetricsF(descriptionFont).height();
    // Centres both lines as one block: at height 72 with lines of 18 and 15, the title starts at
    // 18.5.
    const double top = (height() - titleHeight - 2 - descriptionHeight) / 2.0;
    painter.setFont(titleFont);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(textLeft, top, textRight - textLeft, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(_option.title, Qt::ElideRight, textRight - textLeft));
    painter.setFont(descriptionFont);
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(textLeft, top + titleHeight + 2, textRight - textLeft, descriptionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(descriptionFont).elidedText(_option.description, Qt::ElideRight, textRight - textLeft));
    paintIcon(painter, QRectF(width() - 16 - 22, (height() - 22) / 2.0, 22, 22), QStringLiteral("chevron_right"),
              std::nullopt, AppColors::textMuted(), 22);
}

// The ring takes the card as its content, so callers add the ring to their layout in place of the
// card.
AnimatedGradientBorder *journalCtaRing(JournalKindOptionCard *card)
{
    auto *ring = new AnimatedGradientBorder(card, {.radius = kOptionRadius,
                                                   .strokeWidth = kRingWidth,
                                                   .glow = 5,
                                                   .outlineColor = withAlpha(AppColors::text(), 0.35),
                                                   .colors = rainbowRingColors(),
                                                   .duration = std::chrono::milliseconds(3600)});
    ring->setObjectName(QStringLiteral("journal-cta-ring"));
    return ring;
}

QCoro::Task<std::optional<JournalEntryKind>> showNewJournalEntrySheet(QPointer<QWidget> context)
{
    std::function<QWidget *(ModalSheet &)> build = [](ModalSheet &sheet) -> QWidget * {
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("journal-new-entry-sheet"));
        auto *column = paddedColumn(content, QMargins(16, 0, 16, 20), 0);
        column->addWidget(new KitText(QStringLiteral("New Entry"), {.font = kitFont(18, 700)}));
        column->addSpacing(14);
        // The tap handlers outlive this builder, so they hold a guarded pointer and do nothing
        // once the sheet is gone.
        QPointer<ModalSheet> guard(&sheet);
        // Makes one tap handler per kind, each with its own copy of the kind and the guard.
        const auto choose = [guard](JournalEntryKind kind) {
            return [guard, kind] {
                if (guard)
                    guard->close(QVariant(int(kind)));
            };
        };
        // Works on a copy, so the two extra options appear in this sheet without being added to
        // the shared list.
        QList<JournalKindOption> options = journalKindOptions();
        options.append(journalBibleStudyOption());
        options.append(journalDrawingOption());
        for (const JournalKindOption &option : options) {
            auto *card = new JournalKindOptionCard(option, choose(option.kind), false);
            // The ring and the card are different widget types, so one branch is cast to QWidget
            // to give the expression a common type.
            column->addWidget(option.ringed ? static_cast<QWidget *>(journalCtaRing(card)) : card);
            column->addSpacing(12);
        }
        return content;
    };
    QCoro::Task<std::optional<int>> showing = showJournalChoiceSheet(std::move(context), std::move(build));
    const std::optional<int> chosen = co_await std::move(showing);
    if (!chosen)
        co_return std::nullopt;
    // Undoes the int conversion made in the tap handler, so the enum's values need to survive just
    // this round trip.
    co_return JournalEntryKind(*chosen);
}

} // namespace lectorio
