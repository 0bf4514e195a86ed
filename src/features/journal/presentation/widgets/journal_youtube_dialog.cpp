/*
 * Asks for a video link in a modal panel and turns a link into a stored journal entry. The panel
 * hands its result back through the dialog's close as a QVariant, and the coroutine waiting on the
 * dialog unwraps it into an optional string. Starting an entry is a separate step that takes its
 * link as given, without testing it again. That step stores the entry, may open its page, and then
 * begins the ingest detached.
 */
#include "features/journal/presentation/widgets/journal_youtube_dialog.h"

#include "features/journal/application/journal_ingest_launcher.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_youtube_links.h"
#include "features/journal/presentation/widgets/journal_dialog_parts.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

QWidget *youtubeDialogPanel(BarrierDialog &dialog)
{
    QWidget *panel = journalDialogPanel(QStringLiteral("journal-youtube-dialog"));
    auto *column = paddedColumn(panel, QMargins(24, 22, 24, 14), 12);
    column->addWidget(new KitText(QStringLiteral("YouTube sermon"), {.font = kitFont(20, 700)}));
    column->addWidget(new KitText(QStringLiteral("Paste a link to a sermon, Bible teaching, or theological talk. "
                                                 "We'll summarize it from the video's transcript."),
                                  {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }}));
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("journal-youtube-field"));
    field->setPlaceholderText(QStringLiteral("https://youtube.com/watch?v=\u2026"));
    field->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    field->setMinimumHeight(40);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 10px; "
                                        "background: %2; color: %3; }")
                             .arg(AppColors::border().name(), AppColors::background().name(), AppColors::text().name()));
    column->addWidget(field);
    auto *error = new KitText(QString(), {.font = kitFont(12), .colour = [] { return QColor(0xef, 0x44, 0x44); }});
    error->setObjectName(QStringLiteral("journal-youtube-error"));
    error->hide();
    column->addWidget(error);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    QPushButton *cancel = journalDialogButton(QStringLiteral("Cancel"), QStringLiteral("journal-youtube-cancel"), false);
    QPushButton *summarize = journalDialogButton(QStringLiteral("Summarize"), QStringLiteral("journal-youtube-summarize"), true);
    actions->addWidget(cancel);
    actions->addWidget(summarize);
    column->addLayout(actions);

    // Becomes null once the dialog is destroyed, so a late click or Return does not reach a dead
    // dialog.
    QPointer<BarrierDialog> guard(&dialog);
    // Shared by the Summarize button and the Return key. The trimmed text is both what is tested
    // and what is handed back, so spaces pasted around a link neither fail the test nor reach the
    // caller. A refused link leaves the dialog open with the typed text kept.
    const auto submit = [guard, field, error] {
        const QString link = field->text().trimmed();
        if (looksLikeYoutubeLink(link)) {
            if (guard)
                guard->close(QVariant(link));
            return;
        }
        error->setText(QStringLiteral("Enter a valid YouTube link."));
        error->show();
        // The error label was hidden and took no room in the column, so the dialog has to be laid
        // out again once it appears.
        if (guard)
            guard->relayout();
    };
    QObject::connect(summarize, &QPushButton::clicked, panel, submit);
    markDefaultAction(summarize);
    QObject::connect(field, &QLineEdit::returnPressed, panel, submit);
    QObject::connect(cancel, &QPushButton::clicked, panel, [guard] {
        if (guard)
            guard->close();
    });
    // Runs on a later turn of the event loop, after this function has returned the panel to the
    // dialog. With the field as context object, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return panel;
}

} // namespace

QCoro::Task<std::optional<QString>> showJournalYoutubeDialog(QPointer<QWidget> context)
{
    BarrierDialogOptions options;
    options.maxWidth = 440;
    std::function<QWidget *(BarrierDialog &)> build = [](BarrierDialog &dialog) { return youtubeDialogPanel(dialog); };
    QCoro::Task<std::optional<QVariant>> showing = showBarrierDialog(std::move(context), std::move(build), options);
    const std::optional<QVariant> result = co_await std::move(showing);
    // No result means the dialog ended without a link, which stays distinct from an accepted
    // string.
    if (!result)
        co_return std::nullopt;
    co_return result->toString();
}

QCoro::Task<JournalEntry> startJournalYoutubeEntry(QPointer<QWidget> context, QPointer<JournalStore> store,
                                                   QPointer<Router> router, QString link, JournalYoutubeStart start)
{
    // Built once and used for storing, for the route and for the ingest, so all three carry the
    // same id: an id of "abc" opens "/journal/abc".
    const JournalEntry entry = newJournalYoutubeEntry(link, start.title, MicroDateTime::now());
    if (store) {
        // Built before the wait: g++ 12 destroys a temporary argument of an awaited call twice.
        QCoro::Task<> adding = store->addEntry(entry);
        co_await std::move(adding);
    }
    // Comes after the wait so that the entry is already stored when its page opens. The context is
    // tested here because the widget may have gone during the wait, and then nothing is pushed.
    if (start.openDetail && context && router)
        router->push(QStringLiteral("/journal/") + entry.id);
    // Reached whether or not the page was opened.
    startDetached(runJournalIngest(entry, store, std::nullopt, link));
    co_return entry;
}

} // namespace lectorio
