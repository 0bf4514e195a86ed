#pragma once

#include "models/study/personal_letter_ref.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The study topics the user tagged on letter sections, stored under the
// user's "personal_letter_topics_v1"; kept on this device only.
class PersonalLetterTopicsStore final : public QObject {
    Q_OBJECT
public:
    static inline const QString kKey = QStringLiteral("personal_letter_topics_v1");

    explicit PersonalLetterTopicsStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] const QList<PersonalLetterTopic> &records() const { return _records; }
    [[nodiscard]] bool has(const QString &letterId, const QString &sectionId, const QString &topicId) const;
    // The tagged topic ids of the section, in list order.
    [[nodiscard]] QStringList topicIdsForAnchor(const QString &letterId, const QString &sectionId) const;

    // Loads once (until reload), then notifies.
    QCoro::Task<> initialize();
    // Loads again from the current user's key.
    QCoro::Task<> reload();
    // Nothing when the tag exists.
    QCoro::Task<> add(QString letterId, QString sectionId, std::optional<QString> sectionLabel, QString topicId);
    // Nothing when there is no such tag.
    QCoro::Task<> remove(QString letterId, QString sectionId, QString topicId);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _persist();

    QList<PersonalLetterTopic> _records;
    bool _loaded = false;
};

} // namespace lectorio
