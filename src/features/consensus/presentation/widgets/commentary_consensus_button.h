#pragma once

// The "Compare" pill of the Commentaries tab, with its spinning rainbow
// wheel, and the sheet it opens where no inline comparison is offered.

#include "services/commentators/commentary_voice.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class AnimationController;
class PressBounce;

// A ring 14 across whose colours circle once every 3.2 s; still under reduced motion.
class ConsensusRainbowWheel final : public QWidget {
    Q_OBJECT
public:
    explicit ConsensusRainbowWheel(QWidget *parent = nullptr);
    [[nodiscard]] bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController *_spin;
};

class CommentaryConsensusButton final : public QWidget {
    Q_OBJECT
public:
    // Without onPressed the tap opens the consensus sheet.
    CommentaryConsensusButton(QString reference, QList<CommentaryVoice> voices, std::function<void()> onPressed = {},
                              QWidget *parent = nullptr);
    [[nodiscard]] PressBounce *bounce() const { return _bounce; }
    [[nodiscard]] QString spokenLabel() const;

private:
    QString _reference;
    QList<CommentaryVoice> _voices;
    PressBounce *_bounce;
};

// Completes when the sheet closes.
QCoro::Task<> showCommentaryConsensusSheet(QPointer<QWidget> context, QString reference, QList<CommentaryVoice> voices);

} // namespace lectorio
