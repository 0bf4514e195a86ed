/*
 * Lays out the Library's shelves as large coloured tiles with a row of small chips beneath, from
 * one LibraryShelfGridData. layOut() builds the whole body for the narrow or wide arrangement and
 * runs again only when the width crosses kWideFrom. setData() instead compares a text summary of
 * each shelf before and after, and swaps just the widgets whose summary changed. Both depend on
 * one shared order: shelfLooks(), _shelves() followed by _chips(), and _parts must list the same
 * items at the same indexes.
 */
#include "features/library/presentation/widgets/history/library_shelf_grid.h"

#include "shared/widgets/gestures/tap_surface.h"

#include "features/library/presentation/widgets/history/accent_pill.h"
#include "shared/widgets/catalog/history_style.h"
#include "features/library/presentation/widgets/history/library_avatar.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kShelfGap = 12;

ColourRole shelfCream() { return [] { return historyCream(); }; }

// The tile's emblem: a cream-tinted box holding an icon or a short text.
QWidget *shelfMark(const QString &icon, const QString &text)
{
    auto *box = new DecoratedBox([] {
        QColor tint = historyCream();
        tint.setAlphaF(0.16);
        return BoxDecoration{.color = tint, .radii = CornerRadii::all(12)};
    });
    box->setObjectName(QStringLiteral("ShelfMark"));
    box->setFixedHeight(40);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(10, 0, 10, 0);
    // The icon wins when both are given; the text is used only if the icon name is empty.
    if (!icon.isEmpty())
        layout->addWidget(new KitIcon(icon, 22, shelfCream()), 0, Qt::AlignCenter);
    else
        layout->addWidget(new KitText(text, {.font = kitFont(18, 700), .colour = shelfCream(), .wrap = false}), 0,
                          Qt::AlignCenter);
    // The emblem keeps its content's width, so a short text gets a wider box than an icon if it
    // needs one.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

// One row in which every view takes an equal share and the height of the tallest.
QWidget *shelfEqualRow(const QList<QWidget *> &views)
{
    auto *row = new QWidget;
    auto *layout = flushRow(row, kShelfGap);
    for (QWidget *view : views)
        layout->addWidget(view, 1);
    return row;
}

// Reduces the faces to id and portrait, in order. Two faces "a" with portrait "p" and "b" without
// one give "a=p,b=". A new portrait or a new order therefore counts as a change, while other
// fields of the entry do not.
QString facesLook(const QList<HistoryEntry> &faces)
{
    QStringList look;
    for (const HistoryEntry &face : faces)
        look << face.id + QLatin1Char('=') + face.portrait.value_or(QString());
    return look.join(QLatin1Char(','));
}

// What each shelf draws, in the order _shelves and _chips build them.
QStringList shelfLooks(const LibraryShelfGridData &data)
{
    const auto account = [&data](const char *key) {
        // A type missing from the map reads as 0, the same as having nothing to restore.
        return QString::number(data.restorableByType.value(QString::fromLatin1(key)));
    };
    const auto status = [](const LibrarySummaryStatus &shown) { return shown.value + QLatin1Char('|') + shown.caption; };
    // A new value drawn by a tile or chip has to be added to its string here, or setData() will
    // not notice it changing. For example, 12 commentaries, 3 restorable and no faces give
    // "12|3|". Callbacks are not part of the comparison.
    return {
        QString::number(data.commentaryCount) + QLatin1Char('|') + account("commentary") + QLatin1Char('|')
            + facesLook(data.commentaryFaces),
        QString::number(data.letterCount) + QLatin1Char('|') + account("letter") + QLatin1Char('|')
            + facesLook(data.letterFaces),
        QString::number(data.hymnalCount) + QLatin1Char('|') + account("hymn"),
        QString::number(data.confessionCount) + QLatin1Char('|') + account("confession"),
        status(data.lexicon),
        QString::number(data.translationCount),
        QString::number(data.bibleAudioCount),
        status(data.illustrations),
    };
}

} // namespace

