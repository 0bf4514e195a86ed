/*
 * Builds the cards, rows and rails that show letters in the library, and the mark with an author's
 * portrait or initial that they carry. Each builder returns a widget without a parent, and the
 * caller places it. The card builders pair a mark with texts and hand the letter's id and that
 * mark to the open callback on a tap. A mark starts with a painted initial, may show an animated
 * placeholder, and settles on the portrait once an image arrives. Initials come from a picture
 * cache shared by all marks, which keeps long lists cheap to paint.
 */
#include "features/letters/presentation/widgets/letters_library_cards.h"

#include "features/letters/presentation/widgets/letter_article_row.h"
#include "features/letters/presentation/widgets/letter_author_avatar.h"
#include "features/letters/presentation/widgets/letter_topic_chips.h"

#include "constants/letter_traditions.h"
#include "features/letters/application/letter_portrait_flight.h"
#include "features/letters/application/letter_portrait_source.h"
#include "shared/widgets/images/network_image.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/images/lottie_picture.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/card_strip_room.h"
#include "shared/widgets/layout/sideways_scroll.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lectorio {

namespace {

QColor letterAccentOf(const Letter &letter) { return QColor::fromRgba(traditionColorArgb(letter.tradition)); }

// Compact cards prefer the short title; a letter without one shows its full title.
QString letterDisplayTitle(const Letter &letter) { return letter.shortTitle.value_or(letter.title); }

// A pressable card on the standard gradient surface around the content.
QWidget *lettersGradientCard(QLayout *content, int inset, std::optional<QColor> border, std::function<void()> onTap,
                             const QString &name)
{
    // The border is captured by value, because the decoration function can be called after this
    // builder has returned.
    auto *ground = new DecoratedBox([border] { return gradientCardDecoration(14, {.borderColor = border, .shadow = false}); });
    content->setContentsMargins(inset, inset, inset, inset);
    ground->setLayout(content);
    auto *card = new InteractiveCard(ground, std::move(onTap), CornerRadii::all(14));
    card->setObjectName(name);
    return card;
}

// One line is the default and turns wrapping off; any other line count turns it on, with that
// count as the limit.
KitText *lettersLine(const QString &text, double size, int weight, ColourRole colour = {}, int lines = 1)
{
    return new KitText(text, {.font = kitFont(size, weight), .colour = std::move(colour), .maxLines = lines,
                              .wrap = lines != 1});
}

constexpr int kRecentGridHeight = 230;

// The recent letters' box and column, headed unless there are none.
QWidget *recentLettersColumn(const QString &name, bool empty, bool recent, QVBoxLayout *&column)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    // The caller receives the column through the reference parameter. It is set even when there
    // are no letters, in which case the box stays empty and has no heading.
    column = flushColumn(box, 8);
    if (empty)
        return box;
    auto *heading = lettersLine(recent ? QStringLiteral("Recently Viewed") : QStringLiteral("Featured"), 18, 700);
    heading->setObjectName(QStringLiteral("LettersRecentHeading"));
    column->addWidget(heading);
    return box;
}

QColor lettersCream() { return QColor::fromRgba(0xFFF8F4ECu); }
// The same cream at alpha 0xC7, which is 199 of 255 or about 78 percent.
QColor lettersCreamMuted() { return QColor::fromRgba(0xC7F8F4ECu); }

