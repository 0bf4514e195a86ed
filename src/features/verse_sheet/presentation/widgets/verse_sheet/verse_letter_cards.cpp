/*
 * Builds the widgets that show letters beside a verse: cards for letters the user linked and rows
 * for letters found online. LettersTabList makes one card per match, and a card passes its taps on
 * to the callback and the store it was given. Removing goes through confirmLetterLinkRemoval(),
 * which asks first and then changes only the store; no widget here takes its own card away. An
 * online row opens its letter through a single callback, shared by its button and the card around
 * it.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_letter_cards.h"

#include "features/verse_sheet/application/verse_link_texts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_online_section_loader.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_source_pills.h"
#include "features/letters/presentation/widgets/letter_author_avatar.h"
#include "features/letters/presentation/widgets/letter_download_button.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/tradition_colors.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// Shared by the card decorations, the edge bar and the tap area; a different value in one of them
// would show at the corners.
constexpr double kLetterCardRadius = 12;

// "View full letter" with a book icon, in the letter's tradition colour.
class ViewLetterPill final : public TapSurface {
public:
    // The width is the sum of left padding, icon, gap, text and right padding, rounded up so the
    // label is not cut: a text 96.3 wide gives 12 + 15 + 6 + 96.3 + 12 = 141.3, so 142.
    ViewLetterPill(QColor colour, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _colour(std::move(colour))
    {
        setObjectName(QStringLiteral("ViewFullLetterPill"));
        setAccessibleName(kLabel);
        // Measured in the font paintEvent() draws with; the two must change together.
        const double text = QFontMetricsF(kitFont(12, 700)).horizontalAdvance(kLabel);
        setFixedSize(int(std::ceil(12 + 15 + 6 + text + 12)), 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Inset by half a pixel so that a one pixel outline lies within the widget instead of
        // being cut at its edge.
        paintPill(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), withAlpha(_colour, isPressed() ? 0.24 : 0.14),
                  withAlpha(_colour, 0.6));
        // Centred by hand: at the fixed height of 28 the icon's top is 14 - 7.5 = 6.5.
        paintIcon(painter, QRectF(12, height() / 2.0 - 7.5, 15, 15), QStringLiteral("menu_book"), std::nullopt, _colour, 15);
        painter.setFont(kitFont(12, 700));
        painter.setPen(_colour);
        // The text starts at 33, which is padding 12, icon 15 and gap 6.
        painter.drawText(QRectF(33, 0, width() - 33, height()), Qt::AlignLeft | Qt::AlignVCenter, kLabel);
    }

private:
    static inline const QString kLabel = QStringLiteral("View full letter");
    QColor _colour;
};

// The tradition's colour down the card's left edge, following its rounded corners.
class LetterEdgeBar final : public QWidget {
public:
    // Only the width is fixed; the height comes from the row the bar stands in, so it follows the
    // card.
    LetterEdgeBar(QColor colour, QWidget *parent) : QWidget(parent), _colour(std::move(colour)) { setFixedWidth(4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath card;
        // Drawn 48 wide although the bar is 4, because Qt limits a corner radius to half the
        // rectangle's side and would flatten the curve of a narrow one. At full radius the curve
        // meets the bar's right edge about 3 below the top: 12 - sqrt(144 - 64) = 3.06.
        card.addRoundedRect(QRectF(0, 0, 4 * kLetterCardRadius, height()), kLetterCardRadius, kLetterCardRadius);
        // Only its left strip falls inside the bar.
        painter.fillPath(card, _colour);
    }

private:
    QColor _colour;
};

// "View Full Letter" and a forward arrow in the primary colour; the whole row taps.
class ViewFullLetterButton final : public TapSurface {
public:
    // The size comes from the row layout, so unlike the pill nothing is measured here. The
    // accessible name is set on the tap surface because the text itself sits in a child widget.
    ViewFullLetterButton(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("ViewFullLetterButton"));
        setAccessibleName(kLabel);
        auto *row = paddedRow(this, QMargins(6, 4, 2, 4), 4);
        row->addWidget(new KitText(kLabel, {.font = kitFont(12.5, 700), .colour = &AppColors::primary, .wrap = false}, this));
        row->addWidget(new KitIcon(QStringLiteral("arrow_forward"), 16, &AppColors::primary, this));
    }

private:
    static inline const QString kLabel = QStringLiteral("View Full Letter");
};

} // namespace

// Outlives the tap that started it, so the match is taken by value: a reference into the card
// would dangle if the card went while the dialog was open.
QCoro::Task<> confirmLetterLinkRemoval(QPointer<QWidget> context, PersonalLetterMatch match,
                                           QPointer<PersonalLetterRefsStore> refs)
{
    QCoro::Task<std::optional<int>> asking = showAlertDialog(
        context, QStringLiteral("Remove reference?"),
        QStringLiteral("This removes your link from \u201C") + letterShortTitle(match.letter)
            + QStringLiteral("\u201D to this verse."),
        {{QStringLiteral("Cancel")}, {QStringLiteral("Remove"), AlertAction::Tone::destructive}});
    const std::optional<int> answer = co_await std::move(asking);
    // The answer is a position in the list of actions: 0 is Cancel, 1 is Remove, so reordering
    // them means changing this number. An unset answer equals neither and removes nothing. The
    // store is tested after the wait because it may have gone by then.
    if (answer == 1 && refs)
        co_await refs->remove(match.ref.id);
}

// Reads the match once, while building; a changed link needs a new card.
PersonalLetterMatchCard::PersonalLetterMatchCard(PersonalLetterMatch match, LetterCardActions actions, QWidget *parent)
    : QWidget(parent), _match(std::move(match))
{
    setObjectName(QStringLiteral("PersonalLetterMatchCard"));
    const QColor colour = traditionColor(_match.letter.tradition);
    auto *surface = new DecoratedBox([] { return stainedGlassCardDecoration(kLetterCardRadius); }, this);
    auto *outer = flushColumn(this);
    outer->addWidget(surface);
    auto *edge = flushRow(surface, 0);
    edge->addWidget(new LetterEdgeBar(colour, surface));
    // Made without a widget because the surface already has the edge row as its layout, and a
    // widget takes only one; it is nested in that row instead.
    auto *column = paddedColumn(nullptr, QMargins(12, 10, 10, 12), 6);
    edge->addLayout(column, 1);

    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new VerseTraditionPill(_match.letter.tradition, surface));
    top->addWidget(new VerseTagPill(QStringLiteral("PERSONAL"), 800, &AppColors::textMuted, surface));
    auto *span = new KitText(personalLinkSpanLine(_match.ref.verseStart, _match.ref.verseEnd),
                             {.font = kitFont(12),
                              .colour = &AppColors::textMuted,
                              .wrap = false,
                              .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                             surface);
    span->setObjectName(QStringLiteral("PersonalLetterSpan"));
    // Ignoring the width hint lets the line shrink below its text, so a long span cannot push the
    // remove button out of the card.
    span->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(span, 1);
    QPointer<QWidget> self(this);
    // The lambda gets its own copy of the match and a guarded store pointer, and hands both to the
    // coroutine without reading the card.
    const PersonalLetterMatch removed = _match;
    const QPointer<PersonalLetterRefsStore> refs = actions.refs;
    auto *remove = new PaintedIconButton(QSize(28, 28), {.icon = QStringLiteral("close"), .iconSize = 18,
                                                         .iconColour = AppColors::textMuted()},
                                         [self, removed, refs] {
                                             startDetached(confirmLetterLinkRemoval(self, removed, refs));
                                         },
                                         surface);
    remove->setTip(QStringLiteral("Remove reference"));
    remove->setObjectName(QStringLiteral("PersonalLetterRemove"));
    _remove = remove;
    top->addWidget(remove);
    column->addLayout(top);

    auto *title = new KitText(letterShortTitle(_match.letter), {.font = kitFont(15, 700)}, surface);
    title->setObjectName(QStringLiteral("PersonalLetterTitle"));
    column->addWidget(title);
    column->addWidget(new KitText(_match.letter.author,
                                  {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .wrap = false}, surface));
    // An unset label and an empty one are treated alike: no section line.
    if (const QString label = _match.ref.sectionLabel.value_or(QString()); !label.isEmpty()) {
        auto *section = new QHBoxLayout;
        section->setSpacing(6);
        // The colour is asked for through a function; the tradition colour was fixed when the card
        // was made, so the function returns that copy.
        section->addWidget(new KitIcon(QStringLiteral("subject"), 15, [colour] { return colour; }, surface));
        auto *text = new KitText(label, {.font = kitFont(12.5, 600), .colour = [colour] { return colour; }, .wrap = false},
                                 surface);
        text->setObjectName(QStringLiteral("PersonalLetterSection"));
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        section->addWidget(text, 1);
        column->addLayout(section);
    }
    // The tap comes after the constructor has returned and its actions parameter is gone, so the
    // id and the callback are copied into the lambda. With an empty callback the tap does nothing.
    const QString letterId = _match.letter.id;
    auto open = actions.openLetter;
    _view = new ViewLetterPill(colour, [open, letterId] {
        if (open)
            open(letterId);
    }, surface);
    column->addSpacing(2);
    column->addWidget(_view, 0, Qt::AlignLeft);
}

LettersSectionHeader::LettersSectionHeader(const QString &icon, const QString &text, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LettersSectionHeader"));
    auto *row = paddedRow(this, QMargins(0, 4, 0, 0), 6);
    row->addWidget(new KitIcon(icon, 16, &AppColors::textMuted, this));
    auto *label = new KitText(text, {.font = kitFont(12.5, 600), .colour = &AppColors::textMuted, .wrap = false}, this);
    label->setObjectName(QStringLiteral("LettersSectionHeaderText"));
    row->addWidget(label, 1);
}

LettersTabList::LettersTabList(const QList<PersonalLetterMatch> &matches, const LetterCardActions &actions,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LettersTabList"));
    auto *column = flushColumn(this, 10);
    // Leaves out the header too, so an empty list shows nothing of its own; LettersEmptyState is a
    // separate widget.
    if (matches.isEmpty())
        return;
    // One card follows per match, so the number in the header is also the number of cards: three
    // matches give 3.
    column->addWidget(new LettersSectionHeader(QStringLiteral("bookmark"),
                                               QStringLiteral("Your references \u00B7 ") + QString::number(matches.size()),
                                               this));
    for (const PersonalLetterMatch &match : matches)
        column->addWidget(new PersonalLetterMatchCard(match, actions, this));
}

// Looked up among the children on each call, so there is no second list to keep in step. The cards
// still belong to this widget.
QList<PersonalLetterMatchCard *> LettersTabList::cards() const { return findChildren<PersonalLetterMatchCard *>(); }

LettersEmptyState::LettersEmptyState(const QString &message, QWidget *parent) : QWidget(parent), _message(message)
{
    setObjectName(QStringLiteral("LettersEmptyState"));
    auto *row = paddedRow(this, QMargins(0, 8, 0, 8), 10);
    // Held at the top so that it stays beside the first line when the message runs over several.
    row->addWidget(new KitIcon(QStringLiteral("mail"), 20, &AppColors::textMuted, this), 0, Qt::AlignTop);
    row->addWidget(new KitText(message, {.font = kitFont(13.5), .colour = &AppColors::textMuted}, this), 1);
}

SectionChip::SectionChip(const QString &sectionId, QWidget *parent)
    : QWidget(parent), _text(QStringLiteral("Section: ") + sectionId)
{
    setObjectName(QStringLiteral("SectionChip"));
    setAccessibleName(_text);
    // Makes layouts keep to sizeHint(), so the chip neither stretches nor squeezes its text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Leaves 8 on either side of the centred text and rounds up: a text 61.2 wide gives 77.2, so 78.
// The font must be the one paintEvent() uses, or the text would not fit the chip.
QSize SectionChip::sizeHint() const
{
    return {int(std::ceil(QFontMetricsF(kitFont(11, 700)).horizontalAdvance(_text) + 16)), 22};
}

void SectionChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintBoxDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                       BoxDecoration{.color = AppColors::surfaceLight(), .borderColor = AppColors::border(),
                                     .radii = CornerRadii::all(6)});
    painter.setFont(kitFont(11, 700));
    painter.setPen(AppColors::textSecondary());
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

OnlineLetterRow::OnlineLetterRow(OnlineLetterMatch match, ConnectivityStore &connectivity, std::function<void()> onOpen,
                                 QWidget *parent)
    : QWidget(parent), _match(std::move(match))
{
    setObjectName(QStringLiteral("OnlineLetterRow"));
    // Read from the member, since the parameter has already been moved from.
    const Letter &letter = _match.letter;
    const QColor colour = traditionColor(letter.tradition);
    // Made without a parent; it becomes the content of the InteractiveCard built at the end.
    auto *surface =
        new DecoratedBox([] { return gradientCardDecoration(kLetterCardRadius, {.shadow = false}); });
    auto *column = paddedColumn(surface, QMargins(12, 12, 12, 10), 8);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    auto *avatar = new LetterAuthorAvatar(_match.portrait.value_or(QString()), colour, 42, true, letter.author, surface);
    avatar->setObjectName(QStringLiteral("OnlineLetterAvatar"));
    avatar->setAccessibleName(letter.author);
    top->addWidget(avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Two lines at most, so a long title cannot keep making the row taller.
    auto *title = new KitText(letter.title, {.font = kitFont(14.5, 700), .maxLines = 2}, surface);
    title->setObjectName(QStringLiteral("OnlineLetterTitle"));
    texts->addWidget(title);
    texts->addWidget(new KitText(letter.author, {.font = kitFont(12.5), .colour = &AppColors::textMuted, .wrap = false},
                                 surface));
    top->addLayout(texts, 1);
    top->addWidget(new LetterDownloadButton(letter.id, LetterDownloadPart::text, connectivity, surface), 0, Qt::AlignTop);
    column->addLayout(top);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    // The pills get a widget of their own, which takes the width left by the button and lets them
    // wrap within it.
    auto *marks = new QWidget(surface);
    auto *wrap = flushWrap(marks, 6, 6);
    wrap->addWidget(new VerseTraditionPill(letter.tradition, marks));
    // An empty id counts as none, which avoids a chip that names no section.
    if (_match.sectionId && !_match.sectionId->isEmpty()) {
        _chip = new SectionChip(*_match.sectionId, marks);
        wrap->addWidget(_chip);
    }
    bottom->addWidget(marks, 1);
    // Copied here and moved only into the card below; moving it here would leave the card with an
    // empty callback.
    _view = new ViewFullLetterButton(onOpen, surface);
    bottom->addWidget(_view, 0, Qt::AlignVCenter);
    column->addLayout(bottom);

    _card = new InteractiveCard(surface, std::move(onOpen), CornerRadii::all(kLetterCardRadius), this);
    auto *outer = new QVBoxLayout(this);
    // The card's shadow is drawn within the row: without room it shows only in the corners.
    outer->setContentsMargins(0, 0, 0, kOnlineRowShadowRoom);
    outer->addWidget(_card);
}

} // namespace lectorio