// Builds the tile from the inside out: texts and emblem go on the tinted face, the face into an
// InteractiveCard, and the card fills this widget. The emblem in `fields.mark` becomes the tile's
// through the layout, so each tile needs its own.
LibraryShelfTile::LibraryShelfTile(Fields fields, QWidget *parent)
    : QWidget(parent), _title(fields.title), _subtitle(fields.subtitle), _horizontal(fields.horizontal),
      _onTap(std::move(fields.onTap))
{
    setObjectName(QStringLiteral("LibraryShelfTile:") + _title);
    const QColor accent = fields.accent;
    auto *face = new DecoratedBox([accent] { return accentCardDecoration(accent, 18); });
    auto *text = new QWidget;
    auto *textColumn = flushColumn(text, 3);
    textColumn->addWidget(new KitText(_title, {.font = kitFont(20, 800, -0.2), .colour = shelfCream(), .wrap = false}));
    textColumn->addWidget(new KitText(_subtitle, {.font = kitFont(12.5, 600), .colour = shelfCream(), .wrap = false}));
    if (fields.caption)
        textColumn->addWidget(new KitText(*fields.caption, {.font = kitFont(12.5),
                                                            .colour = [] { return historyCreamMuted(); },
                                                            .wrap = false}));
    // With nothing to restore there is neither a pill nor a restore surface, and `onRestore` goes
    // unused. A count of 3 reads "+3 in your account".
    if (fields.accountCount > 0) {
        textColumn->addSpacing(4);
        auto *pill = new AccentPill(QStringLiteral("+%1 in your account").arg(fields.accountCount), accent);
        // The pill offers to download those items again, apart from the shelf's own tap.
        _restore = new TapSurface(std::move(fields.onRestore));
        _restore->setObjectName(QStringLiteral("LibraryShelfRestore"));
        setSemantics(_restore, QStringLiteral("Restore from your account"), true);
        flushRow(_restore, 0)->addWidget(pill);
        textColumn->addWidget(_restore, 0, Qt::AlignLeft);
    }
    QWidget *mark = fields.mark;
    // Horizontal puts the emblem to the right of the texts in a lower tile, 116 at least;
    // otherwise it stands above them in one of at least 156.
    if (_horizontal) {
        auto *row = paddedRow(face, QMargins(16, 16, 16, 16), 12);
        row->addWidget(text, 1, Qt::AlignVCenter);
        row->addWidget(mark, 0, Qt::AlignVCenter);
        face->setMinimumHeight(116);
    } else {
        auto *column = paddedColumn(face, QMargins(16, 16, 16, 16), 0);
        column->addWidget(mark, 0, Qt::AlignLeft);
        column->addSpacing(14);
        // The stretch pushes the texts to the bottom, so tiles of equal height in a row line up
        // their last lines.
        column->addStretch(1);
        column->addWidget(text);
        face->setMinimumHeight(156);
    }
    // The callback goes through tap(), so a press and a direct call to tap() behave alike.
    auto *card = new InteractiveCard(face, [this] { tap(); }, CornerRadii::all(18));
    setSemantics(card, _title + QStringLiteral(", ") + _subtitle, true);
    auto *layout = flushColumn(this);
    layout->addWidget(card);
}

// Looks the pill up among the children, so a tile built with a count of 0 gives an empty string.
QString LibraryShelfTile::accountPill() const
{
    const AccentPill *pill = findChild<AccentPill *>();
    return pill ? pill->text() : QString();
}

void LibraryShelfTile::tap() const
{
    // Calling an empty std::function throws, so a tile without an action simply does nothing.
    if (_onTap)
        _onTap();
}

// Texts are set once and there is no way to update them; the grid replaces the whole chip when its
// value or caption changes.
LibraryShelfChip::LibraryShelfChip(const QString &icon, const QString &label, const QString &value, const QString &caption,
                                   std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _label(label), _value(value), _caption(caption), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("LibraryShelfChip:") + label);
    auto *face = new DecoratedBox([] { return gradientCardDecoration(14, {.shadow = false}); });
    face->setMinimumHeight(104);
    auto *column = paddedColumn(face, QMargins(14, 12, 14, 12), 2);
    auto *top = new QHBoxLayout;
    top->addWidget(new KitIcon(icon, 20, [] { return accentOn(AppColors::surface()); }));
    top->addStretch(1);
    top->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted));
    column->addLayout(top);
    column->addSpacing(4);
    column->addWidget(new KitText(label, {.font = kitFont(13, 700), .wrap = false}));
    column->addWidget(new KitText(value, {.font = kitFont(18, 800), .wrap = false}));
    column->addWidget(new KitText(caption, {.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false}));
    auto *card = new InteractiveCard(face, [this] { tap(); }, CornerRadii::all(14));
    // Joins the three texts into one description, such as "Translations, 4, offline on this
    // device".
    setSemantics(card, label + QStringLiteral(", ") + value + QStringLiteral(", ") + caption, true);
    auto *layout = flushColumn(this);
    layout->addWidget(card);
}

