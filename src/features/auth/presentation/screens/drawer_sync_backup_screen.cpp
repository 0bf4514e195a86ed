/*
 * Shows whether there is a signed-in session, with the actions that fit. rebuild() makes the whole
 * page anew at construction and on each AuthStore::changed, reading the store again rather than
 * patching widgets. restoreLibrary() runs the check supplied at construction and turns its outcome
 * into a snack bar where one is needed. The query methods at the end find widgets by object name
 * in the current scaffold, so the names set while building must match the ones searched for there.
 */
#include "features/auth/presentation/screens/drawer_sync_backup_screen.h"

#include "features/auth/presentation/sign_out_then_open_bible.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kLabelColumn = 90;
const QString kExplanation = QStringLiteral(
    "Notes, highlights and your library stay on this device. Create a free account to back them up and sync across "
    "devices — everything here comes with you.");

// Keeps its value beside the text it draws, so that metaValue() can read it back. The object name
// ends with the label, so a label should appear once on the page: findChild() returns a single
// match.
class SyncMetaRow final : public QWidget {
public:
    SyncMetaRow(const QString &label, const QString &value) : _value(value)
    {
        setObjectName(QStringLiteral("SyncMetaRow:") + label);
        auto *row = flushRow(this, 0);
        auto *name = new KitText(label, {.font = kitFont(14), .colour = &AppColors::textMuted});
        name->setFixedWidth(kLabelColumn);
        row->addWidget(name, 0, Qt::AlignTop);
        row->addWidget(new KitText(value, {.font = kitFont(14, 600)}), 1, Qt::AlignTop);
    }
    [[nodiscard]] const QString &value() const { return _value; }

private:
    QString _value;
};

// The label serves as drawn text, semantic name and end of the object name. Rewording a button
// therefore also changes what actionLabels() returns and what action() has to be asked for.
class SyncActionButton final : public TapSurface {
public:
    SyncActionButton(const QString &icon, const QString &label, std::function<void()> onTap)
        : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("SyncAction:") + label);
        setFixedHeight(48);
        setSemantics(this, label, true);
        auto *row = paddedRow(this, QMargins(16, 0, 16, 0), 10);
        row->addStretch(1);
        row->addWidget(new KitIcon(icon, 20, &AppColors::background));
        row->addWidget(new KitText(label, {.font = kitFont(15, 600), .colour = &AppColors::background, .wrap = false}));
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 14, 14);
        const QColor face = AppColors::primary();
        painter.fillPath(box, isPressed() ? lerpColor(face, Qt::black, 0.12) : face);
    }
};

QWidget *statusLine(bool connected)
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("SyncStatusLine"));
    auto *row = flushRow(line, 8);
    const ColourRole colour = connected ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::textMuted);
    row->addWidget(new KitIcon(connected ? QStringLiteral("cloud_done") : QStringLiteral("cloud_off"), 20, colour));
    auto *text = new KitText(connected ? QStringLiteral("Connected") : QStringLiteral("Local only"),
                             {.font = kitFont(14, connected ? 700 : 500), .colour = colour, .wrap = false});
    text->setObjectName(QStringLiteral("SyncStatusText"));
    row->addWidget(text, 1);
    return line;
}

} // namespace

