#include "features/confessions/presentation/widgets/confession_proof_text_sheet.h"

#include "features/confessions/application/confession_proof_text_preview.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/sheet_action_button.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

BoxDecoration previewBoxDecoration()
{
    return BoxDecoration{.color = AppColors::background(), .borderColor = AppColors::border(), .radii = CornerRadii::all(12)};
}

} // namespace

ConfessionProofTextPreviewSheet::ConfessionProofTextPreviewSheet(ConfessionProofText proof, QString translationId,
                                                                 BibleJsonService *text,
                                                                 std::function<void()> openInBible, QWidget *parent)
    : QWidget(parent), _openInBible(std::move(openInBible))
{
    setObjectName(QStringLiteral("ConfessionProofTextPreviewSheet"));
    auto *column = new QVBoxLayout(this);
    // The sheet's own handle stands above this column.
    column->setContentsMargins(20, 0, 20, 24);
    column->setSpacing(0);
    column->addSpacing(4);
    column->addWidget(new KitText(QStringLiteral("Proof Text"), {.font = kitFont(12, 600), .colour = &AppColors::textMuted}));
    column->addSpacing(8);
    column->addWidget(new KitText(proof.citation, {.font = kitFont(18, 700), .colour = &AppColors::text}));
    if (const auto span = proofTextMappedSpan(proof, translationId)) {
        _renumbering = proofTextRenumberingLine(proof, translationId, *span);
        column->addSpacing(4);
        auto *line = new KitText(_renumbering, {.font = kitFont(12), .colour = &AppColors::textMuted});
        line->setObjectName(QStringLiteral("ProofTextRenumbering"));
        column->addWidget(line);
    }
    column->addSpacing(12);
    _ring = new LoadingRing(nullptr, 28, 3);
    column->addWidget(_ring, 0, Qt::AlignHCenter);
    _box = new DecoratedBox(previewBoxDecoration);
    auto *boxColumn = new QVBoxLayout(_box);
    boxColumn->setContentsMargins(14, 12, 14, 12);
    _preview = new KitText(QString(), {.font = kitFont(15), .colour = &AppColors::text, .lineHeight = 1.45});
    _preview->setObjectName(QStringLiteral("ProofTextPreview"));
    boxColumn->addWidget(_preview);
    _box->hide();
    column->addWidget(_box);
    column->addSpacing(16);
    column->addWidget(SheetActionButton::openInBible([this] { pressOpenInBible(); }));
    startDetached(loadPreview(this, text, std::move(proof), std::move(translationId)));
}

QString ConfessionProofTextPreviewSheet::previewText() const { return _preview->text(); }

void ConfessionProofTextPreviewSheet::pressOpenInBible()
{
    if (_openInBible)
        _openInBible();
}

void ConfessionProofTextPreviewSheet::showPreview(const QString &text)
{
    _loading = false;
    _ring->hide();
    _preview->setText(text);
    _box->show();
}

QCoro::Task<> ConfessionProofTextPreviewSheet::loadPreview(QPointer<ConfessionProofTextPreviewSheet> self,
                                                           BibleJsonService *bible, ConfessionProofText proof,
                                                           QString translationId)
{
    QString text = kProofTextLoadFailed;
    try {
        if (bible)
            text = co_await loadProofTextPreview(*bible, std::move(proof), std::move(translationId));
    } catch (...) {
        text = kProofTextLoadFailed;
    }
    if (self)
        self->showPreview(text);
}

namespace {

const QString kOpenInBibleAnswer = QStringLiteral("openInBible");

} // namespace

QCoro::Task<> showConfessionProofTextPreviewSheet(QPointer<QWidget> context, ConfessionProofText proof,
                                                  QString translationId, BibleJsonService *text,
                                                  QPointer<Router> router)
{
    std::function<QWidget *(ModalSheet &)> builder = [proof, translationId, text](ModalSheet &sheet) -> QWidget * {
        QPointer<ModalSheet> shown(&sheet);
        return new ConfessionProofTextPreviewSheet(proof, translationId, text, [shown] {
            if (shown)
                shown->close(kOpenInBibleAnswer);
        });
    };
    ModalSheetOptions options;
    options.background = AppColors::surface();
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(std::move(context), std::move(builder), options);
    const std::optional<QVariant> answer = co_await std::move(sheet);
    // Only once the sheet has closed, so the reader replaces the page under it.
    if (answer && answer->toString() == kOpenInBibleAnswer && router)
        router->go(proofTextBibleLocation(proof, translationId));
}

} // namespace lectorio
