// Every form over a barrier answers the keyboard: Return presses its default
// button (from the surface or from a one-line field in it), Escape closes
// every sheet and panel, and a form without a default takes Return as nothing.

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/manual_animation_clock.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// Picks which of the three open calls the test makes. An alert is built from its list of actions,
// while the other two get their content from formPanel.
enum class Surface { alert, dialog, sheet };

// A form as the studies, topics, analyses, journal and assistant build them.
struct Form {
    Surface surface = Surface::dialog;
    // An alert closes with the index of the pressed action, so the order of this list fixes the
    // number a row expects.
    QList<AlertAction> actions; // an alert's
    bool field = false;         // a one-line name field holds the keys
    // Return starts a new line in such a field, so a form with this set is expected to stay open
    // on Return even though it has a default button.
    bool notes = false;         // a many-line field holds them
    bool painted = false;       // its default is a painted control, not a push button
    // Read only when a barrier dialog is opened, where it is inverted into barrierDismissible. It
    // has no effect on Escape.
    bool barrierKeeps = false;  // a tap beside it leaves it open
    bool noDefault = false;     // it has no default button
};

// What the form closed with, or -1 while it stays open.
struct Outcome {
    // The outer optional is empty while the form is open. Once the form has closed, it holds the
    // inner one, which is empty for a dismissal and full for a result: Escape leaves an empty
    // inner optional, Save leaves one with "saved".
    std::optional<std::optional<QVariant>> closed;
};

// Both arguments come by value, so the coroutine frame owns them. It runs detached, and a failed
// check can end the test body before the form has closed.
QCoro::Task<> recorded(QCoro::Task<std::optional<QVariant>> task, std::shared_ptr<Outcome> outcome)
{
    outcome->closed = co_await std::move(task);
}

QCoro::Task<> recordedAlert(QCoro::Task<std::optional<int>> task, std::shared_ptr<Outcome> outcome)
{
    const std::optional<int> chosen = co_await std::move(task);
    // The cast in the first branch makes the whole expression an optional<QVariant>, so a
    // dismissed alert fills the outer optional with an empty inner one. Assigning a bare
    // std::nullopt would clear the outer one instead, and the alert would look as if it were still
    // open.
    outcome->closed = chosen ? std::optional<QVariant>(*chosen) : std::nullopt;
}

// A panel with the fields and a Cancel and a default Save; Save closes with "saved".
template<typename Host>
QWidget *formPanel(Host &host, const Form &form)
{
    // Made without a parent and handed to the builder's caller. The layout makes the fields and
    // buttons children of the panel, so they are destroyed with it.
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("FormPanel"));
    panel->setMinimumSize(320, 200);
    auto *column = new QVBoxLayout(panel);
    // The click handlers hold the host through a QPointer, which turns null when the host is
    // destroyed, so a late click does nothing.
    const QPointer<Host> owner(&host);
    if (form.field) {
        auto *name = new QLineEdit(QStringLiteral("Grace"));
        name->setObjectName(QStringLiteral("NameField"));
        column->addWidget(name);
    }
    if (form.notes) {
        auto *notes = new QPlainTextEdit;
        notes->setObjectName(QStringLiteral("NotesField"));
        column->addWidget(notes);
    }
    // Cancel comes before Save and closes with another value, so a Return that pressed the wrong
    // button would show up as "cancelled" in the comparison.
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    QObject::connect(cancel, &QPushButton::clicked, panel, [owner] {
        if (owner)
            owner->close(QVariant(QStringLiteral("cancelled")));
    });
    column->addWidget(cancel);
    QWidget *save = nullptr;
    if (form.painted) {
        // This control takes its action in the constructor and has no clicked signal to connect.
        // It is not a QPushButton, so Return has to find it by the mark set below and not by its
        // type.
        save = new TapSurface([owner] {
            if (owner)
                owner->close(QVariant(QStringLiteral("saved")));
        });
        save->setMinimumSize(80, 32);
    } else {
        auto *button = new QPushButton(QStringLiteral("Save"));
        QObject::connect(button, &QPushButton::clicked, panel, [owner] {
            if (owner)
                owner->close(QVariant(QStringLiteral("saved")));
        });
        save = button;
    }
    // Called for every panel, with false for a form without a default. Save is then still there
    // and can be clicked, but Return must not reach it.
    markDefaultAction(save, !form.noDefault);
    column->addWidget(save);
    return panel;
}

} // namespace

// Lets QTest carry a Form in a data column and QFETCH read it back. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Form)

class FormKeysTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void returnAndEscape_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QVariant>("onReturn"); // invalid: Return leaves it open
        const QList<AlertAction> noYes{{QStringLiteral("No")}, {QStringLiteral("Yes"), AlertAction::Tone::primary}};
        const QList<AlertAction> cancelDelete{{QStringLiteral("Cancel")},
                                              {QStringLiteral("Delete"), AlertAction::Tone::destructive}};
        const QList<AlertAction> cancelExport{{QStringLiteral("Cancel")},
                                              {QStringLiteral("Export"), AlertAction::Tone::primary}};
        // Yes is the second entry of noYes, so Return is expected to close the alert with index 1.
        // The same holds for Delete and Export, whatever their tone.
        QTest::newRow("Run this analysis?") << Form{.surface = Surface::alert, .actions = noYes} << QVariant(1);
        QTest::newRow("Delete study?") << Form{.surface = Surface::alert, .actions = cancelDelete} << QVariant(1);
        QTest::newRow("Export Study") << Form{.surface = Surface::alert, .actions = cancelExport} << QVariant(1);
        // A lone action is the default even without a tone, hence index 0. In the next row two
        // actions without a tone leave Return with nothing to press.
        QTest::newRow("a notice's OK") << Form{.surface = Surface::alert, .actions = {{QStringLiteral("OK")}}} << QVariant(0);
        QTest::newRow("two plain choices, no default")
            << Form{.surface = Surface::alert, .actions = {{QStringLiteral("Keep")}, {QStringLiteral("Discard")}}}
            << QVariant();
        QTest::newRow("Edit Topic, in its name") << Form{.surface = Surface::dialog, .field = true}
                                                 << QVariant(QStringLiteral("saved"));
        QTest::newRow("Edit Topic, on its panel") << Form{.surface = Surface::dialog} << QVariant(QStringLiteral("saved"));
        QTest::newRow("Edit Topic, in its description")
            << Form{.surface = Surface::dialog, .notes = true} << QVariant();
        QTest::newRow("Scan with AI, in its name") << Form{.surface = Surface::sheet, .field = true}
                                                   << QVariant(QStringLiteral("saved"));
        QTest::newRow("Pick verses") << Form{.surface = Surface::sheet, .painted = true} << QVariant(QStringLiteral("saved"));
        QTest::newRow("Reference added") << Form{.surface = Surface::dialog, .painted = true}
                                         << QVariant(QStringLiteral("saved"));
        // The one row that sets barrierKeeps: after a Return without effect, the tap beside the
        // panel must leave it open too, and only Escape closes it.
        QTest::newRow("Add topics, in its search")
            << Form{.surface = Surface::dialog, .field = true, .barrierKeeps = true, .noDefault = true} << QVariant();
    }

    void returnAndEscape()
    {
        QFETCH(Form, form);
        QFETCH(QVariant, onReturn);
        // Each key gets its own window and form, because the first key may already have closed the
        // form.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            // Declared before the window, so it is destroyed after it. Time for the animations
            // moves only in the 400 ms steps below.
            test::ManualAnimationClock clock;
            QWidget window;
            window.resize(800, 600);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto outcome = std::make_shared<Outcome>();
            switch (form.surface) {
            case Surface::alert:
                // Started detached and not awaited, because the test has to go on and press keys
                // while the alert is open.
                startDetached(recordedAlert(showAlertDialog(&window, QStringLiteral("Title"), QStringLiteral("Body"),
                                                            form.actions),
                                            outcome));
                break;
            case Surface::dialog: {
                BarrierDialogOptions options;
                options.barrierDismissible = !form.barrierKeeps;
                startDetached(recorded(showBarrierDialog(&window, [form](BarrierDialog &dialog) {
                    return formPanel(dialog, form);
                }, options), outcome));
                break;
            }
            case Surface::sheet:
                startDetached(recorded(showModalBottomSheet(&window, [form](ModalSheet &sheet) {
                    return formPanel(sheet, form);
                }), outcome));
                break;
            }
            // Runs the opening to its end before any key is sent. For a form with neither field
            // the lookup below finds nothing, and the focus stays where the form put it.
            clock.advance(400ms);
            // The keys are where the user would type: in the field, else on the surface.
            if (auto *field = window.findChild<QWidget *>(QString::fromLatin1(form.field ? "NameField" : "NotesField")))
                field->setFocus();
            // The key goes to the window handle, which passes it to the focused widget, so
            // something in the window must hold the focus first.
            QTRY_VERIFY(window.focusWidget());
            QTest::keyClick(window.windowHandle(), key);
            clock.advance(400ms);
            if (key == Qt::Key_Escape) {
                QTRY_VERIFY2(outcome->closed, "Escape left it open");
                QCOMPARE(*outcome->closed, std::optional<QVariant>());
            } else if (onReturn.isValid()) {
                QTRY_VERIFY2(outcome->closed, "Return did nothing");
                QCOMPARE(*outcome->closed, std::optional<QVariant>(onReturn));
            } else {
                // Checked at once and not waited for: the clock has already moved on by 400 ms,
                // enough for a close to be recorded.
                QVERIFY(!outcome->closed);
            }
            // A tap beside a side panel leaves it open; beside any other, it closes it.
            if (key == Qt::Key_Return && !outcome->closed) {
                QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
                clock.advance(400ms);
                QCOMPARE(bool(outcome->closed), !form.barrierKeeps);
            }
            // Forms that withstood both Return and the tap are closed here, so the detached task
            // ends before the window is destroyed at the end of the pass.
            if (!outcome->closed) {
                QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
                clock.advance(400ms);
                QTRY_VERIFY(outcome->closed);
            }
        }
    }
};

LECTORIO_TEST(FormKeysTest)
#include "form_keys_test.moc"
