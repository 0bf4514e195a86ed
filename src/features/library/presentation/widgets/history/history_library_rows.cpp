/*
 * Turns a history entry into rows that lead to its content in the app, and keeps their cards in
 * step with what is installed. historyLibraryRowsFor works the rows out afresh on each call;
 * HistoryLibraryRows stores the result and draws it. A change signal from one of three storage
 * services runs rebuild, which replaces the cards only if they would look different. Cards hold an
 * index into the stored rows, not a route, so a route can change under a card that stays in place.
 */
#include "features/library/presentation/widgets/history/history_library_rows.h"

#include "shared/widgets/catalog/history_style.h"
#include "models/letters/letter_author_slug.h"
#include "services/commentators/commentator_directory.h"
#include "services/commentators/commentator_lookup.h"
#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/letter_storage_service.h"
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
#include "utils/uri_encoding.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Works on any list whose entries have an id, which lets the commentary and letter manifests share
// it. An empty manifest holds nothing.
template <typename Entries> bool historyManifestHolds(const Entries &entries, const QString &id)
{
    return std::any_of(entries.cbegin(), entries.cend(), [&id](const auto &entry) { return entry.id == id; });
}

// Draws one row and hands the tap to the card around it. The card knows nothing of the row's
// location: that is the closure's concern.
QWidget *historyLibraryRowCard(const HistoryLibraryRowData &row, std::function<void()> onTap)
{
    auto *face = new DecoratedBox([] { return gradientCardDecoration(14); });
    face->setMinimumHeight(60);
    auto *line = paddedRow(face, QMargins(14, 10, 12, 10), 12);
    const ColourRole ink = [] { return accentOn(AppColors::surface()); };
    line->addWidget(new KitIcon(row.icon, 22, ink));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(row.title, {.font = kitFont(15, 700), .wrap = false}));
    texts->addWidget(new KitText(row.shownSubtitle(), {.font = kitFont(12.5), .colour = &AppColors::textSecondary}));
    line->addLayout(texts, 1);
    // The check follows onDevice alone, not the subtitle, so a row with a subtitle of its own can
    // go without one, as the hymn row does.
    if (row.onDevice) {
        auto *check = new KitIcon(QStringLiteral("check_circle"), 16, ink);
        check->setObjectName(QStringLiteral("HistoryOnDeviceCheck"));
        line->addWidget(check);
    }
    line->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted));
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(14));
    card->setObjectName(QStringLiteral("HistoryLibraryRow:") + row.title);
    // Read out as one phrase, such as "Commentary, On this device".
    setSemantics(card, row.title + QStringLiteral(", ") + row.shownSubtitle(), true);
    return card;
}

} // namespace

QString HistoryLibraryRowData::shownSubtitle() const
{
    // A subtitle that is set wins even if it is empty; only an unset one falls back to the device
    // state.
    if (subtitle)
        return *subtitle;
    return onDevice ? QStringLiteral("On this device") : QStringLiteral("Not on this device · reads online");
}

// Creeds and hymns get exactly one row. A person gets up to two, commentary before letters, and
// may get none, which is the case that hides the whole section. Titles are unique within a result;
// _linkInPlace and tapRow find rows by them.
QList<HistoryLibraryRowData> historyLibraryRowsFor(const HistoryEntry &entry)
{
    QList<HistoryLibraryRowData> rows;
    switch (entry.kind) {
    case HistoryKind::person:
        if (entry.commentary) {
            // An id the lookup does not find leads to the catalogue instead of a commentator's
            // page. The answer can change once the directory is loaded, which is why _linkInPlace
            // asks again.
            const bool known = CommentatorLookup::byId(*entry.commentary).has_value();
            rows.push_back({.icon = QStringLiteral("menu_book"),
                            .title = QStringLiteral("Commentary"),
                            .location = known ? QStringLiteral("/theologian/") + encodeUriComponent(*entry.commentary)
                                              : QStringLiteral("/commentaries/catalog"),
                            .onDevice = historyManifestHolds(CommentaryStorageService::instance().manifest(),
                                                             *entry.commentary)});
        }
        // Two different keys are in play: the route is made from the author's name, with the
        // entry's name as fallback, while the device state is looked up by the collection's id.
        if (entry.letters)
            rows.push_back({.icon = QStringLiteral("mail"),
                            .title = QStringLiteral("Letters and writings"),
                            .location = QStringLiteral("/letters/author/")
                                        + letterAuthorSlug(entry.lettersAuthor.value_or(entry.name)),
                            .onDevice = historyManifestHolds(LetterStorageService::instance().manifest(), *entry.letters)});
        break;
    case HistoryKind::creed:
        // The confession routes take the document id as written.
        rows.push_back({.icon = QStringLiteral("article"),
                        .title = QStringLiteral("Read the text"),
                        .location = QStringLiteral("/confessions/") + entry.id,
                        // The bundled texts count: they read with no connection.
                        .onDevice = ConfessionOfflinePackService::isTextOffline(entry.id)});
        break;
    case HistoryKind::hymn:
        // onDevice stays false and the subtitle is given, so the row makes no statement about the
        // device and shows no check.
        rows.push_back({.icon = QStringLiteral("play_circle"),
                        .title = QStringLiteral("Play this hymn"),
                        .location = QStringLiteral("/now-playing?play=") + encodeQueryComponent(entry.id),
                        .subtitle = QStringLiteral("Opens the player with its score and lyrics")});
        break;
    }
    return rows;
}

