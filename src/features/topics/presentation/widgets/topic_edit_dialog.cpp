/*
 * Lets a topic be edited, split off into a second topic or deleted, working on a copy of the topic
 * handed in when the panel opens. Typing reruns _onEdited, which decides from the stored data and
 * the field texts whether to offer the split-off. Save, split-off and delete each run as a
 * detached coroutine that holds a QPointer, since the panel may be destroyed while a store is
 * working. They share _busy, so that one change runs at a time; a failure clears it again in
 * _failed, while success closes the dialog.
 */
#include "features/topics/presentation/widgets/topic_edit_dialog.h"

#include "shared/widgets/sheets/modal_overlay.h"

#include "services/study/bible_study_store.h"
#include "features/topics/application/topic_definition_change.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/presentation/widgets/topic_color_dialog.h"
#include "features/topics/presentation/widgets/topic_form_parts.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/closed_with.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lectorio {

// The colour is initialised from _topic, not from the parameter, which has been moved from by
// then. This relies on _topic being declared before _selectedColor in the class.
TopicEditPanel::TopicEditPanel(BarrierDialog &dialog, Topic topic, BibleStudyStore &study, TopicScanResultsStore &scans)
    : _dialog(&dialog), _topic(std::move(topic)), _study(&study), _scans(&scans), _selectedColor(_topic.color)
{
    setObjectName(QStringLiteral("TopicEditDialog"));
    fillBackground(*this, AppColors::surface());
    auto *column = paddedColumn(this, QMargins(20, 20, 20, 12), 8);
    column->addWidget(new KitText(QStringLiteral("Edit Topic"), {.font = kitFont(18, 700), .wrap = false}));
    column->addSpacing(6);
    column->addWidget(topicFieldLabel(QStringLiteral("Name")));
    _name = topicNameField(_topic.name, QStringLiteral("Topic name"));
    column->addWidget(_name);
    column->addSpacing(4);
    column->addWidget(topicFieldLabel(QStringLiteral("Description")));
    _description = topicDescriptionField(_topic.description.value_or(QString()), QStringLiteral("Short description"));
    column->addWidget(_description);
    column->addSpacing(4);
    column->addWidget(topicFieldLabel(QStringLiteral("Color")));
    QPointer<TopicEditPanel> self(this);
    _colorRow = new TopicColorRow(_selectedColor, [self] {
        if (self)
            self->_pickColor();
    });
    column->addWidget(_colorRow);
    // An empty slot between the colour row and the buttons. _onEdited puts the split-off block
    // here, so the block can come and go without disturbing the order of the other rows.
    _forkHolder = flushColumn(nullptr);
    column->addLayout(_forkHolder);
    auto *actions = new QHBoxLayout;
    QPushButton *remove = topicTextButton(QStringLiteral("Delete"), kTopicDeleteRed, true);
    connect(remove, &QPushButton::clicked, this, &TopicEditPanel::_delete);
    actions->addWidget(remove);
    actions->addStretch(1);
    QPushButton *cancel = topicTextButton(QStringLiteral("Cancel"), AppColors::primary());
    connect(cancel, &QPushButton::clicked, this, [self] {
        if (self && self->_dialog)
            self->_dialog->close();
    });
    actions->addWidget(cancel);
    QPushButton *save = topicTextButton(QStringLiteral("Save"), AppColors::primary(), true);
    connect(save, &QPushButton::clicked, this, &TopicEditPanel::_save);
    markDefaultAction(save);
    actions->addWidget(save);
    column->addLayout(actions);
    connect(_name, &QLineEdit::textChanged, this, &TopicEditPanel::_onEdited);
    connect(_description, &QPlainTextEdit::textChanged, this, &TopicEditPanel::_onEdited);
    // Needs both fields and _forkHolder to exist. The fields still hold the topic's own texts, so
    // this first call shows no split-off block.
    _onEdited();
}

bool TopicEditPanel::topicHasData() const
{
    // A stored scan result or a single passage is enough. A store that has been destroyed counts
    // as holding nothing.
    return (_scans && _scans->resultFor(_topic.id)) || (_study && _study->getPassageCountForTopic(_topic.id) >= 1);
}

bool TopicEditPanel::nameOrDescEdited() const
{
    // Surrounding spaces do not count as an edit, and a missing description equals an empty one.
    // The colour is left out, so recolouring alone does not offer a split-off.
    return _name->text().trimmed() != _topic.name.trimmed()
           || _description->toPlainText().trimmed() != _topic.description.value_or(QString()).trimmed();
}

bool TopicEditPanel::definitionRewritten() const
{
    return definitionSubstantiallyChanged(_topic.description, _description->toPlainText());
}

