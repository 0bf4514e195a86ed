#include "features/letters/presentation/widgets/letter_narration_download_button.h"

#include "features/letters/application/downloaded_letter_audio_store.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>

namespace lectorio {
namespace {

constexpr int kButtonRadius = 12;
constexpr int kVerticalPadding = 12;
constexpr double kNarrationIconSize = 20;
constexpr int kBarHeight = 4;
constexpr std::chrono::milliseconds kSweep{1200};

} // namespace

// The full-width outlined button: icon and label centred, greyed while disabled.
class NarrationOutlinedButton final : public TapSurface {
public:
    NarrationOutlinedButton(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(kVerticalPadding * 2 + 22);
    }
    void setFace(const QString &icon, const QString &label, bool enabled)
    {
        _icon = icon;
        _label = label;
        setTappable(enabled);
        setAccessibleName(label);
        update();
    }
    [[nodiscard]] const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double fade = isTappable() ? 1.0 : 0.6;
        const QColor primary = AppColors::primary();
        painter.setPen(QPen(withAlpha(primary, 0.5 * fade), 1));
        painter.setBrush(isPressed() ? withAlpha(primary, 0.08) : QColor(Qt::transparent));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kButtonRadius, kButtonRadius);
        const QFont font = kitFont(14, 700);
        const double textWidth = QFontMetricsF(font).horizontalAdvance(_label);
        const double gap = 8;
        const double left = (width() - (kNarrationIconSize + gap + textWidth)) / 2;
        const QColor ink = withAlpha(primary, fade);
        paintIcon(painter, QRectF(left, (height() - kNarrationIconSize) / 2, kNarrationIconSize, kNarrationIconSize), _icon, std::nullopt, ink, kNarrationIconSize);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(left + kNarrationIconSize + gap, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, _label);
    }

private:
    QString _icon;
    QString _label;
};

// The run's 4 px bar: the progress, or a sweeping third while the total is unknown.
class NarrationRunBar final : public QWidget {
public:
    explicit NarrationRunBar(QWidget *parent) : QWidget(parent), _sweep(new AnimationController(kSweep, this))
    {
        setFixedHeight(kBarHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(_sweep, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    void setProgress(std::optional<double> progress)
    {
        _progress = progress;
        if (_progress)
            _sweep->stop();
        else if (!_sweep->isAnimating())
            _sweep->repeat(true);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 4, 4);
        painter.setClipPath(clip);
        painter.fillRect(rect(), withAlpha(AppColors::primary(), 0.12));
        if (_progress) {
            painter.fillRect(QRectF(0, 0, width() * std::clamp(*_progress, 0.0, 1.0), height()), AppColors::primary());
            return;
        }
        const double segment = width() / 3.0;
        painter.fillRect(QRectF(_sweep->value() * (width() - segment), 0, segment, height()), AppColors::primary());
    }

private:
    AnimationController *_sweep;
    std::optional<double> _progress;
};

LetterNarrationDownloadButton::LetterNarrationDownloadButton(LetterNarrationInstallController &controller,
                                                             int installedLetters, QWidget *parent)
    : QWidget(parent), _controller(&controller), _installedLetters(installedLetters),
      _button(new NarrationOutlinedButton([this] { press(); }, this)), _bar(new NarrationRunBar(this))
{
    setObjectName(QStringLiteral("LetterNarrationDownload"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 12);
    layout->setSpacing(8);
    layout->addWidget(_button);
    layout->addWidget(_bar);
    DownloadedLetterAudioStore &store = DownloadedLetterAudioStore::instance();
    connect(&store, &DownloadedLetterAudioStore::changed, this, &LetterNarrationDownloadButton::refresh);
    connect(&controller, &LetterNarrationInstallController::changed, this, &LetterNarrationDownloadButton::refresh);
    startDetached(store.initialize());
    refresh();
}

void LetterNarrationDownloadButton::setInstalledLetters(int installedLetters)
{
    _installedLetters = installedLetters;
    refresh();
}

int LetterNarrationDownloadButton::missingLetters() const
{
    return std::clamp(_installedLetters - DownloadedLetterAudioStore::instance().count(), 0, std::max(_installedLetters, 0));
}

bool LetterNarrationDownloadButton::isRunning() const
{
    return _controller && _controller->state() == BulkInstallState::downloading;
}

QString LetterNarrationDownloadButton::label() const { return _shown ? _button->label() : QString(); }

void LetterNarrationDownloadButton::refresh()
{
    const bool running = isRunning();
    _shown = running || (_installedLetters > 0 && missingLetters() > 0);
    setVisible(_shown);
    if (!_shown)
        return;
    _bar->setVisible(running);
    if (!running) {
        _button->setFace(QStringLiteral("headphones"),
                         QStringLiteral("Download narration (%1 letters)").arg(missingLetters()), true);
        return;
    }
    const int total = _controller->total();
    _button->setFace(QStringLiteral("downloading"),
                     total < 1 ? QStringLiteral("Downloading narration…")
                               : QStringLiteral("Downloading narration — %1 of %2…").arg(_controller->completed()).arg(total),
                     false);
    _bar->setProgress(total > 0 ? std::optional<double>(_controller->progress()) : std::nullopt);
}

void LetterNarrationDownloadButton::press()
{
    if (!isRunning())
        startDetached(_confirmThenRun(this));
}

QCoro::Task<> LetterNarrationDownloadButton::_confirmThenRun(QPointer<LetterNarrationDownloadButton> self)
{
    QList<AlertAction> actions;
    actions.push_back(AlertAction{QStringLiteral("Cancel")});
    actions.push_back(AlertAction{QStringLiteral("Download"), AlertAction::Tone::emphasised});
    const std::optional<int> answer = co_await showAlertDialog(
        self.get(), QStringLiteral("Download narration?"),
        QStringLiteral("This fetches the spoken narration for every letter you have installed — several clips per "
                       "letter, so it is a much larger download than the text and is best done on Wi-Fi. You can leave "
                       "this screen; it keeps running, and stopping early keeps whatever has already downloaded."),
        std::move(actions));
    if (answer != 1 || !self || !self->_controller)
        co_return;
    co_await self->_controller->run();
}

} // namespace lectorio
