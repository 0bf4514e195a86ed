#pragma once

// The collection catalogue's offer to download the narration of every
// installed letter, and the run's progress while it goes on.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class KitText;
class LetterNarrationInstallController;
class OutlinedRunButton;
class RunProgressBar;

class LetterNarrationDownloadButton final : public QWidget {
    Q_OBJECT
public:
    LetterNarrationDownloadButton(LetterNarrationInstallController &controller, int installedLetters,
                                  QWidget *parent = nullptr);

    void setInstalledLetters(int installedLetters);
    // Installed letters without a narration record on the device.
    [[nodiscard]] int missingLetters() const;
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] QString label() const;
    // What the last run said under the button: how many letters arrived and why the rest did not;
    // empty while a run goes on and after one that fetched every letter.
    [[nodiscard]] QString outcome() const;
    // Asks, then starts the run.
    void press();

private:
    void refresh();
    static QCoro::Task<> _confirmThenRun(QPointer<LetterNarrationDownloadButton> self);

    QPointer<LetterNarrationInstallController> _controller;
    int _installedLetters = 0;
    bool _shown = false;
    OutlinedRunButton *_button;
    RunProgressBar *_bar;
    KitText *_outcome;
};

} // namespace lectorio