// The comparison is exact apart from surrounding spaces: "Grace " collides with "Grace", but
// "grace" does not.
bool TopicEditPanel::forkNameCollides() const { return _name->text().trimmed() == _topic.name.trimmed(); }

QStringList TopicEditPanel::forkTexts() const
{
    QStringList texts;
    if (!_fork)
        return texts;
    // Walks the block's layout from top to bottom, so the notes come first and the button's text
    // last.
    QLayout *column = _fork->layout();
    for (int i = 0; i < column->count(); ++i) {
        QWidget *item = column->itemAt(i)->widget();
        if (const auto *text = qobject_cast<KitText *>(item))
            texts.append(text->text());
        else if (const auto *button = qobject_cast<QPushButton *>(item))
            texts.append(button->text());
    }
    return texts;
}

QWidget *TopicEditPanel::button(const QString &label) const
{
    // Relies on the object name that topicTextButton builds from the unconverted label. The result
    // is null when no such button exists, as for the split-off button while its block is hidden.
    return findChild<QPushButton *>(QStringLiteral("TopicButton:") + label);
}

void TopicEditPanel::setSelectedColor(const QString &colour)
{
    // The row shows the colour, but _selectedColor is what _saveTask and _saveAsNewTask store, so
    // both have to change together.
    _selectedColor = colour;
    _colorRow->setColour(colour);
}

// Builds the block anew on every change of the texts instead of updating it, since the notes
// depend on what is typed. Changing only the description of a topic with data shows the name tip,
// because the name still matches; a distinct name removes the tip but keeps the button.
void TopicEditPanel::_onEdited()
{
    QWidget *next = nullptr;
    if (topicHasData() && nameOrDescEdited()) {
        next = new QWidget;
        next->setObjectName(QStringLiteral("TopicForkBlock"));
        auto *column = paddedColumn(next, QMargins(0, 8, 0, 0), 6);
        if (definitionRewritten())
            column->addWidget(new KitText(kRewrittenNote, {.font = kitFont(12), .colour = &AppColors::textMuted}));
        if (forkNameCollides())
            column->addWidget(new KitText(kNameTip, {.font = kitFont(12), .colour = &AppColors::warning}));
        QPushButton *fork = topicTextButton(kSaveAsNew, AppColors::primary(), true);
        connect(fork, &QPushButton::clicked, this, &TopicEditPanel::_saveAsNew);
        column->addWidget(fork, 0, Qt::AlignLeft);
    }
    if (_fork)
        discardWidgetLater(_fork);
    // Also assigned when there is no new block, so that forkTexts and the next call do not reach
    // for the discarded one.
    _fork = next;
    if (next)
        _forkHolder->addWidget(next);
    // The block's arrival or removal changes the height the panel needs.
    if (_dialog)
        _dialog->relayout();
}

void TopicEditPanel::_save()
{
    // A blank name is refused silently. _busy is set before the coroutine starts, so a second
    // click, or one on the split-off button, is ignored while this save runs.
    if (_busy || _name->text().trimmed().isEmpty())
        return;
    _busy = true;
    startDetached(_saveTask(this));
}

QCoro::Task<> TopicEditPanel::_saveTask(QPointer<TopicEditPanel> self)
{
    bool saved = true;
    try {
        // The fields are read here, before the coroutine first suspends. After the co_await the
        // panel may be gone, so self is tested before each further use.
        QCoro::Task<> saving = self->_study->updateTopic(self->_topic.id, self->_name->text().trimmed(),
                                                         self->_selectedColor, self->_description->toPlainText().trimmed());
        co_await std::move(saving);
    } catch (const std::exception &error) {
        qWarning("Topic update failed: %s", error.what());
        saved = false;
    }
    if (!saved) {
        _failed(self, kSaveFailed);
        co_return;
    }
    if (self && self->_dialog)
        self->_dialog->close();
}

void TopicEditPanel::_failed(QPointer<TopicEditPanel> self, const QString &message)
{
    if (!self)
        return;
    // Without this reset every later save, split-off or delete would be ignored. The typed texts
    // stay in place for another attempt.
    self->_busy = false;
    startDetached(showSnackBar(self.data(), message));
}

void TopicEditPanel::_saveAsNew()
{
    if (_busy || _name->text().trimmed().isEmpty())
        return;
    _busy = true;
    startDetached(_saveAsNewTask(this));
}