// One builder serves both sizes of the grid: the large card has bigger type, room for four title
// lines and topic chips, while the small one stops at two title lines and never shows chips.
QWidget *recentLetterAccentCard(const Letter &letter, bool large, const LetterLibrary &library, const OpenLetter &open)
{
    const QColor accent = letterAccentOf(letter);
    auto *ground = new DecoratedBox([accent] { return accentCardDecoration(accent, 14, false); });
    auto *column = paddedColumn(ground, QMargins(12, 10, 12, 10), 4);
    // This stretch and its twin at the end share the spare height, which centres the content
    // vertically.
    column->addStretch(1);
    auto *mark = new LetterMark(letter, large ? 56 : 36, true, library.portraits.value(letter.id));
    column->addWidget(mark, 0, Qt::AlignHCenter);
    column->addWidget(new KitText(letterDisplayTitle(letter), {.font = kitFont(large ? 17 : 13, 700), .colour = &lettersCream,
                                                                .maxLines = large ? 4 : 2,
                                                                .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    if (!letter.author.isEmpty())
        column->addWidget(new KitText(letter.author, {.font = kitFont(large ? 13 : 11, 500), .colour = &lettersCreamMuted,
                                                      .wrap = false, .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    if (large && !library.topics.value(letter.id).isEmpty())
        column->addWidget(new LetterTopicChips(library.topics.value(letter.id), 2, true), 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The handler copies the id, since the letter may be gone by the time of a tap. The guarded
    // pointer turns null if the mark is destroyed first, so open has to cope with a null mark.
    auto *card = new InteractiveCard(ground, [open, id = letter.id, mark = QPointer<LetterMark>(mark)] { open(id, mark); }, CornerRadii::all(14));
    card->setObjectName(QStringLiteral("LettersRecentCard"));
    return card;
}

} // namespace

QWidget *recentlyViewedLettersGrid(const QList<Letter> &letters, bool recent, const LetterLibrary &library,
                                   const OpenLetter &open)
{
    QVBoxLayout *column = nullptr;
    QWidget *box = recentLettersColumn(QStringLiteral("RecentlyViewedLettersGrid"), letters.isEmpty(), recent, column);
    if (letters.isEmpty())
        return box;
    // The fixed height keeps the grid the same size whether it holds one, two or three cards.
    auto *area = new QWidget;
    area->setFixedHeight(kRecentGridHeight);
    auto *row = flushRow(area, 10);
    row->addWidget(recentLetterAccentCard(letters.first(), true, library, open), 3);
    // Shows at most three letters: from a list of five, index 0 becomes the large card and indexes
    // 1 and 2 are stacked beside it, with the widths in the ratio 3 to 2. A single letter has the
    // whole row to itself.
    if (letters.size() > 1) {
        auto *small = new QVBoxLayout;
        small->setSpacing(10);
        for (int i = 1; i < std::min<qsizetype>(letters.size(), 3); ++i)
            small->addWidget(recentLetterAccentCard(letters.at(i), false, library, open), 1);
        row->addLayout(small, 2);
    }
    column->addWidget(area);
    return box;
}

// Picks the image source from the portrait value. A file is read at once, so portraitShown is then
// emitted inside the constructor, before a caller can connect to it; a network image goes through
// a callback. With neither, the mark stays on its initial.
LetterMark::LetterMark(const Letter &letter, int size, bool circular, const std::optional<QString> &portrait,
                       QWidget *parent)
    : QWidget(parent), _initial(letterInitialOf(letter)), _author(letter.author), _accent(letterAccentOf(letter)),
      _circular(circular), _portraitPath(portrait.value_or(QString()))
{
    setObjectName(QStringLiteral("LetterMark"));
    setFixedSize(size, size);
    const LetterPortraitSource source = letterPortraitSource(portrait);
    switch (source.kind) {
    case LetterPortraitSource::Kind::letterMark: break;
    case LetterPortraitSource::Kind::file: showPortrait(QImage(source.location)); break;
    case LetterPortraitSource::Kind::network: {
        loadNetworkImage(this, QUrl(source.location), [this](const QImage &image) { showPortrait(image); });
        break;
    }
    }
}

// A failed load arrives as a null image and changes nothing, so the initial or the placeholder
// stays visible.
void LetterMark::showPortrait(const QImage &image)
{
    if (image.isNull())
        return;
    // Covers the square, zoomed about the author's focus point when the portrait needs a close crop.
    const LetterPortraitFocus focus = letterPortraitFocus(_author.isEmpty() ? _portraitPath : _author);
    // The cover is requested at twice the widget's width, 132 for a 66 px mark, which leaves
    // detail for high-density screens. The focus is looked up by author, or by the portrait's path
    // when the letter names no author.
    _portrait = letterPortraitCover(image, width() * 2, focus);
    // The portrait takes the placeholder's place for good.
    delete std::exchange(_placeholder, nullptr);
    update();
    // Emitted last, when the portrait is set and the placeholder is gone, so a listener sees the
    // finished state.
    emit portraitShown();
}

// Does nothing once a portrait is shown. Otherwise the new animation replaces an earlier one, and
// the mark owns it as its child.
void LetterMark::setPlaceholder(const QString &assetPath)
{
    if (showsPortrait())
        return;
    delete _placeholder;
    _placeholder = new LottiePicture(assetPath, this);
    // Frames repaint the mark only while the placeholder is what it shows; frames that come before
    // loading has finished are ignored.
    connect(_placeholder, &LottiePicture::frameChanged, this, [this] {
        if (showsPlaceholder())
            update();
    });
    update();
}

// A portrait wins over a placeholder, and a placeholder that has not loaded yet does not count, so
// the initial fills the gap until then.
bool LetterMark::showsPlaceholder() const { return _portrait.isNull() && _placeholder && _placeholder->isLoaded(); }

void LetterMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintMark(painter, QRectF(rect()));
}

namespace {

// Holds what the cached picture depends on. A new input to the drawing has to be added here and to
// the hash, or marks that differ would share one picture.
struct LetterMarkKey {
    QString initial;
    QRgb accent;
    bool circular;
    QSizeF size;
    double dpr;
    QFont font;

    bool operator==(const LetterMarkKey &) const = default;
};

// Feeds the same fields as the equality above, with the size split into width and height, so that
// equal keys give equal hashes.
size_t qHash(const LetterMarkKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.initial, key.accent, key.circular, key.size.width(), key.size.height(), key.dpr,
                      key.font);
}

// The soft disc (or rounded square) in the tradition colour that the initial or the placeholder sits on.
void paintMarkDisc(QPainter &painter, const QRectF &area, const QColor &accent, bool circular)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = area.adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the width as radius turns the square into a circle: a 40 px mark has a 39 px box and a
    // radius of 19.5. The other shape has a fixed corner of 12.
    const double radius = circular ? box.width() / 2 : 12;
    painter.setPen(QPen(accent, 1));
    painter.setBrush(withAlpha(accent, 0.18));
    painter.drawRoundedRect(box, radius, radius);
    painter.restore();
}

// The initial on its disc or rounded square, drawn once per look and size: long lists paint many.
QImage letterMarkPicture(const QString &initial, const QColor &accent, bool circular, const QSizeF &size, double dpr)
{
    static QHash<LetterMarkKey, QImage> pictures;
    // The letter's size follows the mark's width: a 40 px mark gets type of 16.8.
    const QFont font = kitFont(size.width() * 0.42, 700);
    const LetterMarkKey key{initial, accent.rgba(), circular, size, dpr, font};
    if (auto it = pictures.constFind(key); it != pictures.constEnd())
        return *it;
    // Rounds up so that a fractional scale does not cut off the edge: 66 px at a ratio of 1.25 is
    // 82.5 and becomes 83 device pixels.
    QImage picture(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)),
                   QImage::Format_ARGB32_Premultiplied);
    // Set before painting starts, so the code below can draw in logical units at any scale.
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is copied into the cache; an image
        // must not be copied while it is being painted on.
        QPainter painter(&picture);
        const QRectF box = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
        paintMarkDisc(painter, QRectF(QPointF(0, 0), size), accent, circular);
        painter.setPen(accent);
        painter.setFont(font);
        // A letter without an author has an empty initial and gets an envelope sign instead.
        painter.drawText(box, Qt::AlignCenter, initial.isEmpty() ? QStringLiteral("✉") : initial);
    }
    // Bounds the memory by dropping the whole cache once it has grown past 512 pictures. Those
    // still in use are simply drawn again at their next paint.
    if (pictures.size() > 512)
        pictures.clear();
    return *pictures.insert(key, picture);
}

} // namespace

