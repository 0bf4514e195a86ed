#pragma once

// One QString for each distinct text read many times over (the few book or
// translation ids of a large index file), so that every record holding it
// shares that string's data instead of owning a copy.

#include <QString>

#include <string>
#include <unordered_map>

namespace lectorio {

class SharedStrings final {
public:
    [[nodiscard]] const QString &operator()(const std::string &text)
    {
        auto found = _strings.find(text);
        if (found == _strings.end())
            found = _strings.emplace(text, QString::fromStdString(text)).first;
        return found->second;
    }

private:
    std::unordered_map<std::string, QString> _strings;
};

} // namespace lectorio
