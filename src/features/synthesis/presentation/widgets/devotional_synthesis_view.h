#pragma once

// The synthesis game inside another screen (a devotional session's step, a
// path's analysis question): while the analysis streams, the streaming
// board of the latest preview; then the game.

#include "features/synthesis/application/devotional_synthesis_loader.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class DevotionalSynthesisGame;
class DevotionalSynthesisStreamingBoard;

class DevotionalSynthesisView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kUnresolved = QStringLiteral("Today's passage could not be resolved.");

    // route: "/devotional/synthesis?book=&chapter=&verse=&level=[&hard=1]";
    // translationId gives the devotional translation id.
    DevotionalSynthesisView(QString route, std::function<void()> onSolved, std::function<QString()> translationId,
                            QWidget *parent = nullptr);

    [[nodiscard]] QWidget *body() const { return _body; }
    [[nodiscard]] DevotionalSynthesisGame *game() const { return _game; }
    [[nodiscard]] DevotionalSynthesisStreamingBoard *streamingBoard() const { return _board; }
    [[nodiscard]] bool isHard() const;

private:
    void _start();
    static QCoro::Task<> _await(QPointer<DevotionalSynthesisView> self, int generation, DevotionalSynthesisLoad load);
    void _preview(int generation, const SynthesisPreview &preview);
    void _show(QWidget *body);
    void _showError(const QString &message);
    void _showGame(const DevotionalSynthesisData &data);

    QString _route;
    std::function<void()> _onSolved;
    std::function<QString()> _translationId;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    DevotionalSynthesisGame *_game = nullptr;
    DevotionalSynthesisStreamingBoard *_board = nullptr;
    int _generation = 0;
};

} // namespace lectorio