DrawerSyncBackupScreen::DrawerSyncBackupScreen(AuthStore &auth, QPointer<Router> router, LibraryRestoreCheck restore,
                                               QWidget *parent)
    : QWidget(parent), _auth(auth), _router(std::move(router)), _restore(std::move(restore))
{
    setObjectName(QStringLiteral("DrawerSyncBackupScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&_auth, &AuthStore::changed, this, &DrawerSyncBackupScreen::rebuild);
    // The first build has to happen here: the query methods use _scaffold without a null test.
    rebuild();
}

// Decided by the session, not by the e-mail in the Account row, which is read separately.
bool DrawerSyncBackupScreen::connected() const { return _auth.session().has_value(); }

void DrawerSyncBackupScreen::rebuild()
{
    const bool isConnected = connected();
    auto *status = new QWidget;
    auto *statusColumn = flushColumn(status, 10);
    statusColumn->addWidget(new SyncMetaRow(QStringLiteral("Backend"), QStringLiteral("Local")));
    const QString email = _auth.email();
    statusColumn->addWidget(new SyncMetaRow(QStringLiteral("Account"), email.isEmpty() ? QStringLiteral("Not signed in") : email));
    statusColumn->addWidget(statusLine(isConnected));
    if (!isConnected) {
        // Makes up the difference to a gap of 8: with a column spacing of 10 it adds 8 - 10 = -2.
        statusColumn->addSpacing(8 - statusColumn->spacing());
        auto *explanation = new KitText(kExplanation, {.font = kitFont(13), .colour = &AppColors::textSecondary});
        explanation->setObjectName(QStringLiteral("SyncExplanation"));
        statusColumn->addWidget(explanation);
    }

    auto *actions = new QWidget;
    auto *actionColumn = flushColumn(actions, 12);
    // push() returns a handler that holds this guarded pointer and its own copy of the route, and
    // that does nothing once the screen or its router is gone.
    QPointer<DrawerSyncBackupScreen> self(this);
    const auto push = [self](const QString &route) {
        return [self, route] {
            if (self && self->_router)
                self->_router->push(route);
        };
    };
    actionColumn->addWidget(new SyncActionButton(QStringLiteral("share"), QStringLiteral("Export Study"), push(QStringLiteral("/export"))));
    if (isConnected) {
        actionColumn->addWidget(new SyncActionButton(QStringLiteral("cloud_download"), QStringLiteral("Restore Library"),
                                                     [this] { startDetached(restoreLibrary()); }));
        actionColumn->addWidget(new SyncActionButton(QStringLiteral("logout"), QStringLiteral("Sign Out"), [this] {
            startDetached(signOutThenOpenBible(&_auth, _router, this));
        }));
    } else {
        actionColumn->addWidget(new SyncActionButton(QStringLiteral("person_add"), QStringLiteral("Create Account"),
                                                     push(QStringLiteral("/sign-up"))));
        actionColumn->addWidget(new SyncActionButton(QStringLiteral("login"), QStringLiteral("Sign In"),
                                                     push(QStringLiteral("/sign-in"))));
    }

    auto *column = new QWidget;
    auto *sections = flushColumn(column, 16);
    sections->addWidget(new DrawerUtilitySection(QStringLiteral("Sync Status"), status));
    sections->addWidget(new DrawerUtilitySection(QStringLiteral("Actions"), actions));

    auto *scaffold = new DrawerUtilityScaffold({.title = QStringLiteral("Sync & Backup"), .child = column, .router = _router});
    // replaceWidget() hands back the old layout item, which the caller owns, so it is deleted
    // here; the widget is not part of it. The old scaffold waits for deleteLater(), because a tap
    // handler inside it may have led to this rebuild, and is hidden because it stays a child of
    // the screen until then.
    if (_scaffold) {
        delete layout()->replaceWidget(_scaffold, scaffold);
        _scaffold->deleteLater();
        _scaffold->hide();
    } else {
        layout()->addWidget(scaffold);
    }
    _scaffold = scaffold;
}

QCoro::Task<> DrawerSyncBackupScreen::restoreLibrary()
{
    QPointer<DrawerSyncBackupScreen> self(this);
    // Stands when no check was supplied, so the user gets the failure message rather than silence.
    LibraryRestoreOutcome outcome = LibraryRestoreOutcome::failed;
    if (_restore) {
        // This copy lives in the coroutine frame. _restore belongs to the screen and would vanish
        // with it during the wait, along with anything the running check had captured.
        const LibraryRestoreCheck check = _restore;
        try {
            QCoro::Task<LibraryRestoreOutcome> task = check(QPointer<QWidget>(this));
            outcome = co_await std::move(task);
        } catch (...) {
            outcome = LibraryRestoreOutcome::failed;
        }
    }
    // The screen may be gone after the wait, so self is tested before it is used again. The
    // outcome "shown" ends here without a snack bar.
    if (!self || outcome == LibraryRestoreOutcome::shown)
        co_return;
    if (outcome == LibraryRestoreOutcome::nothingToRestore)
        startDetached(showSnackBar(self.data(), QStringLiteral("Your library is already up to date."),
                                   std::chrono::milliseconds(kUpToDateMs)));
    else
        startDetached(showSnackBar(self.data(), QStringLiteral("Couldn't check your library — try again.")));
}

QStringList DrawerSyncBackupScreen::actionLabels() const
{
    QStringList labels;
    // Searches the scaffold, not the screen, whose children may still include an old scaffold
    // awaiting deletion. The prefix has 11 characters, so "SyncAction:Sign In" yields "Sign In".
    for (QWidget *button : _scaffold->findChildren<QWidget *>())
        if (button->objectName().startsWith(QLatin1String("SyncAction:")))
            labels.append(button->objectName().mid(11));
    return labels;
}

QWidget *DrawerSyncBackupScreen::action(const QString &label) const
{
    // Null for a button the present state lacks, such as "Sign Out" without a session.
    return _scaffold->findChild<QWidget *>(QStringLiteral("SyncAction:") + label);
}

QString DrawerSyncBackupScreen::metaValue(const QString &label) const
{
    // SyncMetaRow has no Q_OBJECT, so findChild() looks for a plain QWidget and the cast recovers
    // the type. An unknown label gives null, which the cast passes on, and so an empty string.
    auto *row = dynamic_cast<SyncMetaRow *>(_scaffold->findChild<QWidget *>(QStringLiteral("SyncMetaRow:") + label));
    return row ? row->value() : QString();
}

QString DrawerSyncBackupScreen::statusText() const
{
    auto *text = _scaffold->findChild<KitText *>(QStringLiteral("SyncStatusText"));
    return text ? text->text() : QString();
}

bool DrawerSyncBackupScreen::explanationShown() const
{
    // rebuild() adds this text only without a session, so finding it is the test.
    return _scaffold->findChild<QWidget *>(QStringLiteral("SyncExplanation")) != nullptr;
}

} // namespace lectorio
