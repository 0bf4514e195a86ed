#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <type_traits>

namespace lectorio {

// What the home-screen widget shows; stored by name.
enum class WidgetContentType { votd, catechism };

[[nodiscard]] QString widgetContentTypeName(WidgetContentType type);
[[nodiscard]] std::optional<WidgetContentType> widgetContentTypeNamed(const QString &name);

// The home-screen widget settings of the current user, under per-user keys.
// Its catechism and confession choices are also the user's standing choice
// for reading paths and the devotional.
class WidgetPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit WidgetPreferencesStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Returns every field to its default, then reads the current user's keys
    // and notifies once; run again after a change of user, it shows nothing
    // of the previous user.
    QCoro::Task<> initialize();

    [[nodiscard]] bool widgetEnabled() const { return _values.widgetEnabled; }
    [[nodiscard]] WidgetContentType contentType() const { return _values.contentType; }
    [[nodiscard]] const QString &translationId() const { return _values.translationId; }
    [[nodiscard]] const QString &catechismSourceId() const { return _values.catechismSourceId; }
    [[nodiscard]] const QString &confessionSourceId() const { return _values.confessionSourceId; }
    [[nodiscard]] bool lordsDayDisplay() const { return _values.lordsDayDisplay; }

    QCoro::Task<> setEnabled(bool value);
    QCoro::Task<> setLordsDayDisplay(bool value);
    QCoro::Task<> setContentType(WidgetContentType type);
    QCoro::Task<> setTranslationId(QString id);
    QCoro::Task<> setCatechismSourceId(QString id);
    QCoro::Task<> setConfessionSourceId(QString id);

Q_SIGNALS:
    void changed();

private:
    // Every field with its default, so that a change of user starts from them.
    struct Values {
        bool widgetEnabled = false;
        WidgetContentType contentType = WidgetContentType::votd;
        QString translationId = QStringLiteral("kjv");
        QString catechismSourceId = QStringLiteral("westminster-shorter-catechism");
        QString confessionSourceId = QStringLiteral("westminster-confession");
        bool lordsDayDisplay = true;
    };

    // Stores a changed field under the user's key of base and notifies.
    template <class T> void _persist(const QString &base, std::type_identity_t<T> value, T Values::*field);

    bool _loaded = false;
    Values _values;
};

} // namespace lectorio
