/*
 * Builds the credit sections of the About page, turning attribution tables and site settings into
 * source rows under titled sections. Three of the sections are filled once from constants and
 * configuration. The library section instead follows a provider: it shows a status line while the
 * citation record is loading or has failed, and is emptied and refilled on each change signal.
 * Object names given to shelves and rows identify them later, and the list of shown shelves is
 * read back from those names.
 */
#include "features/settings/presentation/widgets/about/about_source_lists.h"

#include "config/outside_sites.h"
#include "constants/edition_sources.h"
#include "constants/lexicon_attributions.h"
#include "features/settings/presentation/widgets/about/about_source_rows.h"
#include "services/library/library_citations_provider.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// Puts the layout on the host as well as returning it, which is why rebuild() can later reach it
// through _body->layout().
QVBoxLayout *sourceColumn(QWidget *host)
{
    auto *layout = flushColumn(host, 4);
    return layout;
}

// Leaves the detail text empty, so these credits are a single line without a second one beneath.
AboutSourceRow *dataSourceLink(const QString &label, const QString &licence, const QString &link)
{
    return new AboutSourceRow({.title = label, .trailing = licence, .link = link});
}

// A citation without a period gives an empty trailing text, for which the row creates no label.
// The detail line is italic while the citation is pending.
QWidget *librarySourceRow(const LibraryCitation &citation)
{
    auto *row = new AboutSourceRow({.title = citation.title,
                                    .trailing = citation.period.value_or(QString()),
                                    .detail = citation.source,
                                    .italicDetail = citation.isPending(),
                                    .link = citation.sourceUrl});
    // Replaces the general name set by the row's constructor, so this has to come after
    // construction. The id makes one edition's row findable.
    row->setObjectName(QStringLiteral("AboutLibrarySourceRow:") + citation.id);
    return row;
}

// The title is stored in the object name behind a fixed prefix that shownShelves() cuts off again,
// so the two must change together.
QWidget *libraryShelf(const LibraryShelf &shelf)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("AboutShelf:") + shelf.title);
    QVBoxLayout *layout = sourceColumn(box);
    layout->addWidget(new KitText(shelf.title, {.font = kitFont(13, 700), .colour = &AppColors::text}));
    // The note is optional and may also be present but empty; both cases add no label, which would
    // otherwise leave a gap under the title.
    if (shelf.note && !shelf.note->isEmpty())
        layout->addWidget(new KitText(*shelf.note, {.font = kitFont(12), .colour = &AppColors::textMuted}));
    for (const LibraryCitation &citation : shelf.citations)
        layout->addWidget(librarySourceRow(citation));
    return box;
}

} // namespace

QWidget *aboutDataSources()
{
    auto *column = new QWidget;
    QVBoxLayout *layout = sourceColumn(column);
    layout->addWidget(aboutParagraph(QStringLiteral(
        "Greek & Hebrew lexicons are provided under open licenses that require attribution:")));
    // One row per table entry, so a lexicon added to the attributions is credited here without a
    // change to this code.
    for (const LexiconAttribution &attribution : lexiconAttributions())
        layout->addWidget(dataSourceLink(attribution.lexicon + QStringLiteral(" lexicons · ") + attribution.dataSource,
                                         attribution.license, attribution.sourceUrl));
    const CreditedSite crossReferences = crossReferenceDataSite();
    // The licence is written out here while the name and address come from the site settings, so
    // pointing the setting at another data set means checking this label too. The same holds for
    // the flame animation below.
    layout->addWidget(dataSourceLink(QStringLiteral("Cross-references · ") + crossReferences.name,
                                     QStringLiteral("CC BY 4.0"), crossReferences.url));
    const CreditedSite flame = streakFlameAnimation();
    layout->addWidget(dataSourceLink(QStringLiteral("Streak flame \"Dynamic Streak Fire\" · ") + flame.name,
                                     QStringLiteral("CC BY 4.0"), flame.url));
    // The section is returned without a parent, so the caller has to place it in a layout or
    // otherwise take ownership.
    return new DrawerUtilitySection(QStringLiteral("Data Sources"), column);
}

QWidget *aboutWordStudySources()
{
    auto *column = new QWidget;
    QVBoxLayout *layout = sourceColumn(column);
    layout->addWidget(aboutParagraph(QStringLiteral(
        "Greek & Hebrew word study — Strong's tags, top renderings, and occurrence counts — is derived from "
        "Strong's-tagged English Bibles. The WEB has no tagged edition of its own, so each of its tags is inherited "
        "from the BSB or KJV where the English matches, and the word drawer names which. When you read a translation "
        "with no tagged text at all (CSB, NASB, NKJV), word study is aligned to the modern-English BSB and says so — a "
        "word the BSB renders differently has no tag to show.")));
    // One label serves all three rows, so a source under other terms would need its own text.
    const QString publicDomain = QStringLiteral("Public Domain");
    const CreditedSite kjv = taggedKjvPublisher();
    const CreditedSite bsb = bsbInterlinearPublisher();
    const CreditedSite web = taggedWebPublisher();
    layout->addWidget(dataSourceLink(QStringLiteral("King James Version, Strong's tagged · ") + kjv.name, publicDomain, kjv.url));
    layout->addWidget(
        dataSourceLink(QStringLiteral("Berean Standard Bible reverse interlinear · ") + bsb.name, publicDomain, bsb.url));
    layout->addWidget(dataSourceLink(QStringLiteral("World English Bible · ") + web.name
                                         + QStringLiteral(" — tags inherited from BSB + KJV"),
                                     publicDomain, web.url));
    return new DrawerUtilitySection(QStringLiteral("Word Study Sources"), column);
}

