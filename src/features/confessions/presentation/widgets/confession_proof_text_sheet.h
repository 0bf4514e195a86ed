#pragma once

// The bottom sheet of one proof text: its citation, the verses in the
// reading translation and "Open In Bible", which closes the sheet first.

#include "models/confessions/confession_proof_text.h"
#include "shared/widgets/sheets/passage_preview_sheet.h"

namespace lectorio {

class BibleJsonService;

class ConfessionProofTextPreviewSheet final : public PassagePreviewSheet {
    Q_OBJECT
public:
    // Starts loading the preview (none without the text service); `openInBible`
    // closes the sheet and navigates.
    ConfessionProofTextPreviewSheet(ConfessionProofText proof, QString translationId, BibleJsonService *text,
                                    std::function<void()> openInBible, QWidget *parent = nullptr);

    // The renumbering line, empty when the numbering is the same.
    [[nodiscard]] QString renumberingText() const { return _renumbering; }

private:
    ConfessionProofTextPreviewSheet(ConfessionProofText proof, QString translationId, BibleJsonService *text,
                                    std::function<void()> openInBible, QWidget *parent, QString renumbering);
    static QCoro::Task<> loadPreview(QPointer<ConfessionProofTextPreviewSheet> self, BibleJsonService *text,
                                     ConfessionProofText proof, QString translationId);

    QString _renumbering;
};

// Opens the sheet over the context's window and completes when it closes;
// "Open In Bible" goes (replacing the location) to the passage through the router.
QCoro::Task<> showConfessionProofTextPreviewSheet(QPointer<QWidget> context, ConfessionProofText proof,
                                                  QString translationId, BibleJsonService *text,
                                                  QPointer<Router> router);

} // namespace lectorio
