#pragma once

// The heading the reader sets above the verse where a pericope starts: its
// title and, when it has a place in time, its date (and a "disputed" tag).

#include "models/chronology/pericope.h"

#include <QWidget>

namespace lectorio {

class PericopeHeading final : public QWidget {
    Q_OBJECT
public:
    explicit PericopeHeading(Pericope pericope, QWidget *parent = nullptr);

    [[nodiscard]] static double heightFor(const Pericope &pericope, double width);
    [[nodiscard]] const Pericope &pericope() const { return _pericope; }
    [[nodiscard]] bool showsDate() const { return _pericope.hasPlace(); }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return int(heightFor(_pericope, width)); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Pericope _pericope;
};

} // namespace lectorio
