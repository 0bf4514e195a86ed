/*
 * Builds the preview sheet for one proof text and fills it in once the verses have loaded. The
 * renumbering line is worked out first, because both the base sheet's layout and the stored member
 * need it. The constructor then starts a detached load, which hands its result to the sheet only
 * if the sheet still exists.
 */
#include "features/confessions/presentation/widgets/confession_proof_text_sheet.h"

#include "features/confessions/application/confession_proof_text_preview.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

namespace lectorio {

namespace {

// Empty when the translation numbers the passage as the citation does.
QString renumberingOf(const ConfessionProofText &proof, const QString &translationId)
{
    const auto span = proofTextMappedSpan(proof, translationId);
    return span ? proofTextRenumberingLine(proof, translationId, *span) : QString();
}

KitText *renumberingLine(const QString &renumbering)
{
    // The null pointer stands for "no line", so a passage numbered alike in both places gets no
    // label under its citation.
    if (renumbering.isEmpty())
        return nullptr;
    auto *line = new KitText(renumbering, {.font = kitFont(12), .colour = &AppColors::textMuted});
    line->setObjectName(QStringLiteral("ProofTextRenumbering"));
    return line;
}

} // namespace

// Delegates so that the renumbering is computed once, before the base class is built. `proof` and
// `translationId` are copied rather than moved, since the same argument list also reads them for
// renumberingOf() and the evaluation order of arguments isn't fixed.
ConfessionProofTextPreviewSheet::ConfessionProofTextPreviewSheet(ConfessionProofText proof, QString translationId,
                                                                 BibleJsonService *text,
                                                                 std::function<void()> openInBible, QWidget *parent)
    : ConfessionProofTextPreviewSheet(proof, translationId, text, std::move(openInBible), parent,
                                      renumberingOf(proof, translationId))
{
}

// The base is initialized before `_renumbering`, so the string may be moved into the member only
// after the label has been made from it. In the same way `proof` stays intact until the body moves
// it into the load.
ConfessionProofTextPreviewSheet::ConfessionProofTextPreviewSheet(ConfessionProofText proof, QString translationId,
                                                                 BibleJsonService *text,
                                                                 std::function<void()> openInBible, QWidget *parent,
                                                                 QString renumbering)
    : PassagePreviewSheet({.caption = QStringLiteral("Proof Text"),
                           .reference = proof.citation,
                           .referenceFont = kitFont(18, 700),
                           .underReference = renumberingLine(renumbering),
                           .previewName = QStringLiteral("ProofTextPreview")},
                          std::move(openInBible), parent),
      _renumbering(std::move(renumbering))
{
    setObjectName(QStringLiteral("ConfessionProofTextPreviewSheet"));
    startDetached(loadPreview(this, text, std::move(proof), std::move(translationId)));
}

QCoro::Task<> ConfessionProofTextPreviewSheet::loadPreview(QPointer<ConfessionProofTextPreviewSheet> self,
                                                           BibleJsonService *bible, ConfessionProofText proof,
                                                           QString translationId)
{
    // Starts as the failure text, so a missing service and a thrown error both end in the same
    // message.
    QString text = kProofTextLoadFailed;
    try {
        if (bible)
            text = co_await loadProofTextPreview(*bible, std::move(proof), std::move(translationId));
    } catch (...) {
        text = kProofTextLoadFailed;
    }
    // The sheet may have been closed and destroyed during the wait, which leaves the pointer null
    // and the result dropped.
    if (self)
        self->showPreview(text);
}

QCoro::Task<> showConfessionProofTextPreviewSheet(QPointer<QWidget> context, ConfessionProofText proof,
                                                  QString translationId, BibleJsonService *text,
                                                  QPointer<Router> router)
{
    // The location is worked out in the same call that passes `proof` and `translationId` on, so
    // neither may be moved here.
    return showPassagePreviewSheetOf<ConfessionProofTextPreviewSheet>(
        std::move(context), std::move(router), proofTextBibleLocation(proof, translationId), proof, translationId, text);
}

} // namespace lectorio
