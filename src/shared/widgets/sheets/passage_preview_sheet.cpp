/*
 * Shows a passage in a bottom sheet, first as a waiting ring and then as text, and can lead on to
 * the passage itself. The body starts with the ring visible and the box hidden; showPreview swaps
 * them when a subclass has the text. The button does not navigate: it runs the callback given by
 * showPassagePreviewSheet, which closes the sheet with a marker answer, and the awaiting coroutine
 * moves the router after that.
 */
#include "shared/widgets/sheets/passage_preview_sheet.h"

#include "shared/navigation/router.h"
#include "shared/widgets/buttons/sheet_action_button.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kOpenInBibleAnswer = QStringLiteral("openInBible");

BoxDecoration previewBoxDecoration()
{
    return BoxDecoration{
        .color = AppColors::background(), .borderColor = AppColors::border(), .radii = CornerRadii::all(12)};
}

} // namespace

PassagePreviewSheet::PassagePreviewSheet(const Heading &heading, std::function<void()> openInBible, QWidget *parent)
    : QWidget(parent), _openInBible(std::move(openInBible))
{
    // The sheet's own handle stands above this column.
    auto *column = paddedColumn(this, QMargins(20, 0, 20, 24), 0);
    column->addSpacing(4);
    column->addWidget(new KitText(heading.caption, {.font = kitFont(12, 600), .colour = &AppColors::textMuted}));
    column->addSpacing(8);
    column->addWidget(new KitText(heading.reference, {.font = heading.referenceFont, .colour = &AppColors::text}));
    // The widget comes ready made and is adopted by the column; without one the extra gap of 4 is
    // left out too.
    if (heading.underReference) {
        column->addSpacing(4);
        column->addWidget(heading.underReference);
    }
    column->addSpacing(12);
    _ring = new LoadingRing(nullptr, 28, 3);
    column->addWidget(_ring, 0, Qt::AlignHCenter);
    _box = new DecoratedBox(previewBoxDecoration);
    auto *boxColumn = new QVBoxLayout(_box);
    boxColumn->setContentsMargins(14, 12, 14, 12);
    _preview = new KitText(QString(), {.font = kitFont(15), .colour = &AppColors::text, .lineHeight = 1.45});
    _preview->setObjectName(heading.previewName);
    boxColumn->addWidget(_preview);
    _box->hide();
    column->addWidget(_box);
    column->addSpacing(16);
    column->addWidget(SheetActionButton::openInBible([this] { pressOpenInBible(); }));
}

QString PassagePreviewSheet::previewText() const
{
    return _preview->text();
}

void PassagePreviewSheet::pressOpenInBible()
{
    if (_openInBible)
        _openInBible();
}

// May be called again: a later text simply replaces the earlier one, since hiding the ring and
// showing the box repeat without effect.
void PassagePreviewSheet::showPreview(const QString &text)
{
    _loading = false;
    _ring->hide();
    _preview->setText(text);
    _box->show();
}

QCoro::Task<> showPassagePreviewSheet(QPointer<QWidget> context,
                                      std::function<QWidget *(std::function<void()> openInBible)> make,
                                      QPointer<Router> router, QString location)
{
    std::function<QWidget *(ModalSheet &)> builder = [make = std::move(make)](ModalSheet &sheet) -> QWidget * {
        QPointer<ModalSheet> shown(&sheet);
        return make([shown] {
            if (shown)
                shown->close(kOpenInBibleAnswer);
        });
    };
    ModalSheetOptions options;
    options.background = AppColors::surface();
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(std::move(context), std::move(builder), options);
    const std::optional<QVariant> answer = co_await std::move(sheet);
    // A sheet dismissed with no answer, or with a different one, leaves the location as it was.
    // The router is tested only now because it may have been destroyed while the sheet was open.
    if (answer && answer->toString() == kOpenInBibleAnswer && router)
        router->go(location);
}

} // namespace lectorio
