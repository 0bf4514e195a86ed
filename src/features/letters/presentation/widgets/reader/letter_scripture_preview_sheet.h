#pragma once

// The preview of one passage a letter cites or the user linked: the
// reference, its verses in the reading translation and "Open In Bible".

#include "models/letters/letter_scripture_ref.h"
#include "shared/widgets/sheets/passage_preview_sheet.h"

namespace lectorio {

class BibleJsonService;

class LetterScripturePreviewSheet final : public PassagePreviewSheet {
    Q_OBJECT
public:
    // Without the text service the sheet offers the Bible alone.
    LetterScripturePreviewSheet(LetterScriptureRef ref, QString translationId, BibleJsonService *text,
                                std::function<void()> openInBible, QWidget *parent = nullptr);

private:
    static QCoro::Task<> _load(QPointer<LetterScripturePreviewSheet> self, BibleJsonService *text,
                               LetterScriptureRef ref, QString translationId);
};

// "Open In Bible" closes the sheet, then goes (replacing the location) to the passage.
QCoro::Task<> showLetterScripturePreviewSheet(QPointer<QWidget> context, LetterScriptureRef ref, QString translationId,
                                              BibleJsonService *text, QPointer<Router> router);

} // namespace lectorio
