/*
 * Builds the cards that show a verse's hymns, along with the pills and buttons on them. A card
 * lays a decorated surface over itself and stacks on it a title row, an optional quote line and
 * its details. The lookup card gathers several results into one: the title, links and scripture
 * line come from the first, the appearance pills from each, and the play buttons from whichever
 * results hold a recording. Pills and link buttons measure their text once in the constructor and
 * paint by hand, so the widths in both places have to agree.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_hymn_cards.h"

#include "features/verse_sheet/application/verse_link_texts.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/hymn_author_portrait.h"
#include "services/links/external_link.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace lectorio {
namespace {

constexpr double kHymnCardRadius = 12;
constexpr int kHymnCardPadding = 14;
// Caps the pills beside a title, so that many traditions wrap into rows instead of squeezing the
// title.
constexpr int kTitlePillsMaxWidth = 160;
constexpr int kAppearancePillMaxWidth = 280;

// The pointers refer to string literals, so the struct can be copied freely. The texts are read
// with fromLatin1 and must stay within Latin-1.
struct HymnPlatformLook {
    const char *label;
    const char *icon;
    quint32 argb;
};

HymnPlatformLook platformLook(HymnPlatform platform)
{
    switch (platform) {
    case HymnPlatform::spotify: return {"Spotify", "equalizer", 0xFF1DB954};
    case HymnPlatform::appleMusic: return {"Apple Music", "apple", 0xFFFA243C};
    case HymnPlatform::youtube: return {"YouTube", "play_arrow_rounded", 0xFFFF0000};
    case HymnPlatform::hymnary: return {"Hymnary", "menu_book_outlined", 0xFF6E4E9F};
    case HymnPlatform::other: break;
    }
    // Reached by `other` and by any value without a case, so a platform added to the enum still
    // gets a usable button.
    return {"Listen", "open_in_new", 0xFF607D8B};
}

QString hymnKindIcon(const Hymn &hymn)
{
    return hymn.kind == HymnKind::psalm ? QStringLiteral("menu_book") : QStringLiteral("music_note");
}

// One line: the hymn's first line in quotes and italics, then " — " and the
// author, muted; what does not fit ends in an ellipsis.
class HymnQuoteLine final : public QWidget {
public:
    // Splits the line into runs, each with its own font and colour, and measures them once. A
    // first line A and an author B give “A…” — B; the dash is left out when either is missing. The
    // ellipsis after the first line is part of the text, not a sign that it was cut.
    HymnQuoteLine(const Hymn &hymn, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("HymnQuoteLine"));
        const QString firstLine = hymn.firstLine.value_or(QString()).trimmed();
        const QString author = hymn.author.value_or(QString()).trimmed();
        QFont italic = kitFont(13);
        italic.setItalic(true);
        if (!firstLine.isEmpty())
            _runs.append({QStringLiteral("\u201C") + firstLine + QStringLiteral("\u2026\u201D"), italic,
                          &AppColors::textSecondary});
        if (!firstLine.isEmpty() && !author.isEmpty())
            _runs.append({QStringLiteral(" \u2014 "), kitFont(13), &AppColors::textMuted});
        if (!author.isEmpty())
            _runs.append({author, kitFont(13), &AppColors::textMuted});
        QString spoken;
        for (Run &run : _runs) {
            run.width = QFontMetricsF(run.font).horizontalAdvance(run.text);
            _width += run.width;
            spoken += run.text;
        }
        // The text is painted, not held in a label, so assistive tools need it as a name.
        setAccessibleName(spoken);
        // Ignored lets the layout set the width whatever the hint says, so a long quote is cut and
        // does not widen the card.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(int(std::ceil(QFontMetricsF(kitFont(13)).height())) + 2);
    }

    // Asked before a line is built. It trims just as the constructor does, so blanks count as
    // missing; otherwise a card would get an empty line of fixed height.
    [[nodiscard]] static bool shownFor(const Hymn &hymn)
    {
        return !hymn.firstLine.value_or(QString()).trimmed().isEmpty()
               || !hymn.author.value_or(QString()).trimmed().isEmpty();
    }

    [[nodiscard]] QSize sizeHint() const override { return {int(std::ceil(_width)), height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        double x = 0;
        for (const Run &run : _runs) {
            // With 200 px and runs of 120, 20 and 90, the third has 60 px left, so it is elided
            // and ends the line.
            const double room = width() - x;
            const bool fits = run.width <= room;
            const QString text = fits ? run.text : QFontMetricsF(run.font).elidedText(run.text, Qt::ElideRight, room);
            painter.setFont(run.font);
            painter.setPen(run.colour());
            painter.drawText(QRectF(x, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
            // Later runs would start beyond the right edge.
            if (!fits)
                return;
            x += run.width;
        }
    }

private:
    // The colour is a role called at each paint, so a theme change shows on the next one; the
    // width is fixed when the line is built.
    struct Run {
        QString text;
        QFont font;
        ColourRole colour;
        double width = 0;
    };

    QList<Run> _runs;
    double _width = 0;
};

// Gives the owner a layout filled by one decorated box. Callers put their content on the returned
// surface, not on the owner, whose layout is taken.
DecoratedBox *hymnCardSurface(QWidget *owner)
{
    auto *surface = new DecoratedBox([] { return gradientCardDecoration(kHymnCardRadius, {.shadow = false}); }, owner);
    auto *outer = flushColumn(owner);
    outer->addWidget(surface);
    return surface;
}

// The layout comes back without a parent; its widgets get theirs once the caller adds the row to a
// column. The title takes the stretch, so pills appended later end up at the right, and the top
// alignment keeps the icon level with the first line of a wrapped title.
QHBoxLayout *hymnTitleRow(const Hymn &hymn, const QString &objectName)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KitIcon(hymnKindIcon(hymn), 20, &AppColors::primary), 0, Qt::AlignTop);
    auto *title = new KitText(hymn.title, {.font = kitFont(15, 700)});
    title->setObjectName(objectName);
    row->addWidget(title, 1, Qt::AlignTop);
    return row;
}

} // namespace

void launchHymnLink(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    // An empty or blank address parses as invalid, so a tap on such a link does nothing.
    if (parsed.isValid())
        (void)openWebLink(parsed);
}

// A missing hymnal reads "?", and a missing or empty number adds nothing: "Hymnal #12" against
// plain "Hymnal".
HymnAppearancePill::HymnAppearancePill(const HymnLookupResult &result, QWidget *parent)
    : QWidget(parent), _hymnal(result.hymnal ? result.hymnal->name : QStringLiteral("?")),
      _tune(result.tune ? result.tune->name : QString())
{
    setObjectName(QStringLiteral("HymnAppearancePill"));
    if (result.hymnNumber && !result.hymnNumber->isEmpty())
        _hymnal += QStringLiteral(" #") + *result.hymnNumber;
    // Holds the full text, since the painted tune may be cut.
    const QString tip = _tune.isEmpty() ? _hymnal : _hymnal + QStringLiteral(" \u00B7 ") + _tune;
    setToolTip(tip);
    setAccessibleName(tip);
    // Left margin 10, icon with gap 18, the hymnal, right margin 10; a tune adds a gap of 8 and an
    // icon with gap of 17. A hymnal of 60 and a tune of 50 make 173. paintEvent advances by the
    // same steps, so change both together.
    double width = 10 + 18 + QFontMetricsF(kitFont(11.5, 700)).horizontalAdvance(_hymnal) + 10;
    if (!_tune.isEmpty())
        width += 8 + 17 + QFontMetricsF(kitFont(11.5)).horizontalAdvance(_tune);
    _hint = QSize(int(std::ceil(width)), 26);
    // A long tune is cut rather than the pill made wider than a card's row.
    setMaximumWidth(kAppearancePillMaxWidth);
    // Maximum lets a narrow row shrink the pill but never stretch it past its hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize HymnAppearancePill::sizeHint() const { return _hint; }

void HymnAppearancePill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintPill(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppColors::surface(), AppColors::border());
    double x = 10;
    const double midY = height() / 2.0;
    paintIcon(painter, QRectF(x, midY - 7, 14, 14), QStringLiteral("menu_book"), std::nullopt, AppColors::textSecondary(), 14);
    x += 18;
    const QFont bold = kitFont(11.5, 700);
    const double hymnalWidth = QFontMetricsF(bold).horizontalAdvance(_hymnal);
    painter.setFont(bold);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(x, 0, hymnalWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, _hymnal);
    x += hymnalWidth;
    if (_tune.isEmpty())
        return;
    x += 8;
    paintIcon(painter, QRectF(x, midY - 7, 14, 14), QStringLiteral("music_note"), std::nullopt, AppColors::textSecondary(), 14);
    x += 17;
    const QFont regular = kitFont(11.5);
    // Only the tune gives way. In a 280 px pill with the tune starting at 200 it gets 70, keeping
    // the right margin; the floor at 0 covers a hymnal that has used up the room.
    const QString tune = QFontMetricsF(regular).elidedText(_tune, Qt::ElideRight, std::max(0.0, width() - 10 - x));
    painter.setFont(regular);
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, tune);
}

// The base is built before _link, which is fine because the callback reads _link only when tapped.
// It captures `this`, so it opens the address of the button's own copy.
HymnLinkButton::HymnLinkButton(HymnExternalLink link, QWidget *parent)
    : TapSurface([this] { launchHymnLink(_link.url); }, parent), _link(std::move(link))
{
    setObjectName(QStringLiteral("HymnLinkButton"));
    const QString performer = _link.performer.value_or(QString()).trimmed();
    setToolTip(QStringLiteral("Listen on ") + label()
               + (performer.isEmpty() ? QString() : QStringLiteral(" \u2014 ") + performer));
    setAccessibleName(label());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const double text = QFontMetricsF(kitFont(12, 700)).horizontalAdvance(label());
    // Margins of 10, icon 15 and gap 5, the label, gap 4, arrow 12: a label of 50 gives 106. The
    // height of 31 covers the pill down to 28.5 and its shadow down to 30.
    _hint = QSize(int(std::ceil(10 + 15 + 5 + text + 4 + 12 + 10)), 31);
}

QString HymnLinkButton::label() const { return QString::fromLatin1(platformLook(_link.platform).label); }

QSize HymnLinkButton::sizeHint() const { return _hint; }

void HymnLinkButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const HymnPlatformLook look = platformLook(_link.platform);
    const QColor colour = QColor::fromRgba(look.argb);
    const QRectF pill(0.5, 0.5, width() - 1.0, 28);
    QPainterPath shadow;
    // Painted first and 1.5 px lower, so the pill covers all but its lower rim.
    shadow.addRoundedRect(pill.translated(0, 1.5), 14, 14);
    painter.fillPath(shadow, withAlpha(colour, 0.5));
    QPainterPath path;
    path.addRoundedRect(pill, 14, 14);
    painter.fillPath(path, colour);
    // Pressed is tested first, as a held button is usually under the mouse too and would otherwise
    // get the weaker hover tint.
    if (isPressed())
        painter.fillPath(path, withAlpha(Qt::white, 0.25));
    else if (underMouse())
        painter.fillPath(path, withAlpha(Qt::white, 0.1));
    double x = 10;
    const double midY = pill.center().y();
    paintIcon(painter, QRectF(x, midY - 7.5, 15, 15), QString::fromLatin1(look.icon), std::nullopt, Qt::white, 15);
    // Icon 15 plus gap 5; these steps have to match the width worked out in the constructor.
    x += 20;
    const QFont font = kitFont(12, 700);
    const double text = QFontMetricsF(font).horizontalAdvance(label());
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(x, pill.top(), text + 1, pill.height()), Qt::AlignLeft | Qt::AlignVCenter, label());
    x += text + 4;
    paintIcon(painter, QRectF(x, midY - 6, 12, 12), QStringLiteral("open_in_new"), std::nullopt, withAlpha(Qt::white, 0.9), 12);
}

// The base reads track.id before the track is moved into _track, because bases are initialised
// before members.
HymnPlayButton::HymnPlayButton(HymnTrack track, HymnAudioPlaybackStore &player, QWidget *parent)
    : HymnPlayPill(player, track.id, true, QStringLiteral("Play hymn (A.I. - rendered choir)"), parent),
      _track(std::move(track))
{
    setObjectName(QStringLiteral("HymnPlayButton"));
}

// The base was given only the id; playing needs the whole track kept here.
void HymnPlayButton::start(HymnAudioPlaybackStore &player) { player.startTrack(_track); }

PersonalHymnCard::PersonalHymnCard(const Hymn &hymn, const PersonalHymnRef &ref, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PersonalHymnCard"));
    DecoratedBox *surface = hymnCardSurface(this);
    auto *column = paddedColumn(surface, QMargins(kHymnCardPadding, kHymnCardPadding, kHymnCardPadding, kHymnCardPadding), 6);
    QHBoxLayout *top = hymnTitleRow(hymn, QStringLiteral("PersonalHymnTitle"));
    // Comes after the stretched title, which puts it at the row's right end.
    top->addWidget(new VerseTagPill(QStringLiteral("PERSONAL"), 800, &AppColors::textMuted), 0, Qt::AlignTop);
    column->addLayout(top);
    if (HymnQuoteLine::shownFor(hymn))
        column->addWidget(new HymnQuoteLine(hymn, surface));
    auto *span = new KitText(personalLinkSpanLine(ref.verseStart, ref.verseEnd),
                             {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false});
    span->setObjectName(QStringLiteral("PersonalHymnSpan"));
    column->addWidget(span);
}

// `results` must not be empty, as first() requires an element. The results are treated as
// appearances of one hymn, so whatever describes the hymn itself is read from the first.
HymnLookupCard::HymnLookupCard(const QList<HymnLookupResult> &results, HymnAudioPlaybackStore &player, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HymnLookupCard"));
    const HymnLookupResult &first = results.first();
    const Hymn &hymn = first.hymn;
    DecoratedBox *surface = hymnCardSurface(this);
    auto *column = paddedColumn(surface, QMargins(kHymnCardPadding, kHymnCardPadding, kHymnCardPadding, kHymnCardPadding), 8);

    QHBoxLayout *top = hymnTitleRow(hymn, QStringLiteral("HymnLookupTitle"));
    const QStringList traditions = uniqueHymnTraditions(results);
    // Both are needed: the number is optional and is dereferenced below.
    const bool numberedPsalm = hymn.kind == HymnKind::psalm && hymn.psalmNumber;
    if (numberedPsalm || !traditions.isEmpty()) {
        auto *pills = new QWidget(surface);
        pills->setObjectName(QStringLiteral("HymnLookupPills"));
        pills->setMaximumWidth(kTitlePillsMaxWidth);
        auto *wrap = flushWrap(pills, 4, 4, Qt::AlignRight);
        if (numberedPsalm) {
            _psalm = new VerseTagPill(QStringLiteral("Psalm ") + QString::number(*hymn.psalmNumber), 700,
                                     &AppColors::textSecondary, pills);
            wrap->addWidget(_psalm);
        }
        for (const QString &tradition : traditions)
            wrap->addWidget(new VerseTraditionPill(tradition, pills));
        // The pills wrap, so their height depends on the width they get; without a
        // height-for-width policy the row could not make room for a second line of them.
        pills->setSizePolicy(heightForWidthPolicy(QSizePolicy::Maximum, QSizePolicy::Preferred));
        top->addWidget(pills, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    if (HymnQuoteLine::shownFor(hymn))
        column->addWidget(new HymnQuoteLine(hymn, surface));

    auto *chips = new QWidget(surface);
    chips->setObjectName(QStringLiteral("HymnLookupChips"));
    auto *wrap = flushWrap(chips, 6, 6);
    for (const HymnLookupResult &result : results)
        wrap->addWidget(new HymnAppearancePill(result, chips));
    const HymnCardRecordings recordings = hymnCardRecordings(results);
    const std::optional<QString> artwork = authorPortraitUrl(hymn.author);
    if (recordings.hasChoir()) {
        // choirSource is the index of the result the recording came from, so the subtitle names
        // that appearance and not the first one. It is read only once hasChoir() has confirmed a
        // recording.
        _choir = new HymnPlayButton(
            hymnChoirTrack(hymn, recordings.choirUrl, hymnTrackSubtitle(results[recordings.choirSource]), artwork),
            player, chips);
        wrap->addWidget(_choir);
    }
    const bool instrumentShown = recordings.hasInstrument();
    if (instrumentShown) {
        // Piano comes before organ: with no piano address and an organ recording from result 2,
        // the subtitle is taken from results[2]. Both addresses go to the one button.
        const int subtitleSource = recordings.pianoUrl.isEmpty() ? recordings.organSource : recordings.pianoSource;
        _instrument = new HymnInstrumentPlayButton(hymn.id, hymn.title, recordings.pianoUrl, recordings.organUrl,
                                                   hymnTrackSubtitle(results[subtitleSource]), artwork, player, chips);
        wrap->addWidget(_instrument);
    }
    // The choice of links depends on whether the instrument button is there, so this has to follow
    // it.
    for (const HymnExternalLink &link : shownHymnLinks(first.externalLinks, instrumentShown))
        wrap->addWidget(new HymnLinkButton(link, chips));
    column->addWidget(chips);

    _scripture = formatHymnScriptureRange(first.scriptureRef);
    auto *scripture = new KitText(_scripture, {.font = kitFont(11.5), .colour = &AppColors::textMuted});
    scripture->setObjectName(QStringLiteral("HymnLookupScripture"));
    column->addWidget(scripture);
}

// Searches the whole subtree, because the pills are children of the chips widget and not of the
// card. No list is kept that could fall out of step.
QList<HymnAppearancePill *> HymnLookupCard::appearancePills() const { return findChildren<HymnAppearancePill *>(); }

// The psalm number is a VerseTagPill, so it is not among these.
QList<VerseTraditionPill *> HymnLookupCard::traditionPills() const { return findChildren<VerseTraditionPill *>(); }

QList<HymnLinkButton *> HymnLookupCard::linkButtons() const { return findChildren<HymnLinkButton *>(); }

MagisterialHymnalsOverview::MagisterialHymnalsOverview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MagisterialHymnalsOverview"));
    auto *row = paddedRow(this, QMargins(0, 8, 0, 8), 8);
    row->addWidget(new KitIcon(QStringLiteral("music_note"), 18, &AppColors::textMuted));
    row->addWidget(new KitText(QStringLiteral("No bundled hymns mapped to this verse yet"),
                               {.font = kitFont(13.5, 600), .colour = &AppColors::textMuted}),
                   1);
}

} // namespace lectorio