// Draws one of three looks, in this order: a loaded placeholder, the initial when there is no
// portrait, and otherwise the portrait. It works with whatever painter and area it is given, so
// the mark can also be drawn outside its own widget.
void LetterMark::paintMark(QPainter &painter, const QRectF &area) const
{
    if (showsPlaceholder()) {
        paintMarkDisc(painter, area, _accent, _circular);
        painter.save();
        const double radius = _circular ? area.width() / 2 : 12;
        QPainterPath disc;
        // The clip lies 1 px inside the area, so the animation does not paint over the disc's
        // outline.
        disc.addRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
        // Intersecting keeps a clip that the caller's painter already has; replacing it could let
        // the animation spill out of a scrolled or clipped region.
        painter.setClipPath(disc, Qt::IntersectClip);
        _placeholder->paint(painter, area);
        painter.restore();
        return;
    }
    if (_portrait.isNull()) {
        paintLetterInitial(painter, area, _initial, _accent, _circular);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stored portrait is usually larger than the area, so it is scaled while drawing and needs
    // smooth filtering.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = area.adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = _circular ? box.width() / 2 : 12;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.drawImage(box, _portrait);
    painter.restore();
}

// Trimming comes first, so leading spaces do not become the initial: " anselm" gives "A". An empty
// author gives an empty string, which the painter below turns into the envelope sign.
QString letterInitialOf(const Letter &letter) { return letter.author.trimmed().left(1).toUpper(); }

void paintLetterInitial(QPainter &painter, const QRectF &box, const QString &initial, const QColor &accent, bool circular)
{
    // The picture is made for the pixel ratio of the device that is painted on, so it stays sharp
    // there; a painter without a device counts as 1.
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawImage(box.topLeft(), letterMarkPicture(initial, accent, circular, box.size(), dpr));
}

QString letterAuthorLine(const Letter &letter)
{
    // A letter without a year gives the author alone, with no trailing separator.
    const std::optional<QString> year = letter.formattedYear();
    return year ? letter.author + QStringLiteral("  ·  ") + *year : letter.author;
}

QWidget *letterOfTheDayCard(const Letter &letter, const LetterLibrary &library, const OpenLetter &open)
{
    const QColor accent = letterAccentOf(letter);
    auto accentRole = [accent] { return accent; };
    // The column has no parent yet. Its widgets get theirs when lettersGradientCard installs it on
    // the card's surface, so it must be passed on for them to be owned.
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(lettersLine(QStringLiteral("LETTER OF THE DAY"), 11, 800, accentRole));
    column->addSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    auto *mark = new LetterMark(letter, 66, true, library.portraits.value(letter.id));
    row->addWidget(mark, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(lettersLine(letter.title, 18, 700, {}, 2));
    text->addWidget(lettersLine(letter.author, 14, 600, &AppColors::textSecondary));
    if (const std::optional<QString> year = letter.formattedYear())
        text->addWidget(lettersLine(*year, 12, 500, &AppColors::textMuted));
    text->addStretch(1);
    row->addLayout(text, 1);
    column->addLayout(row);
    // Description and chips each bring their own 12 px gap, so a letter that lacks them leaves no
    // empty space behind.
    if (letter.description && !letter.description->isEmpty()) {
        column->addSpacing(12);
        column->addWidget(lettersLine(*letter.description, 13, 400, &AppColors::textSecondary, 2));
    }
    if (!library.topics.value(letter.id).isEmpty()) {
        column->addSpacing(12);
        column->addWidget(new LetterTopicChips(library.topics.value(letter.id), 4, false));
    }
    column->addStretch(1);
    return lettersGradientCard(column, 14, withAlpha(accent, 0.5), [open, id = letter.id, mark = QPointer<LetterMark>(mark)] { open(id, mark); },
                               QStringLiteral("LetterOfTheDayCard"));
}

QWidget *letterArticleRow(const Letter &letter, const LetterLibrary &library, const OpenLetter &open, int maxChips,
                          bool overflow)
{
    return new LetterArticleRow(letter, library, open, maxChips, overflow);
}

QWidget *recentlyViewedLettersList(const QList<Letter> &letters, bool recent, const LetterLibrary &library,
                                   const OpenLetter &open)
{
    QVBoxLayout *column = nullptr;
    QWidget *box = recentLettersColumn(QStringLiteral("RecentlyViewedLettersList"), letters.isEmpty(), recent, column);
    if (letters.isEmpty())
        return box;
    // Unlike the grid, this shows all the letters it is given, so the caller decides the number.
    // The equal stretch on each card makes the rows share the height evenly.
    for (const Letter &letter : letters) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *mark = new LetterMark(letter, 40, true, library.portraits.value(letter.id));
        row->addWidget(mark, 0, Qt::AlignVCenter);
        auto *text = new QVBoxLayout;
        text->setSpacing(1);
        text->addWidget(lettersLine(letterDisplayTitle(letter), 14, 700));
        text->addWidget(lettersLine(letter.author, 12, 500, &AppColors::textMuted));
        row->addLayout(text, 1);
        column->addWidget(lettersGradientCard(row, 10, std::nullopt, [open, id = letter.id, mark = QPointer<LetterMark>(mark)] { open(id, mark); },
                                              QStringLiteral("LettersRecentRow")),
                          1);
    }
    return box;
}

namespace {
constexpr int kTraditionRailLetters = 10;
constexpr int kTraditionCardHeight = 170;
} // namespace

// Stacks one header and one sideways rail per tradition, in the given order. With fewer than two
// traditions the box stays empty, since there is nothing to tell apart.
QWidget *lettersTraditionRows(const QList<Letter> &letters, const QStringList &traditionOrder,
                              const LetterLibrary &library, const OpenLetter &open,
                              const std::function<void(const QString &)> &seeAll)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("LettersTraditionRows"));
    auto *column = flushColumn(box, 0);
    if (traditionOrder.size() < 2)
        return box;
    // The rails keep their cards' shadows: 28 px between a header and its cards, and the
    // shadows' room under them before the next header.
    const QMargins room = cardStripMargins(20);
    for (const QString &tradition : traditionOrder) {
        const QColor accent = QColor::fromRgba(traditionColorArgb(tradition));
        auto *header = new QHBoxLayout;
        header->setContentsMargins(20, 0, 20, 0);
        auto *labels = new QVBoxLayout;
        labels->setSpacing(0);
        labels->addWidget(lettersLine(QStringLiteral("TRADITION"), 10, 800, [accent] { return accent; }));
        labels->addWidget(lettersLine(tradition, 18, 700));
        header->addLayout(labels, 1);
        // Copies the callback and the tradition's name, because both are references into the
        // caller's data and the tap comes later.
        auto *more = new TapSurface([seeAll, tradition] { seeAll(tradition); });
        more->setObjectName(QStringLiteral("LettersTraditionSeeAll:") + tradition);
        auto *moreLayout = new QHBoxLayout(more);
        moreLayout->setContentsMargins(6, 6, 6, 6);
        moreLayout->addWidget(lettersLine(QStringLiteral("See All"), 13, 700, &AppColors::primary));
        header->addWidget(more, 0, Qt::AlignBottom);
        column->addLayout(header);
        // The rail's own top margin is part of the 28 px: a margin of 12 leaves 16 to add here. A
        // margin above 28 adds nothing, as a negative spacing would make no sense.
        column->addSpacing(std::max(0, 28 - room.top()));

        auto *rail = new QWidget;
        auto *railLayout = paddedRow(rail, room, 12);
        int shown = 0;
        // The letters keep the order they came in. A tradition in the order list that has no
        // letters still gets its header, above an empty rail.
        for (const Letter &letter : letters) {
            // A rail shows the tradition's first letters; "See All" lists every one.
            if (letter.tradition != tradition || shown == kTraditionRailLetters)
                continue;
            ++shown;
            auto *content = new QVBoxLayout;
            content->setSpacing(6);
            auto *mark = new LetterMark(letter, 44, true, library.portraits.value(letter.id));
            content->addWidget(mark, 0, Qt::AlignLeft);
            content->addWidget(lettersLine(letterDisplayTitle(letter), 14, 700, {}, 3));
            content->addWidget(lettersLine(letter.author, 12, 500, &AppColors::textMuted));
            content->addStretch(1);
            QWidget *card = lettersGradientCard(content, 12, withAlpha(accent, 0.45), [open, id = letter.id, mark = QPointer<LetterMark>(mark)] { open(id, mark); },
                                                QStringLiteral("LettersTraditionCard"));
            // The fixed size makes the cards in a rail equal, whatever the length of the title;
            // the rail's height below relies on it.
            card->setFixedSize(200, kTraditionCardHeight);
            railLayout->addWidget(card);
        }
        // Keeps a few cards at the left when they do not fill the rail.
        railLayout->addStretch(1);
        auto *scroll = new QScrollArea;
        makeSidewaysScroll(*scroll);
        scroll->setWidget(rail);
        // Has to follow setWidget, which switches the fill on and would otherwise paint a
        // background behind the cards.
        rail->setAutoFillBackground(false);
        // Card height plus the margins above and below, so the scroll area does not cut off the
        // shadows.
        scroll->setFixedHeight(kTraditionCardHeight + room.top() + room.bottom());
        column->addWidget(scroll);
    }
    return box;
}

QWidget *lettersLoadingTile()
{
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("LettersLoadingTile"));
    auto *tileLayout = new QHBoxLayout(tile);
    // Keeps 16 px above and below the ring, so a list that ends in this tile has a row of steady
    // height while it loads more.
    tileLayout->setContentsMargins(0, 16, 0, 16);
    tileLayout->addWidget(listLoadingRing(22), 0, Qt::AlignCenter);
    return tile;
}

} // namespace lectorio
