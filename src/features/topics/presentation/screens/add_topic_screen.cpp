/*
 * Builds the form for a new topic and runs its work as detached coroutines. Both save controls and
 * the Enter key in the name field end in _save, which checks the name and lets one save run at a
 * time; _saveTask then writes to the study store and closes the screen. A scan takes the typed
 * name and description, and on success swaps this screen for the saved topic's page. The
 * coroutines hold the screen through a QPointer, because it can be gone when a wait ends.
 */
#include "features/topics/presentation/screens/add_topic_screen.h"

#include "services/study/bible_study_store.h"
#include "features/topics/application/topic_locations.h"
#include "features/topics/presentation/widgets/scan/topic_ai_scan_card.h"
#include "features/topics/presentation/widgets/scan/topic_scan_sheet.h"
#include "features/topics/presentation/widgets/topic_color_dialog.h"
#include "features/topics/presentation/widgets/topic_form_parts.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kAddTopicMaxWidth = 640;

} // namespace

AddTopicScreen::AddTopicScreen(Router &router, BibleStudyStore &study, TopicScanResultsStore &scans, QWidget *parent)
    : QWidget(parent), _router(&router), _study(&study), _scans(&scans)
{
    setObjectName(QStringLiteral("AddTopicScreen"));
    fillBackground(*this, AppColors::scaffold());
    auto *layout = flushColumn(this, 0);
    QPointer<AddTopicScreen> self(this);
    auto *bar = paddedRow(nullptr, QMargins(12, 8, 12, 8), 8);
    _closeButton = new RoundIconButton(QStringLiteral("close"), 24, 44, QStringLiteral("Close"), true, [self] {
        if (self && self->_router)
            self->_router->pop();
    });
    bar->addWidget(_closeButton);
    bar->addWidget(new KitText(QStringLiteral("New Topic"), {.font = kitFont(24, 700), .wrap = false}), 1, Qt::AlignVCenter);
    bar->addWidget(new RoundIconButton(QStringLiteral("check"), 24, 44, QStringLiteral("Save"), true, [self] {
        if (self)
            self->_save();
    }));
    layout->addLayout(bar);

    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    layout->addWidget(scroll, 1);
    auto *page = new QWidget;
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(20, 8, 20, 32);
    auto *form = new QWidget;
    form->setMaximumWidth(kAddTopicMaxWidth);
    auto *column = flushColumn(form, 8);
    // The scan reads the fields when the card is tapped, so text typed beforehand goes into it.
    _scanCard = new TopicAiScanCard([self] {
        if (self)
            startDetached(_scan(self));
    });
    column->addWidget(_scanCard);
    column->addSpacing(16);
    column->addWidget(topicFieldLabel(QStringLiteral("Topic Name")));
    _name = topicNameField(QString(), QStringLiteral("e.g., Covenant"));
    column->addWidget(_name);
    column->addSpacing(10);
    column->addWidget(topicFieldLabel(QStringLiteral("Description (Optional)")));
    _description = topicDescriptionField(QString(), QStringLiteral("Short description..."));
    column->addWidget(_description);
    column->addSpacing(10);
    column->addWidget(topicFieldLabel(QStringLiteral("Color")));
    _colorRow = new TopicColorRow(_colour, [self] {
        if (self)
            startDetached(_pickColor(self));
    });
    column->addWidget(_colorRow);
    column->addSpacing(20);
    QPushButton *save = topicFilledButton(QStringLiteral("Save Topic"), 48);
    connect(save, &QPushButton::clicked, this, &AddTopicScreen::_save);
    connect(_name, &QLineEdit::returnPressed, this, &AddTopicScreen::_save);
    _saveButton = save;
    column->addWidget(save);
    column->addStretch(1);
    // The form takes the width up to its maximum and the two stretches share the rest: a page 1000
    // wide leaves 960 inside the margins, so the form gets 640 and each side 160.
    centre->addStretch(0);
    centre->addWidget(form, 1);
    centre->addStretch(0);
    scroll->setWidget(page);
    fitPageToViewportWidth(*scroll);
}

void AddTopicScreen::setColour(const QString &colour)
{
    // The save reads _colour and not the row, so both must change together.
    _colour = colour;
    _colorRow->setColour(colour);
}

void AddTopicScreen::_save()
{
    // A second click or Enter while a save is running would add the topic twice.
    if (_saving)
        return;
    // A name of spaces counts as empty, since the save trims it as well. _saving is still false
    // here, so the user can correct the name and try again.
    if (_name->text().trimmed().isEmpty()) {
        startDetached(_showError(this));
        return;
    }
    _saving = true;
    startDetached(_saveTask(this));
}

QCoro::Task<> AddTopicScreen::_saveTask(QPointer<AddTopicScreen> self)
{
    // The fields are read before the first wait, while the screen still exists. A blank
    // description is passed as no description, not as an empty string.
    const QString description = self->_description->toPlainText().trimmed();
    bool saved = true;
    try {
        QCoro::Task<Topic> adding = self->_study->addTopic(self->_name->text().trimmed(), self->_colour,
                                                           description.isEmpty() ? std::nullopt : std::optional(description));
        (void)co_await std::move(adding);
    } catch (const std::exception &error) {
        // The failure is only noted here, because co_await is not allowed inside a catch block and
        // the screen must be checked before it is touched.
        qWarning("Adding a topic failed: %s", error.what());
        saved = false;
    }
    if (!self)
        co_return;
    if (!saved) {
        // Cleared only on failure, so that the user can retry; after a success it stays set while
        // the screen closes.
        self->_saving = false;
        startDetached(showSnackBar(self.data(), QStringLiteral("Couldn't save the topic.")));
        co_return;
    }
    if (self->_router)
        self->_router->pop();
}

// Passes no existing topic to the scan, unlike the scan started from a topic's own page.
QCoro::Task<> AddTopicScreen::_scan(QPointer<AddTopicScreen> self)
{
    QCoro::Task<std::optional<QString>> scanning =
        runTopicAiScan(self.data(), self->_description->toPlainText().trimmed(), self->_name->text().trimmed(), std::nullopt,
                       *self->_study, *self->_scans);
    const std::optional<QString> savedInto = co_await std::move(scanning);
    // Without a returned topic id there is nothing to open, and the form stays as it was.
    if (!self || !savedInto || !self->_router)
        co_return;
    // Held apart from self, so that push() does not depend on this screen outliving pop().
    QPointer<Router> router = self->_router;
    router->pop();
    router->push(topicDetailLocation(*savedInto));
}

QCoro::Task<> AddTopicScreen::_showError(QPointer<AddTopicScreen> self)
{
    QCoro::Task<std::optional<int>> showing =
        showAlertDialog(self.data(), QStringLiteral("Error"), kNoName, {{QStringLiteral("Close")}});
    (void)co_await std::move(showing);
}

QCoro::Task<> AddTopicScreen::_pickColor(QPointer<AddTopicScreen> self)
{
    QCoro::Task<std::optional<QString>> picking = pickTopicColorHex(self.data(), self->_colour);
    const std::optional<QString> picked = co_await std::move(picking);
    // No colour returned from the picker leaves the present one in place.
    if (picked && self)
        self->setColour(*picked);
}

} // namespace lectorio
