#pragma once

// The reader header's translation control: the abbreviation (and "+ " the
// second one beneath it) with a chevron; a tap hands the pill itself to the
// caller, which anchors the dropdown to it.

#include "shared/widgets/gestures/tap_surface.h"

#include <functional>
#include <optional>

namespace lectorio {

class TranslationPill final : public TapSurface {
    Q_OBJECT
public:
    static constexpr double kTextWidth = 96;

    TranslationPill(QString id, std::optional<QString> secondId, std::function<void(QWidget *pill)> onTap,
                    QWidget *parent = nullptr);

    // The catalogue abbreviation, else the id as given.
    [[nodiscard]] static QString shownAbbreviation(const QString &id);
    [[nodiscard]] QString primaryText() const { return shownAbbreviation(_id); }
    [[nodiscard]] std::optional<QString> secondText() const;
    [[nodiscard]] QString semanticLabel() const;
    [[nodiscard]] QSize sizeHint() const override;
    void showTranslations(QString id, std::optional<QString> secondId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _id;
    std::optional<QString> _secondId;
};

} // namespace lectorio