// Adds a topic with the edited name, colour and description and makes no call that changes the
// original. Nothing else is copied over, neither passages nor scan results.
QCoro::Task<> TopicEditPanel::_saveAsNewTask(QPointer<TopicEditPanel> self)
{
    const QString description = self->_description->toPlainText().trimmed();
    std::optional<Topic> added;
    try {
        // An emptied description is stored as no description at all, whereas _saveTask passes the
        // empty string on.
        QCoro::Task<Topic> adding = self->_study->addTopic(self->_name->text().trimmed(), self->_selectedColor,
                                                           description.isEmpty() ? std::nullopt : std::optional(description));
        added = co_await std::move(adding);
    } catch (const std::exception &error) {
        qWarning("Topic split-off failed: %s", error.what());
    }
    if (!added) {
        _failed(self, kSaveFailed);
        co_return;
    }
    // The prefix lets the caller tell this result from "deleted" and carries the id: a topic with
    // id "t7" gives "new:t7".
    if (self && self->_dialog)
        self->_dialog->close(QStringLiteral("new:") + added->id);
}

void TopicEditPanel::_delete()
{
    // _busy is only tested here, not set, because the user may still decline. The name field is
    // not checked, so a topic can be deleted even when that field has been emptied.
    if (_busy)
        return;
    startDetached(_deleteTask(this));
}

QCoro::Task<> TopicEditPanel::_deleteTask(QPointer<TopicEditPanel> self)
{
    QCoro::Task<bool> asking = confirmDeleteTopic(self.data(), self->_topic.name);
    const bool confirmed = co_await std::move(asking);
    // Other actions may have started while the question was open, so _busy is tested again before
    // it is claimed.
    if (!confirmed || !self || self->_busy)
        co_return;
    self->_busy = true;
    // The id and the scan store are copied out of the panel, so the scan result can still be
    // removed if the panel disappears while the topic is being deleted.
    const QString id = self->_topic.id;
    QPointer<TopicScanResultsStore> scans = self->_scans;
    bool deleted = true;
    try {
        // The topic goes first: if its deletion throws, the scan result has not been touched.
        QCoro::Task<> deleting = self->_study->deleteTopic(id);
        co_await std::move(deleting);
        if (scans) {
            QCoro::Task<> removing = scans->removeForTopic(id);
            co_await std::move(removing);
        }
    } catch (const std::exception &error) {
        qWarning("Topic delete failed: %s", error.what());
        deleted = false;
    }
    if (!deleted) {
        _failed(self, kDeleteFailed);
        co_return;
    }
    if (self && self->_dialog)
        self->_dialog->close(QStringLiteral("deleted"));
}

void TopicEditPanel::_pickColor() { startDetached(_pickColorTask(this)); }

QCoro::Task<> TopicEditPanel::_pickColorTask(QPointer<TopicEditPanel> self)
{
    QCoro::Task<std::optional<QString>> picking = pickTopicColorHex(self.data(), self->_selectedColor);
    const std::optional<QString> picked = co_await std::move(picking);
    // Cancelling the picker gives no value and leaves the colour as it was. A picked colour
    // reaches the store only through a save or split-off.
    if (picked && self)
        self->setSelectedColor(*picked);
}

QCoro::Task<bool> confirmDeleteTopic(QPointer<QWidget> context, QString name)
{
    QCoro::Task<std::optional<int>> asking = showAlertDialog(
        std::move(context), QStringLiteral("Delete \"%1\"?").arg(name),
        QStringLiteral("This removes the topic from every passage, note, and verse note tagged with it. Letters and hymns "
                       "previously tagged with this topic remain in their catalogs but lose this tag."),
        {{QStringLiteral("Cancel")}, {QStringLiteral("Delete"), AlertAction::Tone::destructive}});
    const std::optional<int> chosen = co_await std::move(asking);
    // The answer is the index of the button in the list above, so Delete has to stay second. A
    // dialog dismissed without an answer gives an empty optional, which never equals 1.
    co_return chosen == 1;
}

// Save and Cancel both close without a value, so the result does not tell a caller whether the
// topic was updated.
QCoro::Task<std::optional<QString>> showEditTopicDialog(QPointer<QWidget> context, Topic topic, BibleStudyStore &study,
                                                        TopicScanResultsStore &scans)
{
    BarrierDialogOptions options;
    options.maxWidth = 460;
    QPointer<BibleStudyStore> studyGuard(&study);
    QPointer<TopicScanResultsStore> scansGuard(&scans);
    std::function<QWidget *(BarrierDialog &)> build = [topic, studyGuard, scansGuard](BarrierDialog &dialog) -> QWidget * {
        return new TopicEditPanel(dialog, topic, *studyGuard, *scansGuard);
    };
    co_return co_await closedWith<QString>(showBarrierDialog(std::move(context), std::move(build), options));
}

} // namespace lectorio
