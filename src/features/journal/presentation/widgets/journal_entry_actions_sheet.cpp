/*
 * Shows the actions of a journal entry and carries out the one chosen. Each row closes the sheet
 * with its action as a number, which is turned back into the action for the caller, who then
 * passes it to the runner. The runner sends it on to the store, a dialog, the lock's gate or the
 * PDF share. These steps are coroutines, so widgets and the store are held through QPointer and
 * may be gone after each wait.
 */
#include "features/journal/presentation/widgets/journal_entry_actions_sheet.h"

#include "features/journal/application/journal_new_entries.h"
#include "features/journal/application/journal_pdf_text.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_dialog_parts.h"
#include "features/journal/presentation/widgets/journal_entry_pdf.h"
#include "features/journal/presentation/widgets/journal_label_dialog.h"
#include "platform/biometric_auth.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/share_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace lectorio {

JournalActionRowTile::JournalActionRowTile(JournalEntryActionRow row, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _row(std::move(row))
{
    setObjectName(QStringLiteral("journal-action-row"));
    setAccessibleName(_row.text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize JournalActionRowTile::sizeHint() const
{
    // The taller of the icon (20) and the text line decides, plus 13 above and below: a line of 18
    // gives 20 + 26 = 46.
    return {320, int(std::ceil(std::max(20.0, QFontMetricsF(kitFont(14.5, 600)).height()) + 2 * 13))};
}

void JournalActionRowTile::pressChanged(bool) { update(); }

void JournalActionRowTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPainterPath shape = roundedPath(QRectF(rect()), CornerRadii::all(14));
    painter.fillPath(shape, AppColors::surface());
    // The press is a faint layer of the text colour over the surface, so it has to be filled after
    // the surface and before icon and text.
    if (isPressed())
        painter.fillPath(shape, withAlpha(AppColors::text(), 0.06));
    const QColor ink = _row.destructive ? AppColors::primary() : AppColors::text();
    paintIcon(painter, QRectF(14, (height() - 20) / 2.0, 20, 20), _row.icon, std::nullopt, ink, 20);
    const QFont font = kitFont(14.5, 600);
    painter.setFont(font);
    painter.setPen(ink);
    // Inset, icon and gap add up to 46, and 14 stay free on the right: a row 320 wide leaves 260
    // for the text before it is elided.
    const double left = 14 + 20 + 12;
    const double width = this->width() - left - 14;
    painter.drawText(QRectF(left, 0, width, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(_row.text, Qt::ElideRight, width));
}

QCoro::Task<std::optional<JournalEntryAction>> showJournalEntryActionsSheet(QPointer<QWidget> context, JournalEntry entry)
{
    // The entry is captured by copy because the sheet calls this while the coroutine is suspended,
    // and the builder must not depend on the caller's object.
    std::function<QWidget *(ModalSheet &)> build = [entry](ModalSheet &sheet) -> QWidget * {
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("journal-entry-actions"));
        auto *column = paddedColumn(content, QMargins(16, 0, 16, 14), 0);
        column->addWidget(new KitText(journalEntryActionsHeading(entry),
                                      {.font = kitFont(13, 600),
                                       .colour = [] { return AppColors::textSecondary(); },
                                       .wrap = false,
                                       .alignment = Qt::AlignHCenter | Qt::AlignTop}));
        column->addSpacing(12);
        // The tiles' callbacks outlive this function, so they hold the sheet weakly and do nothing
        // once it is gone.
        QPointer<ModalSheet> guard(&sheet);
        for (const JournalEntryActionRow &row : journalEntryActionRows(entry, shareIconForThisPlatform())) {
            // The action is copied out of the row, since the loop variable refers to a list that
            // ends with the loop.
            column->addWidget(new JournalActionRowTile(row, [guard, action = row.action] {
                if (guard)
                    guard->close(QVariant(int(action)));
            }));
            column->addSpacing(8);
        }
        return content;
    };
    QCoro::Task<std::optional<int>> showing = showJournalChoiceSheet(std::move(context), std::move(build));
    const std::optional<int> chosen = co_await std::move(showing);
    if (!chosen)
        co_return std::nullopt;
    // Reverses the cast made in the tile's callback. The value comes only from the rows built
    // above, so it names an existing action.
    co_return JournalEntryAction(*chosen);
}

// Asks first whether a prompt is available and only then shows it. With a prompt, its answer is
// the result, so a refusal yields false.
QCoro::Task<bool> journalEntryAuthGate()
{
    QCoro::Task<bool> asking = BiometricAuth::isAvailable();
    if (!co_await std::move(asking))
        co_return true;
    QCoro::Task<bool> confirming = BiometricAuth::authenticate(QStringLiteral("Unlock this journal entry"));
    co_return co_await std::move(confirming);
}

QCoro::Task<bool> confirmDeleteJournalEntry(QPointer<QWidget> context, QPointer<JournalStore> store, JournalEntry entry)
{
    QCoro::Task<std::optional<int>> asking = showAlertDialog(
        context, QStringLiteral("Delete entry"),
        QStringLiteral("Delete \"") + entry.title + QStringLiteral("\"? This can't be undone."),
        {{QStringLiteral("Cancel")}, {QStringLiteral("Delete"), AlertAction::Tone::destructive}});
    const std::optional<int> answer = co_await std::move(asking);
    // The answer is the index of the button: 0 for Cancel, 1 for Delete. A dismissed dialog has no
    // value and so also differs from 1. The store is checked only now because it may have been
    // destroyed while the dialog was open.
    if (answer != 1 || !store)
        co_return false;
    QCoro::Task<> removing = store->removeEntry(entry.id);
    co_await std::move(removing);
    co_return true;
}

namespace {

// Builds the whole PDF in memory, then hands it to the save step with a file name derived from the
// entry. The try block covers the building alone; an exception from saving travels on to the
// awaiting caller.
QCoro::Task<> shareJournalEntryPdf(QPointer<QWidget> context, JournalEntry entry)
{
    QByteArray bytes;
    try {
        QCoro::Task<QByteArray> building = JournalPdfShare::current().build(entry);
        bytes = co_await std::move(building);
    } catch (const std::exception &) {
        // A handler may not contain co_await, so the message is started detached and this
        // coroutine ends without waiting for it. With the page gone there is nowhere to show it.
        if (context)
            startDetached(showSnackBar(context, kJournalPdfFailed, std::chrono::seconds(4)));
        co_return;
    }
    QCoro::Task<> saving = JournalPdfShare::current().save(context, std::move(bytes), journalPdfFilename(entry));
    co_await std::move(saving);
}

} // namespace

// Takes the entry by value, so the coroutine keeps its own copy across every wait. That copy is a
// snapshot: it decides the direction of the lock, while the store is addressed by the entry's id.
QCoro::Task<> runJournalEntryAction(QPointer<QWidget> context, QPointer<JournalStore> store, JournalEntry entry,
                                    JournalEntryAction action)
{
    switch (action) {
    case JournalEntryAction::pin: {
        QCoro::Task<> pinning = toggleJournalPin(store, entry.id);
        co_await std::move(pinning);
        break;
    }
    case JournalEntryAction::label: {
        QCoro::Task<> labelling = showJournalLabelDialog(context, entry, store);
        co_await std::move(labelling);
        break;
    }
    case JournalEntryAction::lock: {
        // Only unlocking passes the gate; locking an open entry needs no confirmation. A refusal
        // leaves the entry locked.
        if (entry.locked) {
            QCoro::Task<bool> gate = journalEntryAuthGate();
            if (!co_await std::move(gate))
                break;
        }
        QCoro::Task<> locking = setJournalLocked(store, entry.id, !entry.locked);
        co_await std::move(locking);
        break;
    }
    case JournalEntryAction::share: {
        QCoro::Task<> sharing = shareJournalEntryPdf(context, entry);
        co_await std::move(sharing);
        break;
    }
    case JournalEntryAction::duplicate: {
        if (!store)
            break;
        // The store's current entry: one that finished meanwhile is copied finished, a gone one not at all.
        const std::optional<JournalEntry> current = store->byId(entry.id);
        if (!current)
            break;
        QCoro::Task<> adding = store->addEntry(duplicateJournalEntry(*current, MicroDateTime::now()));
        co_await std::move(adding);
        break;
    }
    case JournalEntryAction::delete_: {
        QCoro::Task<bool> deleting = confirmDeleteJournalEntry(context, store, entry);
        // The result is not needed here: the confirmation removes the entry itself, and a
        // cancelled one changes nothing.
        co_await std::move(deleting);
        break;
    }
    }
}

} // namespace lectorio
