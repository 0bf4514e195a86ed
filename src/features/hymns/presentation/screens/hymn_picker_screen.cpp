/*
 * Loads a hymn library, filters it by the typed query and makes a tappable card of each match; a
 * tap sends that hymn back to the page that pushed the picker. match() stores the filtered list in
 * _matching and returns its size, and matchCard() reads the same list by index, so match() must
 * have run first. The library is read at construction and again whenever hymn storage reports a
 * change.
 */
#include "features/hymns/presentation/screens/hymn_picker_screen.h"

#include "shared/navigation/router_result.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/hymn_storage_service.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// Shared by the painted face and the InteractiveCard around it, so the corners of the two stay
// equal.
constexpr double kHymnPickerCardRadius = 12;

QWidget *hymnPickerCard(const Hymn &hymn, std::function<void()> onTap)
{
    auto *face = new DecoratedBox([] { return stainedGlassCardDecoration(kHymnPickerCardRadius); });
    auto *column = paddedColumn(face, QMargins(16, 12, 16, 12), 3);
    column->addWidget(new KitText(hymn.title, {.font = kitFont(15, 700), .colour = &AppColors::text, .maxLines = 2}));
    if (hymn.author && !hymn.author->isEmpty())
        column->addWidget(new KitText(*hymn.author, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(kHymnPickerCardRadius));
    card->setObjectName(QStringLiteral("HymnPickerCard:") + hymn.id);
    return card;
}

QCoro::Task<HymnLibrary> installedHymnLibrary() { return HymnDataService::instance().load(); }

} // namespace

QList<Hymn> hymnPickerMatches(const QList<Hymn> &hymns, const QString &query)
{
    // Trimming makes a query of spaces count as empty, and "  Grace " searches for "grace".
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return hymns;
    QList<Hymn> matches;
    // A missing author or first line becomes an empty string, which cannot contain the non-empty
    // needle, so it never matches.
    for (const Hymn &hymn : hymns)
        if (hymn.title.toLower().contains(needle) || hymn.author.value_or(QString()).toLower().contains(needle)
            || hymn.firstLine.value_or(QString()).toLower().contains(needle))
            matches.append(hymn);
    return matches;
}

HymnPickerScreen::HymnPickerScreen(QString subtitle, Router &router, LibraryLoader loader, QWidget *parent)
    : LibraryPickerScreen({.title = QStringLiteral("Pick a Hymn"),
                           .searchHint = QStringLiteral("Search hymns…"),
                           .name = QStringLiteral("HymnPicker"),
                           .nothingInstalled = QStringLiteral("No hymnals are installed. Install one from Library first, "
                                                              "then come back here to reference a hymn."),
                           .noMatch = QStringLiteral("No hymns match your filter.")},
                          std::move(subtitle), router, parent),
      _loader(loader ? std::move(loader) : LibraryLoader(&installedHymnLibrary))
{
    connect(&HymnStorageService::instance(), &HymnStorageService::changed, this,
            [this] { startDetached(reloadInto(_library, _loader)); });
    // Called here because a virtual call from the base constructor would not reach this class's
    // overrides. It draws the page before the load below is started.
    rebuild();
    startDetached(reloadInto(_library, _loader));
}

void HymnPickerScreen::pick(const Hymn &hymn) { pickValue(QVariant::fromValue(hymn)); }

int HymnPickerScreen::match()
{
    _matching = hymnPickerMatches(_library.hymns, query());
    return int(_matching.size());
}

std::pair<QWidget *, QString> HymnPickerScreen::matchCard(int index)
{
    const Hymn &hymn = _matching.at(index);
    // The tap closure can outlive both the screen and the current _matching list, so it holds a
    // guarded pointer and its own copy of the hymn.
    QPointer<HymnPickerScreen> self(this);
    return {hymnPickerCard(hymn, [self, hymn] {
                if (self)
                    self->pick(hymn);
            }),
            hymn.id};
}

QCoro::Task<std::optional<Hymn>> pickHymnFromLibrary(QPointer<Router> router, QString subtitle)
{
    // Encoding keeps a subtitle such as "Faith & Hope" whole; a bare ampersand would end the query
    // parameter.
    return pushAwaitingValue<Hymn>(router, QStringLiteral("/hymns/pick?subtitle=") + encodeUriComponent(subtitle));
}

} // namespace lectorio
