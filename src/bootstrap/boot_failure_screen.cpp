#include "bootstrap/boot_failure_screen.h"

#include "bootstrap/boot_guard.h"
#include "shared/desktop/focus_on_arrival.h"
#include "platform/data_folder_owner.h"
#include "platform/preference_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kColumnWidth = 440;
constexpr int kIconSize = 56;
constexpr int kSpinnerSize = 22;
constexpr int kSpinnerStepMs = 16;

// The screen stands outside the application's theme, so it takes the
// current reader palette's colours itself.
QPalette paletteFromAppColors()
{
    QPalette palette;
    palette.setColor(QPalette::Window, AppColors::background());
    palette.setColor(QPalette::WindowText, AppColors::text());
    palette.setColor(QPalette::Base, AppColors::background());
    palette.setColor(QPalette::Text, AppColors::text());
    palette.setColor(QPalette::Button, AppColors::primary());
    palette.setColor(QPalette::ButtonText, AppColors::background());
    palette.setColor(QPalette::Highlight, AppColors::primary());
    palette.setColor(QPalette::HighlightedText, AppColors::background());
    return palette;
}

// An outlined circle with an exclamation mark.
class ErrorIcon final : public QWidget {
public:
    explicit ErrorIcon(QWidget *parent) : QWidget(parent) { setFixedSize(kIconSize, kIconSize); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter p(this);
        const QColor colour = palette().color(QPalette::WindowText);
        const qreal stroke = kIconSize / 12.0;
        p.setPen(QPen(colour, stroke));
        p.drawEllipse(QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke));
        p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap));
        const qreal cx = kIconSize / 2.0;
        p.drawLine(QPointF(cx, kIconSize * 0.27), QPointF(cx, kIconSize * 0.58));
        p.drawPoint(QPointF(cx, kIconSize * 0.72));
    }
};

// A small turning arc.
class Spinner final : public QWidget {
public:
    explicit Spinner(QWidget *parent) : QWidget(parent), _timer(this)
    {
        setFixedSize(kSpinnerSize, kSpinnerSize);
        _timer.setInterval(kSpinnerStepMs);
        QObject::connect(&_timer, &QTimer::timeout, this, [this] {
            _angle = (_angle + 8) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent *) override { _timer.start(); }
    void hideEvent(QHideEvent *) override { _timer.stop(); }
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -_angle * 16, 270 * 16);
    }

private:
    QTimer _timer;
    int _angle = 0;
};

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The file a critical failure could not use, and what the user can do; none for other failures.
std::optional<QString> fileRemedyOf(const BootDiagnostics &diagnostics)
{
    for (const BootFailure &failure : diagnostics.failures()) {
        if (!failure.critical() || !failure.error())
            continue;
        try {
            std::rethrow_exception(failure.error());
        } catch (const PreferenceFileError &error) {
            if (error.problem() == PreferenceFileError::Problem::notAFile)
                return QStringLiteral("Lectorio cannot use\n%1\n(%2).\n\nLectorio keeps its notes database's journal "
                                      "at that name, and writes through nothing else standing there. Move it out of "
                                      "that folder, then choose Try again.")
                    .arg(error.path(), error.detail());
            if (error.problem() == PreferenceFileError::Problem::unwritable)
                return QStringLiteral("Lectorio cannot write to\n%1\n(%2).\n\nMake sure the folder exists, belongs to you "
                                      "and is not read-only (a full disk or a read-only mount stops it too), then "
                                      "choose Try again.")
                    .arg(error.path(), error.detail());
            return QStringLiteral("Lectorio cannot read its notes database\n%1\n(%2).\n\nYour notes, studies, journal "
                                  "and settings are in that file. If you have a backup of it, put the backup in its "
                                  "place. Otherwise move the file out of that folder and keep it, since your notes are "
                                  "in it: Lectorio then starts with a new, empty one. Then choose Try again.")
                .arg(error.path(), error.detail());
        } catch (const DataFolderInUse &error) {
            return QStringLiteral("Lectorio is already running on\n%1\nin another window, which has been brought "
                                  "forward. Use that one, or quit it and choose Try again here.")
                .arg(error.dataDir());
        } catch (...) {
        }
    }
    return std::nullopt;
}

} // namespace

