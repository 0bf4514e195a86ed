#pragma once

// The "Downloads" card of the letters library: how many letters are saved
// and their size; hidden while none is. A tap opens the downloads sheet.

#include <QWidget>

namespace lectorio {

class KitText;
class Router;

class LettersDownloadsCard final : public QWidget {
    Q_OBJECT
public:
    explicit LettersDownloadsCard(Router &router, QWidget *parent = nullptr);

    [[nodiscard]] QString summary() const;
    void open();

private:
    void refresh();

    Router &_router;
    KitText *_summary;
};

} // namespace lectorio
