#include "features/letters/presentation/widgets/reader/letter_scripture_preview_sheet.h"

#include "features/letters/application/letter_scripture_preview.h"
#include "features/letters/application/letter_scripture_refs.h"
#include "shared/widgets/text/kit_text.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {

LetterScripturePreviewSheet::LetterScripturePreviewSheet(LetterScriptureRef ref, QString translationId,
                                                         BibleJsonService *text, std::function<void()> openInBible,
                                                         QWidget *parent)
    : PassagePreviewSheet({.caption = QStringLiteral("Scripture reference"),
                           .reference = formatScriptureRef(ref),
                           .referenceFont = kitFont(20, 800),
                           .previewName = QStringLiteral("LetterScripturePreview")},
                          std::move(openInBible), parent)
{
    setObjectName(QStringLiteral("LetterScripturePreviewSheet"));
    startDetached(_load(this, text, std::move(ref), std::move(translationId)));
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
        self->showPreview(text.isEmpty() ? kLetterPreviewEmpty : text);
}

QCoro::Task<> showLetterScripturePreviewSheet(QPointer<QWidget> context, LetterScriptureRef ref, QString translationId,
                                              BibleJsonService *text, QPointer<Router> router)
{
    return showPassagePreviewSheetOf<LetterScripturePreviewSheet>(
        std::move(context), std::move(router), letterScriptureBibleLocation(ref, translationId), ref, translationId, text);
}

} // namespace lectorio
