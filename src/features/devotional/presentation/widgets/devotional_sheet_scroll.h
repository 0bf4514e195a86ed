#pragma once

// A vertical scroll area that asks for its content's whole height, so that
// a content-sized sheet grows with it up to the sheet's limit and scrolls
// beyond.

#include <QScrollArea>

namespace lectorio {

class DevotionalSheetScroll final : public QScrollArea {
    Q_OBJECT
public:
    // Takes the content as its widget.
    explicit DevotionalSheetScroll(QWidget *content, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace lectorio
