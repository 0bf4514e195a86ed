#pragma once

// The body of a sheet that previews one passage: a muted caption, the
// reference, any line under it, a ring while the verses load, then the verses
// in a bordered box, and "Open In Bible".

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class KitText;
class LoadingRing;
class Router;

class PassagePreviewSheet : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] bool isLoading() const { return _loading; }
    // The preview box's text once loaded.
    [[nodiscard]] QString previewText() const;
    void pressOpenInBible();

protected:
    struct Heading final {
        QString caption;
        QString reference;
        QFont referenceFont;
        QWidget *underReference = nullptr; // none when empty
        QString previewName;               // the verses' object name
    };

    PassagePreviewSheet(const Heading &heading, std::function<void()> openInBible, QWidget *parent);
    // The ring gives way to the box with the text.
    void showPreview(const QString &text);

private:
    bool _loading = true;
    LoadingRing *_ring;
    QWidget *_box;
    KitText *_preview;
    std::function<void()> _openInBible;
};

// Opens the sheet `make` builds over the context's window and completes when
// it closes. The sheet's "Open In Bible" closes it, and only then goes
// (replacing the location) to `location`, so the reader replaces the page
// under it.
QCoro::Task<> showPassagePreviewSheet(QPointer<QWidget> context,
                                      std::function<QWidget *(std::function<void()> openInBible)> make,
                                      QPointer<Router> router, QString location);

// The same for a Sheet built from the arguments and its "Open In Bible".
template <class Sheet, class... Args>
QCoro::Task<> showPassagePreviewSheetOf(QPointer<QWidget> context, QPointer<Router> router, QString location,
                                        Args... args)
{
    return showPassagePreviewSheet(
        std::move(context),
        [args...](std::function<void()> openInBible) -> QWidget * { return new Sheet(args..., std::move(openInBible)); },
        std::move(router), std::move(location));
}

} // namespace lectorio
