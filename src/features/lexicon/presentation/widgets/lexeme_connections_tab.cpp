/*
 * Shows a word's connections as a map or as a list, under a header that carries the switch between
 * them. The constructor and showMap() both end in rebuild(), which drops the header and body and
 * makes new ones for the mode in _mapShown. In list mode a LexemeOrbitWatch drives the body: at
 * each change the body is emptied and listBody() supplies a loading note, an error note, an empty
 * note or the list.
 */
#include "features/lexicon/presentation/widgets/lexeme_connections_tab.h"

#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_connections_list.h"
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"
#include "features/lexicon/presentation/widgets/lexicon_orbit_map.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

LexemeConnectionsTab::LexemeConnectionsTab(LexemeMapServices services, std::optional<QString> strong, QWidget *parent)
    : QWidget(parent), _services(services), _strong(std::move(strong)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("LexemeConnectionsTab"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    rebuild();
}

void LexemeConnectionsTab::showMap(bool map)
{
    _mapShown = map;
    rebuild();
}

void LexemeConnectionsTab::rebuild()
{
    // Deletion waits because the switch sits in the old header and may still be running the
    // callback that led here.
    for (QWidget *old : {_header, _body})
        hideAndDeleteLater(old);
    // The watch goes at once, so it cannot refill the old body while that awaits deletion. In map
    // mode it is null, and delete then does nothing.
    delete _watch;
    _watch = nullptr;
    // Cleared so that orbitPanel() and list() give null for the mode not shown.
    _panel = nullptr;
    _list = nullptr;

    _header = new QWidget(this);
    auto *row = flushRow(_header, 12);
    row->addWidget(new KitText(QStringLiteral("Its renderings and their verses, the other originals your Bible calls by "
                                              "the same name, and the words around it. Tap anything to go to it."),
                               {.font = kitFont(12.5), .colour = &AppColors::textSecondary}, _header),
                   1);
    _toggle = new ListMapToggle(_mapShown, [this](bool map) { showMap(map); }, QStringLiteral("Connections"), _header);
    row->addWidget(_toggle, 0, Qt::AlignTop);
    _column->addWidget(_header);

    if (_mapShown) {
        _panel = new LexemeOrbitPanel(_services, _strong, this);
        _body = _panel;
    } else {
        _watch = new LexemeOrbitWatch(*_services.providers, _strong, this);
        _body = new QWidget(this);
        auto *column = flushColumn(_body);
        const auto fill = [this, column] {
            hideAndDeleteLayoutItems(column);
            column->addWidget(listBody());
        };
        // With _body as context, the connection ends when that body is destroyed, and fill never
        // uses a dead column.
        connect(_watch, &LexemeOrbitWatch::changed, _body, fill);
        // The first fill is made by hand, so the body has content before any change is signalled.
        fill();
    }
    _column->addWidget(_body);
    _header->show();
    _body->show();
}

QWidget *LexemeConnectionsTab::listBody()
{
    // The earlier list is being discarded, and three of the four states return without a new one.
    _list = nullptr;
    const LexemeOrbitCell *cell = _watch->cell();
    switch (lexemeOrbitState(cell)) {
    case LexemeOrbitState::loading:
        return lexiconOrbitLoading();
    case LexemeOrbitState::failed:
        return lexiconOrbitNote(QStringLiteral("The connections could not be gathered."));
    case LexemeOrbitState::empty:
        return lexiconOrbitNote(QStringLiteral("Nothing to list for this word yet."));
    case LexemeOrbitState::ready:
        break;
    }
    const QString family =
        _services.readingPreferences ? _services.readingPreferences->fontFamily() : QString();
    // The dereferences rely on the ready state; the other states have returned above.
    _list = new LexemeConnectionsList(***cell->value(), family, _services.router);
    return _list;
}

} // namespace lectorio
