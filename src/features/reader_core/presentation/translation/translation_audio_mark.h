#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace lectorio {

class BibleAudioAvailability;

// The small speaker of a translation row, "Has audio": shown only once the
// translation is known to have audio; hidden while the answer loads or
// after a failed look-up.
class TranslationAudioMark final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 14;

    TranslationAudioMark(BibleAudioAvailability &availability, QString translationId, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _refresh();

    QPointer<BibleAudioAvailability> _availability;
    const QString _translationId;
};

} // namespace lectorio
