#pragma once

// The list of saved letters with their sizes: a tap opens the letter, the
// bin removes its narration and then its text.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class KitText;
class Router;

class LettersDownloadsSheetView final : public QWidget {
    Q_OBJECT
public:
    // onOpen closes the sheet and opens the letter.
    explicit LettersDownloadsSheetView(std::function<void(QString letterId)> onOpen, QWidget *parent = nullptr);

    [[nodiscard]] QString summary() const;
    // The saved letters' ids as listed, newest first.
    [[nodiscard]] QStringList listedIds() const { return _listed; }
    void openLetter(const QString &letterId);
    void removeLetter(const QString &letterId);

private:
    void rebuild();

    std::function<void(QString)> _onOpen;
    KitText *_summary;
    QWidget *_list;
    QStringList _listed;
};

// Opens the sheet over the window of the context; completes when it closes.
QCoro::Task<> showLettersDownloadsSheet(QPointer<QWidget> context, Router &router);

} // namespace lectorio
