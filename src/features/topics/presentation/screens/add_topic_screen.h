#pragma once

// "New Topic" on "/add-topic": a name, an optional description and a colour;
// "Save Topic" (or the check mark) adds the user topic and closes the screen;
// "Scan with AI" builds the topic from an AI scan instead.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPlainTextEdit;

namespace lectorio {

class BibleStudyStore;
class Router;
class TopicColorRow;
class TopicScanResultsStore;

class AddTopicScreen final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDefaultColor = QStringLiteral("#00D4AA");
    static inline const QString kNoName = QStringLiteral("Please enter a topic name");

    AddTopicScreen(Router &router, BibleStudyStore &study, TopicScanResultsStore &scans, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *nameField() const { return _name; }
    [[nodiscard]] QPlainTextEdit *descriptionField() const { return _description; }
    [[nodiscard]] QWidget *saveButton() const { return _saveButton; }
    [[nodiscard]] QWidget *closeButton() const { return _closeButton; }
    [[nodiscard]] QWidget *scanCard() const { return _scanCard; }
    [[nodiscard]] const QString &colour() const { return _colour; }
    void setColour(const QString &colour);

private:
    void _save();
    static QCoro::Task<> _saveTask(QPointer<AddTopicScreen> self);
    static QCoro::Task<> _showError(QPointer<AddTopicScreen> self);
    static QCoro::Task<> _scan(QPointer<AddTopicScreen> self);
    static QCoro::Task<> _pickColor(QPointer<AddTopicScreen> self);

    QPointer<Router> _router;
    QPointer<BibleStudyStore> _study;
    QPointer<TopicScanResultsStore> _scans;
    QString _colour = kDefaultColor;
    bool _saving = false;
    QLineEdit *_name;
    QPlainTextEdit *_description;
    TopicColorRow *_colorRow;
    QWidget *_saveButton;
    QWidget *_closeButton;
    QWidget *_scanCard;
};

} // namespace lectorio
