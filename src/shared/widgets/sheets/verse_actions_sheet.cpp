/*
 * Builds the bottom sheet of actions on a Bible reference and carries out the one picked. Each
 * tile closes the sheet with its VerseAction as an int; showVerseActionsSheet awaits that value
 * and hands it to runVerseAction, which can also be called without a sheet. Opening goes straight
 * to the reader, while the other actions first await a passage from the study store and then push
 * a location made from its id. The context and the services are held as QPointers, because they
 * may be destroyed while a coroutine is suspended.
 */
#include "shared/widgets/sheets/verse_actions_sheet.h"

#include "shared/app/app_services.h"
#include "shared/widgets/sheets/action_tile.h"
#include "shared/widgets/sheets/ai_chat_sheet_hook.h"
#include "services/bible/reader/bible_reader_location.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/uri_encoding.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtDebug>

#include <array>

namespace lectorio {
namespace {

// One tile of the sheet. Both strings are wrapped in QLatin1String when the tile is made, so they
// have to stay within Latin-1.
struct VerseActionRow {
    VerseAction action;
    const char *icon;
    const char *text;
};

// The tiles appear in this order, and an action without a row gets no tile. An array size above
// the number of rows would add tiles made from null strings.
constexpr std::array<VerseActionRow, 5> kVerseActionRows{{
    {VerseAction::open, "menu_book", "Open in Bible"},
    {VerseAction::map, "hub", "View reference map"},
    {VerseAction::connections, "history_edu", "Fathers & commentators"},
    {VerseAction::note, "note_add", "Add a note"},
    {VerseAction::reference, "add_link", "Add a reference"},
}};

QWidget *verseActionsHeader(const QString &label, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = paddedRow(header, QMargins(20, 4, 20, 8), 10);
    row->addWidget(new KitIcon(QStringLiteral("menu_book"), 22, &AppColors::primary, header));
    row->addWidget(new KitText(label, {.font = kitFont(17, 700), .wrap = false}, header), 1);
    return header;
}

// The location an action other than "open" pushes for the passage.
QString verseActionLocation(VerseAction action, const QString &passageId)
{
    // The id lands in a path segment or a query value, so its reserved characters must not split
    // the location: an id "a&b" becomes "/add-note?passageId=a%26b".
    const QString id = encodeUriComponent(passageId);
    switch (action) {
    case VerseAction::map:
        return QStringLiteral("/diagram/") + id + QStringLiteral("?mode=reference&animate=1");
    case VerseAction::connections:
        return QStringLiteral("/diagram/") + id + QStringLiteral("?mode=connections");
    case VerseAction::note:
        return QStringLiteral("/add-note?passageId=") + id;
    case VerseAction::reference:
    // runVerseAction deals with "open" before it asks for a location, so the address below serves
    // "reference".
    case VerseAction::open:
        break;
    }
    return QStringLiteral("/add-reference?passageId=") + id;
}

void afterVerseActionNavigated(QWidget *context, const std::function<void()> &onNavigated)
{
    // On the "open" path nobody has tested the context, which may be gone; onNavigated still runs
    // then.
    if (context)
        closeAiChatSheetIfOpen(context);
    if (onNavigated)
        onNavigated();
}

} // namespace

VerseActionsServices verseActionsServices(AppServices &services, Router *router)
{
    return {router, &services.bibleStudyStore(), &services.translationStore()};
}

QCoro::Task<> showVerseActionsSheet(QPointer<QWidget> context, VerseActionsServices services, DetectedVerse verse,
                                    VerseActionsCallbacks callbacks)
{
    // Copied out for the builder, since verse and callbacks stay with the coroutine and are moved
    // from after the sheet has closed.
    const QString label = verse.label;
    const std::function<void()> onOpenInBible = callbacks.onOpenInBible;
    std::function<QWidget *(ModalSheet &)> build = [label, onOpenInBible](ModalSheet &sheet) -> QWidget * {
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("verseActionsSheet"));
        auto *column = paddedColumn(content, QMargins(0, 0, 0, 16), 0);
        column->addWidget(verseActionsHeader(label, content));
        for (const VerseActionRow &row : kVerseActionRows) {
            const VerseAction action = row.action;
            // onOpenInBible runs before the close and could take the sheet down with it, so the
            // tile holds the sheet weakly.
            QPointer<ModalSheet> sheetHandle(&sheet);
            column->addWidget(new ActionTile(
                QLatin1String(row.icon), QLatin1String(row.text),
                [action, onOpenInBible, sheetHandle] {
                    if (action == VerseAction::open && onOpenInBible)
                        onOpenInBible();
                    // The action travels as an int and is cast back to VerseAction after the await
                    // below.
                    if (sheetHandle)
                        sheetHandle->close(QVariant(int(action)));
                },
                content));
        }
        return content;
    };
    ModalSheetOptions options;
    options.background = AppColors::surface();
    options.topRadius = 16;
    const std::optional<QVariant> chosen = co_await showModalBottomSheet(context, std::move(build), options);
    if (!chosen)
        co_return;
    // openInstead replaces runVerseAction altogether: neither the chat sheet is closed here nor
    // onNavigated called. onOpenInBible has already run by now, from the tile.
    if (VerseAction(chosen->toInt()) == VerseAction::open && callbacks.openInstead) {
        callbacks.openInstead();
        co_return;
    }
    // Named before it is awaited: the callback must not be a temporary of the await.
    QCoro::Task<> run = runVerseAction(context, std::move(services), std::move(verse), VerseAction(chosen->toInt()),
                                       std::move(callbacks.onNavigated));
    co_await std::move(run);
}

QCoro::Task<> runVerseAction(QPointer<QWidget> context, VerseActionsServices services, DetectedVerse verse,
                             VerseAction action, std::function<void()> onNavigated)
{
    if (action == VerseAction::open) {
        if (!services.router)
            co_return;
        services.router->go(bibleVerseLocation(verse.bookId, verse.chapter, verse.verseStart));
        afterVerseActionNavigated(context, onNavigated);
        co_return;
    }
    if (!services.study)
        co_return;
    // Passages are made for a translation; "kjv" stands in when the translation store is gone.
    const QString translationId =
        services.translations ? services.translations->translationId() : QStringLiteral("kjv");
    std::optional<QString> passageId;
    try {
        passageId = co_await services.study->ensurePassageForRange(verse.bookId, verse.chapter, verse.verseStart,
                                                                   verse.verseEnd, translationId);
    } catch (const std::exception &error) {
        qWarning("[VerseActions] no passage for %s: %s", qPrintable(verse.label), error.what());
        co_return;
    }
    // Tested after the await, because the context or the router may have been destroyed during it.
    // A page is not pushed for a user who has left the place that asked for it.
    if (!passageId || !context || !services.router)
        co_return;
    services.router->push(verseActionLocation(action, *passageId));
    afterVerseActionNavigated(context, onNavigated);
}

} // namespace lectorio
