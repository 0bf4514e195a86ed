/*
 * Builds the pieces that show a verse's references: a selectable card for a linked passage, with a
 * badge coloured by reference type, and the note for an empty list. The card lays out its checkbox
 * and texts on a decorated surface, then wraps that surface in an interactive card, so both the
 * checkbox and the card run the same toggle callback. The empty note is plain text unless a given
 * word occurs in it; it is then split into word widgets so that this word can be animated within
 * the line.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_passages_parts.h"

#include "services/bible/reader/reference_selection.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/ai_rainbow_text.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <chrono>

namespace lectorio {
namespace {

constexpr double kReferenceCardRadius = 12;
constexpr std::chrono::milliseconds kEmptyStateRainbowCycle{2600};

// The small bordered badge of a reference type.
class RefTypeBadge final : public QWidget {
public:
    // The size is fixed from the text: an advance of 40.3 px rounds up to 41, plus 16 for 8 px on
    // either side, gives 57 by 22. paintEvent() must use the same font, or the text no longer
    // fits. The accessible name is set because painted text is not exposed by itself.
    RefTypeBadge(ReferenceType type, QWidget *parent) : QWidget(parent), _type(type), _text(humanizeRefType(type))
    {
        const QFontMetricsF metrics(kitFont(11, 700));
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 16, 22);
        setAccessibleName(_text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = refTypeColorOf(_type);
        QPainterPath path;
        // Half a pixel in on every side, so that the 1 px outline falls on whole pixels and is not
        // cut at the widget's edge.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.fillPath(path, AppColors::usesMobileGradientChrome() ? AppColors::background() : withAlpha(colour, 0.16));
        painter.setPen(QPen(withAlpha(colour, 0.55), 1));
        painter.drawPath(path);
        painter.setPen(colour);
        painter.setFont(kitFont(11, 700));
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    ReferenceType _type;
    QString _text;
};

} // namespace

QColor refTypeColorOf(ReferenceType type)
{
    // The number carries its alpha in the top byte, as 0xAARRGGBB, and fromRgba() keeps it:
    // 0xFF102030 is opaque, while 0x00102030 would be invisible. A type without a colour of its
    // own gets the secondary text colour.
    const std::optional<quint32> argb = refTypeArgb(type);
    return argb ? QColor::fromRgba(*argb) : AppColors::textSecondary();
}

ReferenceMatchCard::ReferenceMatchCard(ReferenceLink link, BiblePassage passage, bool selected,
                                       std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent), _link(std::move(link))
{
    setObjectName(QStringLiteral("ReferenceMatchCard"));
    auto *surface = new DecoratedBox([] { return gradientCardDecoration(kReferenceCardRadius, {.shadow = false}); });
    auto *row = paddedRow(surface, QMargins(12, 12, 12, 12), 12);
    // The checkbox takes a copy of onToggle; the card further down takes the original by move, so
    // that move has to stay the last use.
    _checkbox = new MrSelectCheckbox(selected, onToggle, surface);
    row->addWidget(_checkbox, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *title = new KitText(passageLabel(passage), {.font = kitFont(15, 700), .wrap = false});
    title->setObjectName(QStringLiteral("ReferenceMatchTitle"));
    // The title's own width is ignored, so a long passage label cannot widen the card or push the
    // badge out; it gets what the row has left.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleRow->addWidget(title, 1);
    // Reads _link, because the parameter was moved from in the initialiser list.
    titleRow->addWidget(new RefTypeBadge(_link.type, surface));
    column->addLayout(titleRow);
    const QString sentence = firstSentence(passage.text).trimmed();
    // A blank sentence adds no widget, so the column gets no extra gap.
    if (!sentence.isEmpty())
        column->addWidget(
            new KitText(sentence, {.font = kitFont(13), .colour = &AppColors::textSecondary, .maxLines = 2}));
    // A missing note and one of spaces only are treated alike: neither adds a line.
    const QString note = _link.note.value_or(QString()).trimmed();
    if (!note.isEmpty()) {
        QFont italic = kitFont(12);
        italic.setItalic(true);
        auto *noteText = new KitText(note, {.font = italic, .colour = &AppColors::textMuted, .maxLines = 2});
        noteText->setObjectName(QStringLiteral("ReferenceMatchNote"));
        column->addWidget(noteText);
    }
    row->addLayout(column, 1);
    _card = new InteractiveCard(surface, std::move(onToggle), CornerRadii::all(kReferenceCardRadius), this);
    auto *outer = flushColumn(this);
    outer->addWidget(_card);
}

ReferencesEmptyState::ReferencesEmptyState(const QString &message, const QString &highlighted, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReferencesEmptyState"));
    auto *row = paddedRow(this, QMargins(0, 8, 0, 8), 10);
    row->addWidget(new KitIcon(QStringLiteral("map"), 22, &AppColors::textMuted), 0, Qt::AlignTop);
    const KitTextStyle muted{.font = kitFont(14), .colour = &AppColors::textMuted, .wrap = false};
    // The last occurrence is the one animated; earlier ones stay plain words. The empty case is
    // tested first because searching for an empty string would report a match.
    const qsizetype at = highlighted.isEmpty() ? -1 : message.lastIndexOf(highlighted);
    if (at < 0) {
        auto *plain = new KitText(message, {.font = kitFont(14), .colour = &AppColors::textMuted});
        row->addWidget(plain, 1);
        return;
    }
    _highlights = true;
    // Word by word, so that the animated word sits in the line like the others.
    auto *flow = new QWidget(this);
    auto *wrap = flushWrap(flow, 4, 2);
    const auto addWords = [&](const QString &text) {
        // Spaces are dropped here, and the wrap layout's 4 px gap stands between the words
        // instead.
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            wrap->addWidget(new KitText(word, muted, flow));
    };
    addWords(message.left(at));
    const QString after = message.mid(at + highlighted.size());
    // Punctuation right after the word stays on its side.
    const qsizetype glued = after.indexOf(QLatin1Char(' '));
    // For "Ask AI, then save" with "AI" highlighted, the rest is ", then save": the first space is
    // at 1, the tail is "," and " then save" follows as separate words. With a space right after
    // the word the tail is empty.
    const QString tail = glued < 0 ? after : after.left(glued);
    auto *word = new AiRainbowText(highlighted, kitFont(14, 700), aiSpectrumColors(), kEmptyStateRainbowCycle, flow);
    word->setObjectName(QStringLiteral("ReferencesEmptyStateWord"));
    if (tail.isEmpty()) {
        wrap->addWidget(word);
        addWords(after);
    } else {
        // Word and tail share one widget without spacing, so the wrap layout can neither put a gap
        // between them nor break the line there.
        auto *joined = new QWidget(flow);
        auto *pair = flushRow(joined, 0);
        pair->addWidget(word);
        pair->addWidget(new KitText(tail, muted, joined));
        wrap->addWidget(joined);
        addWords(glued < 0 ? QString() : after.mid(glued));
    }
    row->addWidget(flow, 1);
}

} // namespace lectorio
