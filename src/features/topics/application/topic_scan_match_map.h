#pragma once

// An insertion-ordered map from text keys: a value put under a known key
// replaces the old one in its place. Copies share their data until changed.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

template <typename T> class InsertionOrderedMap {
public:
    void put(const QString &key, T value)
    {
        if (!_values.contains(key))
            _keys.append(key);
        _values.insert(key, std::move(value));
    }
    void remove(const QString &key)
    {
        if (_values.remove(key) > 0)
            _keys.removeOne(key);
    }
    [[nodiscard]] bool contains(const QString &key) const { return _values.contains(key); }
    [[nodiscard]] const T *find(const QString &key) const
    {
        const auto it = _values.constFind(key);
        return it == _values.cend() ? nullptr : &*it;
    }
    [[nodiscard]] qsizetype size() const { return _keys.size(); }
    [[nodiscard]] bool isEmpty() const { return _keys.isEmpty(); }
    [[nodiscard]] const QStringList &keys() const { return _keys; }
    [[nodiscard]] QList<T> values() const
    {
        QList<T> out;
        out.reserve(_keys.size());
        for (const QString &key : _keys)
            out.append(_values.value(key));
        return out;
    }

    friend bool operator==(const InsertionOrderedMap &, const InsertionOrderedMap &) = default;

private:
    QStringList _keys;
    QHash<QString, T> _values;
};

} // namespace lectorio
