#pragma once

// JSON events read the way the finder's document reader reads a scalar: as
// taggedScalarText's text and lexiconFileInteger's count. Containers and
// keys are left to the reader of each table.

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace lectorio {

struct FinderScalar final {
    QString text;
    std::optional<int> integer;
};

class FinderJsonEvents : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return scalar({}); }
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t &) override;
    bool string(string_t &value) override { return scalar({QString::fromStdString(value), {}}); }
    bool binary(binary_t &) override { return scalar({}); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

protected:
    virtual bool scalar(const FinderScalar &value) = 0;
    // A container ends: the one being skipped, else the level being read.
    bool leaveContainer();

    // The level being read, and how deep inside a container it skips.
    int _depth = 0;
    int _skipping = 0;
};

} // namespace lectorio
