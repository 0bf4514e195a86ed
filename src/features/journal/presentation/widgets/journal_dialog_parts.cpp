/*
 * Builds the buttons, the choice sheet and the panel that journal dialogs are put together from.
 * The button and the panel are made without a parent, so the caller owns them until they join a
 * layout or get a parent. The sheet is a coroutine that resumes once its content closes it or the
 * user dismisses it.
 */
#include "features/journal/presentation/widgets/journal_dialog_parts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/text/literal_label.h"

#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "theme/app_colors.h"

#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace lectorio {

QPushButton *journalDialogButton(const QString &label, const QString &name, bool filled)
{
    auto *button = new QPushButton(literalLabel(label));
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    const QString primary = AppColors::primary().name();
    // The radius of 18 is half the minimum height of 36, which rounds the ends into half circles.
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: "
                                                  "18px; padding: 0 18px; font-weight: 600; }")
                                       .arg(primary)
                                 : QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                                                  "padding: 0 12px; font-weight: 600; }")
                                       .arg(primary));
    return button;
}

QCoro::Task<std::optional<int>> showJournalChoiceSheet(QPointer<QWidget> context,
                                                       std::function<QWidget *(ModalSheet &sheet)> build)
{
    ModalSheetOptions options{.background = AppColors::scaffold(), .topRadius = 20};
    QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(std::move(context), std::move(build), options);
    const std::optional<QVariant> chosen = co_await std::move(showing);
    // Dismissal stays apart from the number 0, which is a valid choice. The content must close
    // with a value QVariant can convert, since toInt answers 0 for others.
    if (!chosen)
        co_return std::nullopt;
    co_return chosen->toInt();
}

QWidget *journalDialogPanel(const QString &name)
{
    auto *panel = new QWidget;
    panel->setObjectName(name);
    fillBackground(*panel, AppColors::surface());
    return panel;
}

} // namespace lectorio
