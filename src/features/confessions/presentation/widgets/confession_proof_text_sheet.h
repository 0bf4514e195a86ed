#pragma once

// The bottom sheet of one proof text: its citation, the verses in the
// reading translation and "Open In Bible", which closes the sheet first.

#include "models/confessions/confession_proof_text.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class BibleJsonService;

class KitText;
class LoadingRing;
class Router;

class ConfessionProofTextPreviewSheet final : public QWidget {
    Q_OBJECT
public:
    // Starts loading the preview (none without the text service); `openInBible`
    // closes the sheet and navigates.
    ConfessionProofTextPreviewSheet(ConfessionProofText proof, QString translationId, BibleJsonService *text,
                                    std::function<void()> openInBible, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    // The preview box's text once loaded.
    [[nodiscard]] QString previewText() const;
    // The renumbering line, empty when the numbering is the same.
    [[nodiscard]] QString renumberingText() const { return _renumbering; }
    void pressOpenInBible();

private:
    static QCoro::Task<> loadPreview(QPointer<ConfessionProofTextPreviewSheet> self, BibleJsonService *text,
                                     ConfessionProofText proof, QString translationId);
    void showPreview(const QString &text);

    bool _loading = true;
    QString _renumbering;
    LoadingRing *_ring;
    QWidget *_box;
    KitText *_preview;
    std::function<void()> _openInBible;
};

// Opens the sheet over the context's window and completes when it closes;
// "Open In Bible" goes (replacing the location) to the passage through the router.
QCoro::Task<> showConfessionProofTextPreviewSheet(QPointer<QWidget> context, ConfessionProofText proof,
                                                  QString translationId, BibleJsonService *text,
                                                  QPointer<Router> router);

} // namespace lectorio