void LibraryShelfChip::tap() const
{
    if (_onTap)
        _onTap();
}

// `width` picks the first arrangement before any resize event arrives; if it was on the wrong side
// of kWideFrom, resizeEvent() lays the grid out again.
LibraryShelfGrid::LibraryShelfGrid(LibraryShelfGridData data, int width, QWidget *parent)
    : QWidget(parent), _data(std::move(data))
{
    setObjectName(QStringLiteral("LibraryShelfGrid"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The height is held at the size hint, so spare vertical room in the parent does not stretch
    // the tiles.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layOut(width < kWideFrom);
}

// Creates new parentless tiles on every call; the caller must place or delete each one. `narrow`
// affects only the commentary tile, which turns horizontal and gets avatars of 48 instead of 40.
// The order must match shelfLooks(), and layOut() also picks tiles by index.
QList<QWidget *> LibraryShelfGrid::_shelves(bool narrow) const
{
    const auto account = [this](const char *key) { return _data.restorableByType.value(QString::fromLatin1(key)); };
    const auto count = [](int n) { return QString::number(n) + QStringLiteral(" on this device"); };
    // Portraits stand in for the icon as soon as there is at least one face; the letters tile
    // follows the same rule.
    QWidget *commentaryMark =
        _data.commentaryFaces.isEmpty()
            ? shelfMark(QStringLiteral("menu_book"), {})
            : new LibraryAvatarStack(_data.commentaryFaces, historyCream(), narrow ? 48 : 40);
    QWidget *letterMark = _data.letterFaces.isEmpty() ? shelfMark(QStringLiteral("mail"), {})
                                                      : new LibraryAvatarStack(_data.letterFaces, historyCream(), 40);
    return {
        new LibraryShelfTile({.title = QStringLiteral("Commentaries"), .subtitle = count(_data.commentaryCount),
                              .accent = QColor(0x3D, 0x4C, 0x8F), .mark = commentaryMark,
                              .onTap = _data.onCommentaries, .accountCount = account("commentary"), .onRestore = _data.onRestore,
                              .horizontal = narrow}),
        new LibraryShelfTile({.title = QStringLiteral("Letters"), .subtitle = count(_data.letterCount),
                              .accent = QColor(0x2A, 0x6F, 0x78), .mark = letterMark, .onTap = _data.onLetters,
                              .accountCount = account("letter"), .onRestore = _data.onRestore}),
        new LibraryShelfTile({.title = QStringLiteral("Hymns"), .subtitle = count(_data.hymnalCount),
                              .accent = QColor(0x94, 0x67, 0x12), .mark = shelfMark(QStringLiteral("queue_music"), {}),
                              .onTap = _data.onHymns, .accountCount = account("hymn"), .onRestore = _data.onRestore}),
        new LibraryShelfTile({.title = QStringLiteral("Creeds"), .subtitle = count(_data.confessionCount),
                              .accent = QColor(0x6B, 0x3A, 0x6A), .mark = shelfMark(QStringLiteral("article"), {}),
                              .onTap = _data.onConfessions, .accountCount = account("confession"), .onRestore = _data.onRestore}),
        new LibraryShelfTile({.title = QStringLiteral("Lexicon"), .subtitle = _data.lexicon.value,
                              .caption = _data.lexicon.caption, .accent = QColor(0x3B, 0x70, 0x54),
                              .mark = shelfMark({}, QStringLiteral("α · א")), .onTap = _data.lexicon.onTap}),
    };
}

// Like _shelves(), returns fresh parentless widgets, in the order of the last three strings of
// shelfLooks().
QList<QWidget *> LibraryShelfGrid::_chips() const
{
    return {
        new LibraryShelfChip(QStringLiteral("translate"), QStringLiteral("Translations"),
                             QString::number(_data.translationCount), QStringLiteral("offline on this device"),
                             _data.onTranslations),
        new LibraryShelfChip(QStringLiteral("headphones"), QStringLiteral("Bible Audio"),
                             QString::number(_data.bibleAudioCount), QStringLiteral("narrations on this device"),
                             _data.onBibleAudio),
        new LibraryShelfChip(QStringLiteral("image"), QStringLiteral("Illustrations"), _data.illustrations.value,
                             _data.illustrations.caption, _data.illustrations.onTap),
    };
}

// Replaces the whole body, since the two arrangements nest the tiles in different rows. _parts is
// refilled at the same time, so it refers to the new widgets and not to the discarded ones.
void LibraryShelfGrid::layOut(bool narrow)
{
    _narrow = narrow;
    discardWidgetLater(_body);
    _body = new QWidget(this);
    auto *column = flushColumn(_body, kShelfGap);
    const QList<QWidget *> shelves = _shelves(narrow);
    const QList<QWidget *> chips = _chips();
    _parts = shelves + chips;
    // The narrow form places the tiles by index: the first across the full width, then two rows of
    // two. A shelf added to _shelves() needs a place here as well, whereas the wide form takes the
    // list as it comes.
    if (narrow) {
        column->addWidget(shelves.at(0));
        column->addWidget(shelfEqualRow({shelves.at(1), shelves.at(2)}));
        column->addWidget(shelfEqualRow({shelves.at(3), shelves.at(4)}));
    } else {
        column->addWidget(shelfEqualRow(shelves));
    }
    column->addWidget(shelfEqualRow(chips));
    layout()->addWidget(_body);
    // The grid's fixed height follows its size hint, which differs between the arrangements, so
    // the parent layout is told to ask again.
    updateGeometry();
}

void LibraryShelfGrid::setData(LibraryShelfGridData data)
{
    // Taken before _data is overwritten; afterwards the old state could no longer be compared.
    const QStringList was = shelfLooks(_data);
    _data = std::move(data);
    const QStringList now = shelfLooks(_data);
    // When nothing visible differs, the existing widgets stay, along with the callbacks they were
    // built with.
    if (was == now)
        return;
    // Builds a full set for the current arrangement and keeps only what changed. If the hymn count
    // goes from 4 to 5, only index 2 differs ("4|0" to "5|0" with nothing restorable): that tile
    // is swapped and the other seven new widgets are deleted. Tiles that did not change stay the
    // same objects, so a press in progress on them is not lost.
    const QList<QWidget *> fresh = _shelves(_narrow) + _chips();
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        if (was.at(i) == now.at(i)) {
            // This widget was never parented or shown, so nothing else refers to it and it can be
            // deleted at once.
            delete fresh.at(i);
            continue;
        }
        replaceShownWidget(_parts.at(i), fresh.at(i));
        // The next setData() must replace the widget now on display, so the entry moves on to it.
        _parts[i] = fresh.at(i);
    }
}

void LibraryShelfGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of exactly kWideFrom counts as wide, as in the constructor. Comparing with _narrow
    // avoids a rebuild on each pixel of a window drag.
    const bool narrow = event->size().width() < kWideFrom;
    if (narrow != _narrow)
        layOut(narrow);
}

QList<LibraryShelfTile *> LibraryShelfGrid::tiles() const
{
    // Searches the current body rather than the grid, which leaves out tiles of a body that
    // layOut() has discarded. Without a body the list is empty.
    return _body ? _body->findChildren<LibraryShelfTile *>() : QList<LibraryShelfTile *>{};
}

QList<LibraryShelfChip *> LibraryShelfGrid::chips() const
{
    return _body ? _body->findChildren<LibraryShelfChip *>() : QList<LibraryShelfChip *>{};
}

// Matches the exact title, including case, and returns null when no tile has it, so callers have
// to check.
LibraryShelfTile *LibraryShelfGrid::tileTitled(const QString &title) const
{
    for (LibraryShelfTile *tile : tiles())
        if (tile->title() == title)
            return tile;
    return nullptr;
}

// The same exact match for chips, with null for an unknown label.
LibraryShelfChip *LibraryShelfGrid::chipLabelled(const QString &label) const
{
    for (LibraryShelfChip *chip : chips())
        if (chip->label() == label)
            return chip;
    return nullptr;
}

} // namespace lectorio
