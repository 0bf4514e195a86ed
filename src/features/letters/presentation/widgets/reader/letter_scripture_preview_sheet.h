#pragma once

// The preview of one passage a letter cites or the user linked: the
// reference, its verses in the reading translation and "Open In Bible".

#include "models/letters/letter_scripture_ref.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class BibleJsonService;

class KitText;
class LoadingRing;
class Router;

class LetterScripturePreviewSheet final : public QWidget {
    Q_OBJECT
public:
    // Without the text service the sheet offers the Bible alone.
    LetterScripturePreviewSheet(LetterScriptureRef ref, QString translationId, BibleJsonService *text,
                                std::function<void()> openInBible, QWidget *parent = nullptr);
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] QString previewText() const;
    void pressOpenInBible();

private:
    static QCoro::Task<> _load(QPointer<LetterScripturePreviewSheet> self, BibleJsonService *text,
                               LetterScriptureRef ref, QString translationId);
    void _show(const QString &text);

    bool _loading = true;
    LoadingRing *_ring;
    QWidget *_box;
    KitText *_preview;
    std::function<void()> _openInBible;
};

// "Open In Bible" closes the sheet, then goes (replacing the location) to the passage.
QCoro::Task<> showLetterScripturePreviewSheet(QPointer<QWidget> context, LetterScriptureRef ref, QString translationId,
                                              BibleJsonService *text, QPointer<Router> router);

} // namespace lectorio