BootFailureApp::BootFailureApp(const BootDiagnostics &diagnostics, BootRetry retry, QWidget *parent)
    : QWidget(parent), _retryAction(std::move(retry))
{
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setObjectName(QStringLiteral("bootFailureApp"));
    setPalette(paletteFromAppColors());
    setAutoFillBackground(true);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *outer = flushColumn(this);
    outer->addWidget(scroll);

    auto *page = new QWidget(scroll);
    auto *pageLayout = new QHBoxLayout(page);
    auto *column = new QWidget(page);
    column->setMaximumWidth(kColumnWidth);
    // The column takes its whole width before the margins grow: at the width its wrapping labels
    // hint, the title would break.
    pageLayout->addStretch(1);
    pageLayout->addWidget(column, 1000);
    pageLayout->addStretch(1);
    scroll->setWidget(page);

    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(16);
    layout->addStretch();
    layout->addWidget(new ErrorIcon(column), 0, Qt::AlignHCenter);

    auto *title = wrappedLabel(QStringLiteral("Lectorio couldn't finish starting up"), column);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    layout->addWidget(wrappedLabel(
        QStringLiteral("Your notes and library are still on this device — nothing has been changed or deleted."),
        column));
    if (const std::optional<QString> remedy = fileRemedyOf(diagnostics)) {
        auto *what = wrappedLabel(*remedy, column);
        what->setObjectName(QStringLiteral("remedy"));
        what->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(what);
    }

    _tryAgain = new QPushButton(QStringLiteral("Try again"), column);
    _tryAgain->setObjectName(QStringLiteral("tryAgain"));
    _tryAgain->setDefault(true);
    // Outside a dialog a default button takes no Return of itself: the keys go to it on arrival,
    // a screen mounted after a failed retry included.
    focusOnArrival(*_tryAgain);
    layout->addWidget(_tryAgain, 0, Qt::AlignHCenter);
    _progress = new Spinner(column);
    _progress->setObjectName(QStringLiteral("retryProgress"));
    _progress->hide();
    layout->addWidget(_progress, 0, Qt::AlignHCenter);
    connect(_tryAgain, &QPushButton::clicked, this, [this] { startDetached(_retry(QPointer<BootFailureApp>(this))); });

    if (!diagnostics.failures().isEmpty())
        layout->addWidget(buildDetails(diagnostics));
    layout->addStretch();
}

QWidget *BootFailureApp::buildDetails(const BootDiagnostics &diagnostics)
{
    auto *section = new QWidget(this);
    auto *layout = flushColumn(section);

    auto *toggle = new QToolButton(section);
    toggle->setObjectName(QStringLiteral("detailsToggle"));
    toggle->setText(QStringLiteral("Details"));
    toggle->setCheckable(true);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(Qt::RightArrow);
    toggle->setAutoRaise(true);
    layout->addWidget(toggle);

    auto *body = new QWidget(section);
    body->setObjectName(QStringLiteral("detailsBody"));
    auto *lines = new QVBoxLayout(body);
    for (const BootFailure &failure : diagnostics.failures()) {
        auto *line = new QLabel(failure.describe(), body);
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->setProperty("critical", failure.critical());
        QPalette tone = line->palette();
        tone.setColor(QPalette::WindowText, failure.critical() ? AppColors::textSecondary() : AppColors::textMuted());
        line->setPalette(tone);
        lines->addWidget(line);
    }
    body->hide();
    layout->addWidget(body);

    connect(toggle, &QToolButton::toggled, body, [toggle, body](bool open) {
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(open);
    });
    return section;
}

void BootFailureApp::setRetrying(bool retrying)
{
    _retrying = retrying;
    _tryAgain->setVisible(!retrying);
    _progress->setVisible(retrying);
}

QCoro::Task<> BootFailureApp::_retry(QPointer<BootFailureApp> self)
{
    if (!self || self->_retrying || !self->_retryAction)
        co_return;
    self->setRetrying(true);
    const BootRetry retry = self->_retryAction;
    try {
        co_await retry();
    } catch (...) {
        logUncaught(std::current_exception());
    }
    // A failed retry has normally mounted a fresh screen in place of this one.
    if (self)
        self->setRetrying(false);
}

} // namespace lectorio
