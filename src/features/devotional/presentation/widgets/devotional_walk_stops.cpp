/*
 * Builds three tappable cards and a small portrait widget, each laid out once in its constructor
 * from the data it is given. The card constructors end in a shared helper that wraps the finished
 * face in an interactive card whose callback runs the stop's own tap(). What a tap needs is kept
 * in members: the hymn and quote stops hold their router through a QPointer, so one that is gone
 * reads as null. The hymn and commentary taps start a task and return at once, while the quote tap
 * pushes a route directly.
 */
#include "features/devotional/presentation/widgets/devotional_walk_stops.h"

#include "features/commentaries/application/commentary_text_repair.h"
#include "constants/letter_traditions.h"
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"
#include "features/devotional/presentation/widgets/devotional_verse_sheet.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/presentation/widgets/hymn_play_or_toggle.h"
#include "features/letters/presentation/widgets/letter_author_avatar.h"
#include "models/commentary/commentary_category_label.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace lectorio {
namespace {

QFont walkItalicFont(double size)
{
    QFont font = kitFont(size);
    font.setItalic(true);
    return font;
}

QWidget *walkGradientFace(QLayout *layout)
{
    // The layout arrives without a parent, already filled. setLayout makes the widgets in it
    // children of the face, so callers can assemble the column first and pass it on last.
    auto *face = new DecoratedBox([] { return gradientCardDecoration(14, {.shadow = false}); });
    face->setLayout(layout);
    return face;
}

// The caller matches the radius to the face: gradient faces are drawn with 14 and pass 14 here,
// the hymn card passes 12. Change one and the other has to follow.
void addWalkCard(QWidget *owner, QWidget *face, std::function<void()> onTap, double radius)
{
    auto *outer = flushColumn(owner);
    outer->addWidget(new InteractiveCard(face, std::move(onTap), CornerRadii::all(radius)));
}

} // namespace

DevotionalWalkPortrait::DevotionalWalkPortrait(const std::optional<QString> &path, QWidget *parent) : QWidget(parent)
{
    // A missing path and a blank one both end as an empty string, so the avatar has a single "no
    // portrait" case to deal with.
    const QString given = path.value_or(QString()).trimmed();
    // Both schemes are flagged as remote, so that neither is handed on as a local path.
    const bool remote = given.startsWith(QLatin1String("http://")) || given.startsWith(QLatin1String("https://"));
    _avatar = new DevotionalCommentaryAvatar(given, remote, this);
    // The avatar is a bare child with no layout around it, so this widget has to take over its
    // size by hand to get any room in the row.
    setFixedSize(_avatar->size());
}

bool DevotionalWalkPortrait::showsPlaceholder() const { return _avatar->showsPlaceholder(); }

DevotionalHymnStop::DevotionalHymnStop(DevotionalDayHymn hymn, const HymnCardServices &services, QWidget *parent)
    : QWidget(parent), _hymn(std::move(hymn)), _player(&services.player), _router(services.router)
{
    setObjectName(QStringLiteral("DevotionalHymnStop"));
    // Reads _hymn and not the parameter, which the initialiser list has already moved from.
    addWalkCard(this, new HymnListCard(_hymn.hymn, _hymn.traditions, {}, services), [this] { tap(); }, 12);
}

void DevotionalHymnStop::tap()
{
    // Nothing waits for this task: tap() returns while starting or toggling the hymn goes on by
    // itself.
    startDetached(playOrToggleHymn(this, _router, _hymn.hymn, _player, _hymn.traditions));
}

// The commentary itself serves just to fill the card and is not kept; the anchor and the services
// stay, because tap() needs them to open the sheet.
DevotionalCommentaryStop::DevotionalCommentaryStop(DevotionalCommentary commentary, DevotionalAnchor anchor,
                                                   DevotionalScriptureServices services, QWidget *parent)
    : QWidget(parent), _anchor(std::move(anchor)), _services(std::move(services))
{
    setObjectName(QStringLiteral("DevotionalCommentaryStop"));
    const CommentaryEntry &entry = commentary.entry;
    // Created without a parent on purpose: walkGradientFace adopts it once it is full.
    auto *column = paddedColumn(nullptr, QMargins(16, 14, 16, 14), 0);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    _portrait = new DevotionalWalkPortrait(entry.portraitPath);
    head->addWidget(_portrait);
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    who->addWidget(new KitText(entry.author, {.font = kitFont(15, 700), .colour = &AppColors::text, .wrap = false}));
    who->addWidget(new KitText(commentaryCategoryLabel(entry.category) + QStringLiteral(" · on ") + commentary.citation,
                               {.font = kitFont(11.5, 600), .colour = &AppColors::textMuted, .wrap = false}));
    // The stretch of 1 gives the name column the width left beside the portrait; its lines do not
    // wrap.
    head->addLayout(who, 1);
    column->addLayout(head);
    column->addSpacing(12);
    // The text is repaired before it is shortened, so the limit of 260 applies to the text as the
    // reader will see it.
    _excerpt = new KitText(devotionalExcerpt(sanitizeCommentaryText(entry.text), 260),
                           {.font = kitFont(14.5), .colour = &AppColors::textSecondary, .lineHeight = 1.5});
    column->addWidget(_excerpt);
    column->addSpacing(10);
    auto *more = new QHBoxLayout;
    more->setSpacing(2);
    more->addWidget(new KitText(QStringLiteral("Read more"),
                                {.font = kitFont(13, 700), .colour = &AppColors::primary, .wrap = false}));
    more->addWidget(new KitIcon(QStringLiteral("chevron_right"), 16, &AppColors::primary));
    more->addStretch(1);
    column->addLayout(more);
    addWalkCard(this, walkGradientFace(column), [this] { tap(); }, 14);
}

