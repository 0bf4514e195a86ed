/*
 * Picks the dated commentators closest in time to a given one and shows them as tappable chips
 * with a caption. select() does the choosing, first within one century and otherwise from both
 * sides of the gap, and its withinACentury flag decides the wording caption() returns. The
 * constructor runs both once, so the widget does not follow later changes to the directory. Where
 * there is nobody to show, a note stands in for chips and caption.
 */
#include "features/theologian/presentation/widgets/theologian_contemporaries.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lectorio {

namespace {

// Limits each side only when nobody is within a century, so that fallback shows at most six chips;
// the near list has no limit.
constexpr int kSidePicks = 3;
constexpr int kChipPadX = 10;
constexpr int kChipHeight = 28;

// Shared by the chip that stores its text and by chipTexts(), which sees the chips only as
// TapSurface pointers and cannot reach their text member.
const char *const kChipTextProperty = "chipText";

class ContemporaryChip final : public TapSurface {
public:
    ContemporaryChip(QString text, std::function<void()> onTap) : TapSurface(std::move(onTap)), _text(std::move(text))
    {
        setProperty(kChipTextProperty, _text);
        setAccessibleName(_text);
        const QFont font = kitFont(12.5, 500);
        // Rounded up so a fractional width does not clip the text: an advance of 61.3 gives 62 +
        // 20 = 82 px. The font measured here must stay the same as the one in paintEvent(), or the
        // text no longer fits its chip.
        setFixedSize(int(std::ceil(kitTextAdvance(_text, font))) + 2 * kChipPadX, kChipHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QColor fill = AppColors::border();
        fill.setAlphaF(isPressed() ? 0.45f : 0.25f);
        painter.setBrush(fill);
        painter.setPen(QPen(AppColors::border(), 1));
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(kitFont(12.5, 500));
        painter.setPen(AppColors::text());
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

    void pressChanged(bool) override { update(); }

private:
    QString _text;
};

} // namespace

TheologianContemporaries::Selection TheologianContemporaries::select(const Commentator &commentator,
                                                                     const CommentatorDirectory &directory)
{
    const int c = commentator.century;
    // Century 0 means undated, so there is no distance to measure and the selection stays empty.
    if (c == 0)
        return {};
    QList<Commentator> others;
    for (const Commentator &other : directory.all())
        if (other.id != commentator.id && other.century >= 1)
            others.push_back(other);
    // Nearest century first, then more entries first. For century 4, commentators of centuries 3
    // and 5 are both at distance 1, so the one with more entries leads. The stable sort leaves
    // full ties in directory order.
    std::stable_sort(others.begin(), others.end(), [c](const Commentator &a, const Commentator &b) {
        const int da = std::abs(a.century - c);
        const int db = std::abs(b.century - c);
        return da != db ? da < db : a.entries > b.entries;
    });
    // The flag is set up front, but this selection is returned only when it has members, so a true
    // flag implies at least one commentator. For century 12 it takes centuries 11 to 13, with 12
    // leading through the sort above.
    Selection near{.withinACentury = true};
    for (const Commentator &other : others)
        if (std::abs(other.century - c) <= 1)
            near.commentators.push_back(other);
    if (!near.commentators.isEmpty())
        return near;
    // Since others is sorted by distance, the first three met on each side are the nearest ones
    // there. Nobody shares the century itself at this point, as the near list would have caught
    // them.
    QList<Commentator> earlier;
    QList<Commentator> later;
    for (const Commentator &other : others) {
        if (other.century < c && earlier.size() < kSidePicks)
            earlier.push_back(other);
        if (other.century > c && later.size() < kSidePicks)
            later.push_back(other);
    }
    // The picks arrive nearest first and are put in time order for display. For century 10,
    // earlier picks 8, 7, 5 and later picks 12, 13, 16 become 5, 7, 8, 12, 13, 16. withinACentury
    // keeps its default of false.
    Selection gap{.commentators = earlier + later};
    std::stable_sort(gap.commentators.begin(), gap.commentators.end(),
                     [](const Commentator &a, const Commentator &b) { return a.century < b.century; });
    return gap;
}

QString TheologianContemporaries::caption(const Commentator &commentator, bool withinACentury)
{
    // Tested before the flag, because a compilation has its own wording in both cases and only
    // gains a sentence when the flag is false.
    if (commentator.isCompilation()) {
        QString text = QStringLiteral("A ") + commentator.centuryLabel()
                       + QStringLiteral(" chain of the Fathers — the earlier voices here are quoted inside it rather "
                                        "than writing alongside it.");
        if (!withinACentury)
            text += QStringLiteral(" The library has no other commentary from that century.");
        return text;
    }
    if (withinACentury)
        return QStringLiteral("Commentators in the library writing within a century of them.");
    return QStringLiteral("The library has no other voice from the ") + commentator.centuryLabel()
           + QStringLiteral(" — these are the nearest on either side of that gap.");
}

TheologianContemporaries::TheologianContemporaries(Commentator commentator, const CommentatorDirectory &directory,
                                                   std::function<void(const Commentator &)> onTap, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TheologianContemporaries"));
    auto *column = flushColumn(this, 10);
    const Selection selection = select(commentator, directory);
    // select() returns an empty list for an undated commentator too, so this case has to be told
    // apart first to get the right note.
    if (commentator.century == 0)
        _note = QStringLiteral("The catalog has no date for this commentator.");
    else if (selection.commentators.isEmpty())
        _note = QStringLiteral("No other dated commentator is in the library.");
    if (!_note.isEmpty()) {
        column->addWidget(new KitText(_note, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
        return;
    }
    auto *chips = new QWidget;
    auto *wrap = flushWrap(chips, 6, 6);
    for (const Commentator &other : selection.commentators) {
        // The century is added only where it differs from the commentator's own, so a chip without
        // one means the same century.
        const QString text = other.century == commentator.century
                                 ? other.name
                                 : other.name + QStringLiteral(" · ") + other.centuryShort();
        // Both values are copied into the handler, since selection lives only as long as this
        // constructor.
        auto *chip = new ContemporaryChip(text, [onTap, other] {
            if (onTap)
                onTap(other);
        });
        wrap->addWidget(chip);
        _chips.push_back(chip);
    }
    column->addWidget(chips);
    // note() thus returns the caption when there are chips and the substitute text when there are
    // none.
    _note = caption(commentator, selection.withinACentury);
    column->addWidget(new KitText(_note, {.font = kitFont(11.5), .colour = &AppColors::textMuted}));
}

QStringList TheologianContemporaries::chipTexts() const
{
    QStringList texts;
    for (const TapSurface *chip : _chips)
        texts.push_back(chip->property(kChipTextProperty).toString());
    return texts;
}

} // namespace lectorio
