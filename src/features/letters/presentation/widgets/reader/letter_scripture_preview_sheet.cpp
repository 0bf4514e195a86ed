#include "features/letters/presentation/widgets/reader/letter_scripture_preview_sheet.h"

#include "features/letters/application/letter_scripture_preview.h"
#include "features/letters/application/letter_scripture_refs.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/sheet_action_button.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDebug>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

LetterScripturePreviewSheet::LetterScripturePreviewSheet(LetterScriptureRef ref, QString translationId,
                                                         BibleJsonService *text, std::function<void()> openInBible,
                                                         QWidget *parent)
    : QWidget(parent), _openInBible(std::move(openInBible))
{
    setObjectName(QStringLiteral("LetterScripturePreviewSheet"));
    auto *column = paddedColumn(this, QMargins(20, 0, 20, 24), 0);
    column->addSpacing(4);
    column->addWidget(
        new KitText(QStringLiteral("Scripture reference"), {.font = kitFont(12, 600), .colour = &AppColors::textMuted}));
    column->addSpacing(8);
    column->addWidget(new KitText(formatScriptureRef(ref), {.font = kitFont(20, 800), .colour = &AppColors::text}));
    column->addSpacing(12);
    _ring = new LoadingRing(nullptr, 28, 3);
    column->addWidget(_ring, 0, Qt::AlignHCenter);
    _box = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::background(), .borderColor = AppColors::border(),
                             .radii = CornerRadii::all(12)};
    });
    auto *boxColumn = new QVBoxLayout(_box);
    boxColumn->setContentsMargins(14, 12, 14, 12);
    _preview = new KitText(QString(), {.font = kitFont(15), .colour = &AppColors::text, .lineHeight = 1.45});
    _preview->setObjectName(QStringLiteral("LetterScripturePreview"));
    boxColumn->addWidget(_preview);
    _box->hide();
    column->addWidget(_box);
    column->addSpacing(16);
    column->addWidget(SheetActionButton::openInBible([this] { pressOpenInBible(); }));
    startDetached(_load(this, text, std::move(ref), std::move(translationId)));
}

QString LetterScripturePreviewSheet::previewText() const { return _preview->text(); }

void LetterScripturePreviewSheet::pressOpenInBible()
{
    if (_openInBible)
        _openInBible();
}

void LetterScripturePreviewSheet::_show(const QString &text)
{
    _loading = false;
    _ring->hide();
    _preview->setText(text.isEmpty() ? kLetterPreviewEmpty : text);
    _box->show();
}

QCoro::Task<> LetterScripturePreviewSheet::_load(QPointer<LetterScripturePreviewSheet> self, BibleJsonService *bible,
                                                 LetterScriptureRef ref, QString translationId)
{
    QString text;
    try {
        if (bible) {
            QCoro::Task<QString> loading = loadLetterScripturePreview(*bible, std::move(ref), std::move(translationId));
            text = co_await std::move(loading);
        }
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[Letters] passage preview not read: %1")
                                    .arg(describeException(std::current_exception()));
    }
    if (self)
        self->_show(text);
}

QCoro::Task<> showLetterScripturePreviewSheet(QPointer<QWidget> context, LetterScriptureRef ref, QString translationId,
                                              BibleJsonService *text, QPointer<Router> router)
{
    const QString kOpen = QStringLiteral("openInBible");
    std::function<QWidget *(ModalSheet &)> builder = [ref, translationId, text, kOpen](ModalSheet &sheet) -> QWidget * {
        QPointer<ModalSheet> shown(&sheet);
        return new LetterScripturePreviewSheet(ref, translationId, text, [shown, kOpen] {
            if (shown)
                shown->close(kOpen);
        });
    };
    ModalSheetOptions options;
    options.background = AppColors::surface();
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(std::move(context), std::move(builder), options);
    const std::optional<QVariant> answer = co_await std::move(sheet);
    if (answer && answer->toString() == kOpen && router)
        router->go(letterScriptureBibleLocation(ref, translationId));
}

} // namespace lectorio