// Taps are dropped while _opening is set, so a double tap cannot stack two sheets. The flag goes
// up before the task starts and comes down after the sheet's task has finished.
void DevotionalCommentaryStop::tap()
{
    if (_opening)
        return;
    _opening = true;
    QPointer<DevotionalCommentaryStop> self(this);
    // The lambda captures nothing and takes its inputs by value. A coroutine's captures live in
    // the lambda object, which is gone when tap() returns, while its parameters are kept in the
    // coroutine's own frame until it ends.
    auto open = [](QPointer<DevotionalCommentaryStop> stop, DevotionalScriptureServices services,
                   DevotionalAnchor anchor) -> QCoro::Task<> {
        QCoro::Task<> sheet = showDevotionalVerseSheet(QPointer<QWidget>(stop.data()), std::move(services),
                                                       anchor.bookId, anchor.chapter, anchor.verse);
        co_await std::move(sheet);
        // The stop may have been destroyed while the sheet was open, so the pointer is checked
        // again after the wait.
        if (stop)
            stop->_opening = false;
    };
    startDetached(open(self, _services, _anchor));
}

QString DevotionalQuoteStop::titleLine(const Letter &letter)
{
    // An empty short title counts as a missing one. A letter titled "On Prayer" with no short
    // title and the year 1535 gives "On Prayer · 1535"; without a year it stays "On Prayer".
    QString line = letter.shortTitle && !letter.shortTitle->isEmpty() ? *letter.shortTitle : letter.title;
    if (letter.yearWritten)
        line += QStringLiteral(" · ") + QString::number(*letter.yearWritten);
    return line;
}

// Encoding also covers slashes, so an id cannot add segments to the route: "a/b" becomes
// "/letters/a%2Fb". tap() compares and pushes this same form.
QString DevotionalQuoteStop::letterLocation(const Letter &letter)
{
    return QStringLiteral("/letters/") + QString::fromUtf8(QUrl::toPercentEncoding(letter.id));
}

DevotionalQuoteStop::DevotionalQuoteStop(DevotionalQuote quote, Router *router, QWidget *parent)
    : QWidget(parent), _quote(std::move(quote)), _router(router)
{
    setObjectName(QStringLiteral("DevotionalQuoteStop"));
    // Refers to the member, since the parameter has been moved from by now.
    const Letter &letter = _quote.letter;
    auto *column = paddedColumn(nullptr, QMargins(16, 14, 16, 14), 0);
    column->addWidget(new KitText(QChar(0x201C) + _quote.text + QChar(0x201D),
                                  {.font = walkItalicFont(16), .colour = &AppColors::text, .lineHeight = 1.5}));
    column->addSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new LetterAuthorAvatar(_quote.portraitPath.value_or(QString()),
                                          QColor::fromRgba(traditionColorArgb(letter.tradition)), 34, true,
                                          letter.author));
    auto *who = new QVBoxLayout;
    who->setSpacing(1);
    who->addWidget(new KitText(QStringLiteral("— ") + letter.author,
                               {.font = kitFont(13.5, 700), .colour = &AppColors::text, .wrap = false}));
    who->addWidget(new KitText(titleLine(letter), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    row->addLayout(who, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted));
    column->addLayout(row);
    addWalkCard(this, walkGradientFace(column), [this] { tap(); }, 14);
}

// Comparing the current location with this letter's own is what absorbs the repeated tap. With no
// router, or one already destroyed, the tap does nothing.
void DevotionalQuoteStop::tap()
{
    // A second tap while the reader is being pushed lands on the reader, not here.
    if (_router && _router->location() != letterLocation(_quote.letter))
        _router->push(letterLocation(_quote.letter));
}

} // namespace lectorio