HistoryLibraryRows::HistoryLibraryRows(HistoryEntry entry, Router *router, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry)), _router(router)
{
    setObjectName(QStringLiteral("HistoryLibraryRows"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Any of the three services triggers the same full recalculation. Passing this as the receiver
    // ends the connections with the widget.
    connect(&CommentaryStorageService::instance(), &CommentaryStorageService::changed, this, &HistoryLibraryRows::rebuild);
    connect(&LetterStorageService::instance(), &LetterStorageService::changed, this, &HistoryLibraryRows::rebuild);
    connect(&ConfessionStorageService::instance(), &ConfessionStorageService::changed, this, &HistoryLibraryRows::rebuild);
    // The first build comes before the directory callback is registered, so there are rows to
    // relink whenever it runs.
    rebuild();
    CommentatorDirectory::whenLoaded(this, [this] { _linkInPlace(); });
}

// Copies only the locations, matched by title, into the stored rows. A commentary row can so move
// from "/commentaries/catalog" to "/theologian/" and its id without a new card, because the cards
// read the location when pressed.
void HistoryLibraryRows::_linkInPlace()
{
    // The cards stay the ones a user points at or holds the focus on; only where they lead changes.
    const QList<HistoryLibraryRowData> fresh = historyLibraryRowsFor(_entry);
    for (HistoryLibraryRowData &row : _rows)
        for (const HistoryLibraryRowData &now : fresh)
            if (now.title == row.title)
                row.location = now.location;
}

// Recalculates the rows and redraws only on a visible difference. An empty result hides the
// widget, and a later row shows it again, but only under a parent: showing a widget without one
// would open it as a window.
void HistoryLibraryRows::rebuild()
{
    QList<HistoryLibraryRowData> fresh = historyLibraryRowsFor(_entry);
    // Joins what a card displays into one string per row, such as "menu_book|Commentary|On this
    // device|1". Removing that commentary changes the last two parts and forces new cards. The
    // location is left out on purpose of the comparison, as it is not drawn; anything new that a
    // card draws has to be added here.
    const auto look = [](const QList<HistoryLibraryRowData> &rows) {
        QStringList drawn;
        for (const HistoryLibraryRowData &row : rows)
            drawn << row.icon + QLatin1Char('|') + row.title + QLatin1Char('|') + row.shownSubtitle()
                         + QLatin1Char('|') + QString::number(row.onDevice);
        return drawn;
    };
    // A change that draws nothing new leaves the cards a user points at or holds the focus on.
    if (_body && look(fresh) == look(_rows)) {
        // The locations may still differ, so the new rows are stored even though the cards stay.
        // Equal looks mean the same rows in the same order, so the cards' indexes still fit.
        _rows = std::move(fresh);
        return;
    }
    discardWidgetLater(_body);
    _rows = std::move(fresh);
    // With nothing of the entry's in the library, no heading stands over nothing.
    if (_rows.isEmpty())
        hide();
    else if (isHidden() && parentWidget())
        show();
    // On the first call _rows starts empty, and a person without rows would compare equal to it;
    // the test of _body above is what lets that call get as far as hiding the widget.
    _body = new QWidget(this);
    auto *column = flushColumn(_body, 10);
    column->setContentsMargins(0, 26, 0, 0);
    column->addWidget(historySectionTitle(QStringLiteral("In your library")));
    column->addSpacing(2);
    const QPointer<HistoryLibraryRows> self(this);
    // Each card captures its index and looks the row up at the press. The range check covers a
    // card whose list has since become shorter, and the QPointer one that outlives this widget.
    for (qsizetype i = 0; i < _rows.size(); ++i)
        column->addWidget(historyLibraryRowCard(_rows.at(i), [self, i] {
            if (self && i < self->_rows.size())
                pushHistoryRoute(self->_router, self->_rows.at(i).location);
        }));
    layout()->addWidget(_body);
    // A layout shows what it is given a turn later; a press in that turn would find nothing.
    _body->show();
}

// Takes the same route as the card's press, without needing the card. Returns false, and goes
// nowhere, if no row has that title.
bool HistoryLibraryRows::tapRow(const QString &title) const
{
    for (const HistoryLibraryRowData &row : _rows)
        if (row.title == title) {
            pushHistoryRoute(_router, row.location);
            return true;
        }
    return false;
}

} // namespace lectorio
