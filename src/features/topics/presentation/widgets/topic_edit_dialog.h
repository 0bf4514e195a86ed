#pragma once

// "Edit Topic": rename, redescribe and recolour a topic, save the edit as a
// separate topic when the topic already has passages or a scan, or delete it.
// Completes with "deleted", "new:<id>" or nothing.

#include "models/study/topic.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace lectorio {

class BarrierDialog;
class BibleStudyStore;
class TopicColorRow;
class TopicScanResultsStore;

class TopicEditPanel final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRewrittenNote = QStringLiteral(
        "This looks like a different definition \u2014 'Save as a separate topic' keeps the original and its data intact.");
    static inline const QString kNameTip =
        QStringLiteral("Tip: give the separate topic a distinct name so the two are easy to tell apart.");
    static inline const QString kSaveAsNew = QStringLiteral("Save as a separate topic");
    static inline const QString kSaveFailed = QStringLiteral("Couldn't save the topic.");
    static inline const QString kDeleteFailed = QStringLiteral("Couldn't delete the topic.");

    TopicEditPanel(BarrierDialog &dialog, Topic topic, BibleStudyStore &study, TopicScanResultsStore &scans);

    [[nodiscard]] QLineEdit *nameField() const { return _name; }
    [[nodiscard]] QPlainTextEdit *descriptionField() const { return _description; }
    // The texts of the split-off block shown now (empty without one).
    [[nodiscard]] QStringList forkTexts() const;
    [[nodiscard]] QWidget *button(const QString &label) const;
    void setSelectedColor(const QString &colour);

    [[nodiscard]] bool topicHasData() const;
    [[nodiscard]] bool nameOrDescEdited() const;
    [[nodiscard]] bool definitionRewritten() const;
    [[nodiscard]] bool forkNameCollides() const;

private:
    void _onEdited();
    void _save();
    void _saveAsNew();
    void _delete();
    void _pickColor();
    static QCoro::Task<> _saveTask(QPointer<TopicEditPanel> self);
    static QCoro::Task<> _saveAsNewTask(QPointer<TopicEditPanel> self);
    static QCoro::Task<> _deleteTask(QPointer<TopicEditPanel> self);
    static QCoro::Task<> _pickColorTask(QPointer<TopicEditPanel> self);
    // A failed change leaves the dialog open and usable, and says so.
    static void _failed(QPointer<TopicEditPanel> self, const QString &message);

    QPointer<BarrierDialog> _dialog;
    Topic _topic;
    QPointer<BibleStudyStore> _study;
    QPointer<TopicScanResultsStore> _scans;
    QString _selectedColor;
    bool _busy = false;
    QLineEdit *_name;
    QPlainTextEdit *_description;
    TopicColorRow *_colorRow;
    QWidget *_fork = nullptr;
    QVBoxLayout *_forkHolder;
};

// "Delete "<name>"?"; true only when "Delete" was pressed.
QCoro::Task<bool> confirmDeleteTopic(QPointer<QWidget> context, QString name);

QCoro::Task<std::optional<QString>> showEditTopicDialog(QPointer<QWidget> context, Topic topic, BibleStudyStore &study,
                                                        TopicScanResultsStore &scans);

} // namespace lectorio