AboutTextualEditions::AboutTextualEditions(QWidget *parent) : QWidget(parent)
{
    auto *column = new QWidget;
    QVBoxLayout *layout = sourceColumn(column);
    layout->addWidget(aboutParagraph(QStringLiteral(
        "The Editions panel compares how printed Greek and Hebrew editions read a verse, and lists variant readings "
        "from two open apparatuses. It reports edition agreement, not manuscript evidence. Sources, with the "
        "attribution their licenses ask for:")));
    for (const EditionSource &source : editionSources()) {
        // The detail line joins two fields of the entry, the credit and the rows text, with a
        // middle dot between them.
        auto *row = new AboutSourceRow({.title = source.title,
                                        .trailing = source.licence,
                                        .detail = source.credit + QStringLiteral(" · ") + source.rows,
                                        .link = source.url});
        row->setObjectName(QStringLiteral("EditionSourceRow"));
        layout->addWidget(row);
    }
    auto *outer = flushColumn(this);
    outer->addWidget(new DrawerUtilitySection(QStringLiteral("Textual Editions & Readings"), column));
}

// The provider is held by reference and must outlive this widget, as rebuild() reads its state
// each time.
AboutLibrarySources::AboutLibrarySources(LibraryCitationsProvider &provider, QWidget *parent)
    : QWidget(parent), _provider(provider), _body(new QWidget)
{
    auto *column = new QWidget;
    QVBoxLayout *layout = sourceColumn(column);
    layout->addWidget(aboutParagraph(QStringLiteral(
        "Every commentary, letter collection, confession and hymnal in the Library is taken from a printed edition "
        "old enough to be in the public domain, or from an open dataset that permits reuse. Each is named here with "
        "its editor and year, so a passage can be traced back to the page it came from. Tap an edition to open where "
        "its text was taken from.")));
    layout->addWidget(_body);
    // Gives _body the layout that rebuild() empties and fills, so it must run before the first
    // rebuild() below. The wider spacing sets shelves further apart than the rows within a shelf.
    sourceColumn(_body)->setSpacing(12);
    auto *outer = flushColumn(this);
    outer->addWidget(new DrawerUtilitySection(QStringLiteral("Library Editions"), column));
    // The order matters: connecting first means no change is missed, even one signalled during
    // ensureLoaded(). The direct rebuild() shows the present state at once, which also covers a
    // provider that had loaded earlier and has nothing new to signal.
    connect(&provider, &LibraryCitationsProvider::changed, this, &AboutLibrarySources::rebuild);
    rebuild();
    provider.ensureLoaded();
}

void AboutLibrarySources::rebuild()
{
    QLayout *layout = _body->layout();
    // takeAt hands over ownership of the item but does not touch its widget, so both are deleted,
    // the widget first because it is reached through the item. Deleting at once rather than later
    // also keeps old shelves out of shownShelves(), which looks at the children of _body.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    switch (_provider.state()) {
    case LibraryCitationsProvider::State::idle:
    case LibraryCitationsProvider::State::loading:
        layout->addWidget(aboutStatusText(QStringLiteral("Loading the citation record…")));
        return;
    case LibraryCitationsProvider::State::failed:
        layout->addWidget(aboutStatusText(QStringLiteral("The citation record could not be loaded. Reopen About to try again.")));
        return;
    case LibraryCitationsProvider::State::loaded:
        break;
    }
    // The record is dereferenced only here, after the switch has returned for the idle, loading
    // and failed states.
    const LibraryCitations &record = *_provider.record();
    // An incomplete record is still shown: the notice goes on top and the shelves follow it.
    if (!record.complete)
        layout->addWidget(aboutStatusText(QStringLiteral(
            "Offline — showing the editions installed on this device. Connect to list every edition in the catalog.")));
    // A shelf without citations is left out entirely, so no title stands above an empty list.
    for (const LibraryShelf &shelf : record.shelves)
        if (!shelf.citations.isEmpty())
            layout->addWidget(libraryShelf(shelf));
}

QStringList AboutLibrarySources::shownShelves() const
{
    QStringList titles;
    // Only direct children are searched, since the shelf boxes sit directly in _body and their
    // rows lie deeper. A status line is a direct child too, but its name lacks the prefix. The
    // prefix is 11 characters long, so "AboutShelf:Hymnals" gives "Hymnals".
    for (const QWidget *shelf : _body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (shelf->objectName().startsWith(QLatin1String("AboutShelf:")))
            titles.append(shelf->objectName().mid(11));
    return titles;
}

} // namespace lectorio
