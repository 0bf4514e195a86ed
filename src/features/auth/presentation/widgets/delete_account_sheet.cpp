/*
 * Asks for a typed confirmation and a proof of identity, runs the account deletion and then moves
 * to the welcome page. The open method builds a flow whose steps are closures over the app's
 * stores, and hands it to the sheet's content. A tap checks the typed word and starts a detached
 * coroutine, which verifies identity, runs the flow and sends the router to /welcome; that change
 * closes the sheet. Stores, router and sheet are held in QPointers, because any of them may be
 * destroyed while a step is awaited.
 */
#include "features/auth/presentation/widgets/delete_account_sheet.h"

#include "config/support_config.h"
#include "features/auth/application/letter_narration_reset.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "services/onboarding/onboarding_store.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/library/local_library_wiper.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

// The sheet's filled danger button; busy, a turning ring in place of its label.
class _DeleteButton final : public TapSurface {
public:
    explicit _DeleteButton(std::function<void()> onTap) : TapSurface(std::move(onTap)), _turn(new QTimer(this))
    {
        setObjectName(QStringLiteral("DeleteAccountButton"));
        setFixedHeight(50);
        _turn->setInterval(16);
        connect(_turn, &QTimer::timeout, this, [this] {
            // Eight degrees every 16 ms makes a full turn in 45 ticks, about 0.72 seconds. The
            // remainder keeps the angle between 0 and 352.
            _angle = (_angle + 8) % 360;
            update();
        });
    }
    // The label is painted by hand, so it must also be passed to the semantics for assistive tools
    // to have a name for the button.
    void setLabel(const QString &label)
    {
        _label = label;
        setSemantics(this, label, true);
        update();
    }
    [[nodiscard]] const QString &label() const { return _label; }
    // Taps and the timer change together: a busy button cannot start a second deletion, and an
    // idle one does not keep repainting.
    void setBusy(bool busy)
    {
        _busy = busy;
        setTappable(!busy);
        if (busy)
            _turn->start();
        else
            _turn->stop();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        const QColor fill = _busy ? withAlpha(kAuthDangerRed, 0.5) : kAuthDangerRed;
        painter.setBrush(isPressed() ? fill.darker(110) : fill);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
        if (_busy) {
            const QRectF ring(width() / 2.0 - 10, height() / 2.0 - 10, 20, 20);
            painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            // drawArc counts in sixteenths of a degree, anticlockwise when positive. The negated
            // angle therefore turns the ring clockwise, so 90 degrees is passed as -1440, and the
            // arc covers three quarters of the circle.
            painter.drawArc(ring, -_angle * 16, 270 * 16);
            return;
        }
        painter.setPen(Qt::white);
        painter.setFont(kitFont(16, 700));
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
    QTimer *_turn;
    int _angle = 0;
    bool _busy = false;
};

namespace {

QString explanation()
{
    return QStringLiteral("This action is permanent and cannot be undone.\n\n"
                          "Your account and all associated data — including devotional progress, studies, notes, "
                          "references, and saved preferences — will be permanently removed from our systems.\n\n"
                          "To request complete deletion of any remaining personal data, write to ") +
           supportEmailAddress() + QStringLiteral(".");
}

// Checks the password by signing in again with the account's own address; the sign-in's error is
// the refusal, and no message means the password was accepted. The store is not touched after the
// await, since it may be gone by then.
QCoro::Task<OptionalMessage> passwordCheck(QPointer<AuthStore> auth, QString password)
{
    if (!auth)
        co_return QStringLiteral("Signed out.");
    const QString email = auth->email();
    if (email.isEmpty())
        co_return QStringLiteral("This account has no email address.");
    QCoro::Task<AuthResult> signingIn = auth->signIn(email, password);
    const AuthResult result = co_await std::move(signingIn);
    co_return result.error;
}

// The folders go first, and the in-memory state is brought into line afterwards: the reload must
// read storage that has already been wiped. An exception from the wipe itself is not caught here
// and goes to whoever awaits this task.
QCoro::Task<> wipeLocalData(QPointer<LibraryBulkInstallController> bulk, QPointer<BibleStudyStore> study)
{
    QCoro::Task<> wiping = LocalLibraryWiper::wipeAll();
    co_await std::move(wiping);
    if (bulk)
        bulk->reset();
    resetLetterNarration();
    if (!study)
        co_return;
    try {
        QCoro::Task<> reloading = study->reloadCommentariesFromStorage();
        co_await std::move(reloading);
    } catch (...) {
        // The folders are gone either way; an index that failed to reload stays as it was.
    }
}

// A store that is already gone counts as nothing to reset, not as a failure.
QCoro::Task<> resetOnboarding(QPointer<OnboardingStore> onboarding)
{
    if (!onboarding)
        co_return;
    QCoro::Task<> resetting = onboarding->reset();
    co_await std::move(resetting);
}

// A ready-made refusal in task form, so that both branches of the flow's conditional expressions
// have the same type.
QCoro::Task<OptionalMessage> signedOutAlready() { co_return QStringLiteral("Signed out."); }

} // namespace

DeleteAccountSheetHeader::DeleteAccountSheetHeader(QWidget *parent) : QWidget(parent)
{
    auto *column = flushColumn(this, 12);
    column->addWidget(new KitText(QStringLiteral("Delete your account?"),
                                  {.font = kitFont(20, 700), .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    auto *body = new KitText(explanation(), {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.4});
    body->setObjectName(QStringLiteral("DeleteAccountExplanation"));
    column->addWidget(body);
}

DeleteAccountSheetFields::DeleteAccountSheetFields(AuthTextField *confirmation, AuthTextField *password,
                                                   bool usesPassword, const QString &hint, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 12);
    // The hint only asks an on-screen keyboard for capitals; the typed text is still checked by
    // isDeleteConfirmation when the button is tapped.
    confirmation->edit()->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    column->addWidget(confirmation);
    if (usesPassword) {
        column->addWidget(password);
        return;
    }
    password->hide();
    auto *note = new KitText(hint, {.font = kitFont(12.5), .colour = &AppColors::textMuted,
                                    .alignment = Qt::AlignHCenter | Qt::AlignTop});
    note->setObjectName(QStringLiteral("DeleteAccountHint"));
    column->addWidget(note);
}

// Each closure copies guarded pointers instead of the services reference, so the flow can be
// copied and can outlive this call. If the auth store is gone, the identity and deletion steps
// answer "Signed out."; the local steps skip what no longer exists.
AccountDeletionFlow DeleteAccountSheet::_buildFlow(AppServices &services)
{
    QPointer<AuthStore> auth(&services.authStore());
    QPointer<LibraryBulkInstallController> bulk(&services.libraryBulkInstallController());
    QPointer<BibleStudyStore> study(&services.bibleStudyStore());
    QPointer<OnboardingStore> onboarding(&services.onboardingStore());
    const QString provider = auth->authProvider();
    return {
        .provider = provider.isEmpty() ? std::nullopt : std::optional<QString>(provider),
        .verifyPassword = [auth](QString password) { return passwordCheck(auth, std::move(password)); },
        .reauthenticate = [auth] { return auth ? auth->reauthenticate() : signedOutAlready(); },
        .deleteAccount = [auth] { return auth ? auth->deleteAccount() : signedOutAlready(); },
        .wipeLocalData = [bulk, study] { return wipeLocalData(bulk, study); },
        .resetOnboarding = [onboarding] { return resetOnboarding(onboarding); },
    };
}

// The flow is moved into its member first, and everything below reads the member, not the emptied
// parameter. The flow also decides the wording: a password account gets "Delete my account", while
// others get the provider's name in the label. The refresh comes last because it uses both the
// button and the message text.
DeleteAccountSheet::DeleteAccountSheet(AccountDeletionFlow flow, QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _flow(std::move(flow)), _router(std::move(router))
{
    setObjectName(QStringLiteral("DeleteAccountSheet"));
    _confirmation = new AuthTextField(QStringLiteral("Type DELETE to confirm"), AuthTextField::Kind::plain);
    _password = new AuthTextField(QStringLiteral("Your password"), AuthTextField::Kind::password);
    _button = new _DeleteButton([this] { _onDelete(); });
    _button->setLabel(_flow.usesPassword()
                          ? QStringLiteral("Delete my account")
                          : QStringLiteral("Confirm with ") + _flow.providerLabel() + QStringLiteral(" & delete"));
    _errorText = new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textSecondary,
                                         .alignment = Qt::AlignHCenter | Qt::AlignTop});
    _errorText->setObjectName(QStringLiteral("DeleteAccountMessage"));

    auto *column = paddedColumn(this, QMargins(20, 4, 20, 24), 18);
    column->addWidget(new DeleteAccountSheetHeader);
    column->addWidget(new DeleteAccountSheetFields(_confirmation, _password, _flow.usesPassword(),
                                                   _flow.secondFactorHint()));
    column->addWidget(_button);
    column->addWidget(_errorText);
    refresh();
}

QWidget *DeleteAccountSheet::deleteButton() const { return _button; }

QString DeleteAccountSheet::deleteLabel() const { return _button->label(); }

// The one place where the busy flag and the error reach the widgets; code that changes either must
// call it afterwards. With no error the message is hidden, so it takes no room in the column.
void DeleteAccountSheet::refresh()
{
    _button->setBusy(_busy);
    _errorText->setText(_error.value_or(QString()));
    _errorText->setVisible(_error.has_value());
}

// Busy is cleared with the message, which makes the button tappable again for another try.
void DeleteAccountSheet::_showError(const QString &message)
{
    _busy = false;
    _error = message;
    refresh();
}

// The confirmation is checked before anything is sent, and a wrong word leaves the sheet idle.
// Busy is set before the coroutine starts, so a second tap during the attempt returns at once. The
// password is copied out of the field here, so later edits do not affect the attempt.
void DeleteAccountSheet::_onDelete()
{
    if (_busy)
        return;
    if (!isDeleteConfirmation(_confirmation->text())) {
        _error = QStringLiteral("Type DELETE to confirm.");
        refresh();
        return;
    }
    _busy = true;
    _error.reset();
    refresh();
    startDetached(attempt(this, _flow, _router, _password->text()));
}

// Works from its own copies of the flow, router and password, so an attempt already under way goes
// on if the sheet is destroyed; self is needed only to show an error.
QCoro::Task<> DeleteAccountSheet::attempt(QPointer<DeleteAccountSheet> self, AccountDeletionFlow flow,
                                          QPointer<Router> router, QString password)
{
    QCoro::Task<OptionalMessage> verifying = flow.verifyIdentity(password);
    // A message means refusal. Returning here is what keeps the deletion from running before
    // identity has been confirmed.
    if (const OptionalMessage refusal = co_await std::move(verifying)) {
        if (self)
            self->_showError(*refusal);
        co_return;
    }
    QCoro::Task<OptionalMessage> running = flow.run();
    if (const OptionalMessage failure = co_await std::move(running)) {
        if (self)
            self->_showError(*failure);
        co_return;
    }
    // Busy stays set after success, so the button remains inert until the sheet closes. The router
    // is asked to move even when the sheet has already gone.
    if (router)
        router->go(QStringLiteral("/welcome"));
}

// The services are read only while the flow is built, before the await. The builder keeps copies
// of the flow and router, and each content widget it makes gets its own copy of the flow.
QCoro::Task<> DeleteAccountSheet::open(QPointer<QWidget> context, AppServices &services, QPointer<Router> router)
{
    AccountDeletionFlow flow = _buildFlow(services);
    std::function<QWidget *(ModalSheet &)> builder = [flow, router](ModalSheet &sheet) -> QWidget * {
        auto *content = new DeleteAccountSheet(flow, router);
        // The sheet closes with the page beneath it when the router moves on.
        if (router)
            QObject::connect(router, &Router::changed, &sheet, [sheet = QPointer<ModalSheet>(&sheet), router] {
                // Other route changes leave the sheet open. Both pointers are checked because the
                // signal may arrive while either is being torn down.
                if (sheet && router && router->location() == QLatin1String("/welcome"))
                    sheet->close();
            });
        return content;
    };
    ModalSheetOptions options{.background = AppColors::background(), .topRadius = 20};
    co_await showModalBottomSheet(context, std::move(builder), std::move(options));
}

} // namespace lectorio
