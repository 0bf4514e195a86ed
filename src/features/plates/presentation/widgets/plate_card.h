#pragma once

// One plate inside the chapter: its picture (a tap opens the viewer), title,
// caption, credit, provenance, collection and licence, and the chip that
// opens its passage. Its height at a width is known without building it.

#include "features/plates/presentation/widgets/plate_passage_chip.h"
#include "models/commentary/plate_entry.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class KitText;
class PlateThumb;

class PlateCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThumbHeight = 200;

    PlateCard(PlateEntry plate, std::optional<QString> caption, std::function<void()> onTap,
              PlatePassageChip::Open openPassage, QWidget *parent = nullptr);

    [[nodiscard]] static int heightFor(const PlateEntry &plate, const std::optional<QString> &caption, int width);

    [[nodiscard]] PlateThumb *thumb() const { return _thumb; }
    [[nodiscard]] PlatePassageChip *chip() const { return _chip; }
    [[nodiscard]] const PlateEntry &plate() const { return _plate; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PlateEntry _plate;
    std::optional<QString> _caption;
    std::function<void()> _onTap;
    PlateThumb *_thumb;
    QList<KitText *> _lines;
    QList<int> _gaps;
    PlatePassageChip *_chip;
};

} // namespace lectorio
