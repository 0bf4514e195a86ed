/*
 * Builds the label dialog and writes the chosen label to the store. The text field is the one
 * source of the value: suggestions and "Remove" change the field, and saving reads it. Each edit
 * is clipped to the limit and counted again. Saving runs detached and closes the dialog once the
 * store's update is done, which also completes the coroutine that showed it.
 */
#include "features/journal/presentation/widgets/journal_label_dialog.h"

#include "features/journal/application/journal_entry_actions.h"
#include "features/journal/application/journal_new_entries.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_dialog_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

class JournalLabelPill final : public TapSurface {
public:
    JournalLabelPill(QString label, std::function<void()> onTap) : TapSurface(std::move(onTap)), _label(std::move(label))
    {
        setObjectName(QStringLiteral("journal-label-suggestion"));
        setAccessibleName(_label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The 20 and 8 are 10 at each side and 4 above and below; the font must match the one in
        // paintEvent().
        const QFontMetricsF metrics(kitFont(11, 600));
        return {int(std::ceil(metrics.horizontalAdvance(_label) + 20)), int(std::ceil(metrics.height() + 8))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintPill(painter, QRectF(rect()), AppColors::background(), AppColors::border());
        painter.setFont(kitFont(11, 600));
        painter.setPen(AppColors::textSecondary());
        painter.drawText(QRectF(rect()), Qt::AlignCenter, _label);
    }

private:
    QString _label;
};

// The dialog may be gone by the time the store has finished, hence the guarded pointer and the
// check before closing. The id and label are taken by value so that they live as long as the
// coroutine.
QCoro::Task<> saveJournalLabel(QPointer<BarrierDialog> dialog, QPointer<JournalStore> store, QString entryId,
                               QString label)
{
    QCoro::Task<> saving = setJournalLabel(store, entryId, label);
    co_await std::move(saving);
    if (dialog)
        dialog->close();
}

QWidget *journalLabelPanel(BarrierDialog &dialog, const JournalEntry &entry, QPointer<JournalStore> store,
                           const QStringList &suggestions)
{
    QWidget *panel = journalDialogPanel(QStringLiteral("journal-label-dialog"));
    auto *column = paddedColumn(panel, QMargins(24, 22, 24, 14), 0);
    column->addWidget(new KitText(QStringLiteral("Label"), {.font = kitFont(20, 700)}));
    column->addSpacing(14);
    auto *field = new QLineEdit(entry.label);
    field->setObjectName(QStringLiteral("journal-label-field"));
    field->setPlaceholderText(QStringLiteral("e.g. Sermon series"));
    field->setFont(kitFont(14));
    field->setMinimumHeight(40);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 10px; }")
                             .arg(AppColors::border().name()));
    column->addWidget(field);
    auto *counter = new KitText(QString(), {.font = kitFont(11), .colour = [] { return AppColors::textMuted(); },
                                            .alignment = Qt::AlignRight | Qt::AlignTop});
    counter->setObjectName(QStringLiteral("journal-label-counter"));
    column->addSpacing(4);
    column->addWidget(counter);
    // Captures the two pointers by value, because the signal connection below keeps a copy after
    // this function has returned.
    const auto count = [field, counter] {
        counter->setText(QString::number(journalLabelLength(field->text())) + QLatin1Char('/')
                         + QString::number(kJournalLabelMaxLength));
    };
    // The limit counts what the user sees as characters, not code units.
    QObject::connect(field, &QLineEdit::textChanged, counter, [field, count](const QString &text) {
        const QString clipped = journalLabelClipped(text);
        // setText() emits textChanged again, so this handler runs a second time with the clipped
        // text, finds nothing to cut and updates the counter. The comparison is what ends that
        // loop.
        if (clipped != text)
            field->setText(clipped);
        count();
    });
    // The field got its text before the signal was connected, so the first count has to be made by
    // hand.
    count();
    if (!suggestions.isEmpty()) {
        column->addSpacing(10);
        auto *pills = new QWidget;
        auto *flow = new WrapLayout(6, 6, Qt::AlignLeft, pills);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &label : suggestions)
            flow->addWidget(new JournalLabelPill(label, [field, label] { field->setText(label); }));
        column->addWidget(pills);
    }
    column->addSpacing(16);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    QPointer<BarrierDialog> guard(&dialog);
    // Each connection below holds its own copy of save. The shared flag makes them act as one, so
    // pressing Return and then clicking "Save" starts a single save.
    auto saving = std::make_shared<bool>(false);
    const auto save = [guard, store, id = entry.id, field, saving] {
        if (*saving)
            return;
        *saving = true;
        // The text is read now, not when the dialog was built, and is passed on by value since the
        // save goes on after this handler returns.
        startDetached(saveJournalLabel(guard, store, id, field->text().trimmed()));
    };
    // Offered only when the entry already has a label to take away.
    if (!entry.label.isEmpty()) {
        QPushButton *remove = journalDialogButton(QStringLiteral("Remove"), QStringLiteral("journal-label-remove"), false);
        QObject::connect(remove, &QPushButton::clicked, panel, [field, save] {
            // Clearing must come first, because save() takes whatever the field holds; the label
            // saved is then empty.
            field->clear();
            save();
        });
        actions->addWidget(remove);
    }
    QPushButton *cancel = journalDialogButton(QStringLiteral("Cancel"), QStringLiteral("journal-label-cancel"), false);
    QObject::connect(cancel, &QPushButton::clicked, panel, [guard] {
        if (guard)
            guard->close();
    });
    actions->addWidget(cancel);
    QPushButton *saveButton = journalDialogButton(QStringLiteral("Save"), QStringLiteral("journal-label-save"), true);
    QObject::connect(saveButton, &QPushButton::clicked, panel, save);
    markDefaultAction(saveButton);
    QObject::connect(field, &QLineEdit::returnPressed, panel, save);
    actions->addWidget(saveButton);
    column->addLayout(actions);
    // Waits for the event loop, as the panel is not yet part of a shown dialog here. With the
    // field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return panel;
}

} // namespace

QCoro::Task<> showJournalLabelDialog(QPointer<QWidget> context, JournalEntry entry, QPointer<JournalStore> store)
{
    // Read once before the dialog opens, so labels changed meanwhile do not show up. A store that
    // is already gone gives no suggestions.
    const QStringList suggestions = store ? journalLabelSuggestions(store->entries(), entry.id) : QStringList();
    BarrierDialogOptions options;
    options.maxWidth = 420;
    std::function<QWidget *(BarrierDialog &)> build = [entry, store, suggestions](BarrierDialog &dialog) {
        return journalLabelPanel(dialog, entry, store, suggestions);
    };
    QCoro::Task<std::optional<QVariant>> showing = showBarrierDialog(std::move(context), std::move(build), options);
    // The dialog's result is ignored, since the save has already gone to the store by itself.
    co_await std::move(showing);
}

} // namespace lectorio
