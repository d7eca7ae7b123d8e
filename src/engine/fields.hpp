#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.hpp"

// A saved record's fields are written down once, in a table of names and members, and the
// state dump, the snapshot and its loading all walk that one table. A key therefore cannot be
// written under one name and read under another, and a check on what may be loaded sits beside
// the field it guards.

namespace aircup {

// The numbers a field may be loaded with; any number unless the table narrows it. Every
// number of a container field (a list of timers, a table of scores) is held to it too.
struct Range {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    constexpr bool contains(double v) const { return v >= min && v <= max; }
};

// Spans for what many records hold: places, speeds and counts. Far beyond anything play
// reaches, yet small enough that no arithmetic on them overflows or loses its units.
inline constexpr Range kPlaces{-1e6, 1e6};       // units
inline constexpr Range kSpeeds{-1e5, 1e5};       // units (or degrees) per frame
inline constexpr Range kCounts{0, 1e12};         // frames, goals, matches, microseconds
inline constexpr Range kFraction{0, 1};          // an opacity
inline constexpr Range kFlagNumber{0, 1};        // a flag kept as a number
inline constexpr int kLongestTimer = 50 * 3600;  // frames: an hour

// A field that a loaded record does not satisfy: the load is refused.
class FieldRefused : public std::runtime_error {
  public:
    explicit FieldRefused(const char* field)
        : std::runtime_error(std::string(field) + " holds what the game never saves") {}
};

// A number of type T as a record holds it: a whole number within T's limits for an integer
// type, a number within its limits for a real one, else the load is refused. (Converting the
// JSON's 1e300 to an int, as a plain get<int>() does, is undefined behaviour, not an error.)
template <class T>
T loadNumber(const nlohmann::json& j, const char* field, Range range = {}) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (j.is_boolean()) throw FieldRefused(field);  // nlohmann would read it as 0 or 1
    if (!j.is_number()) return j.get<T>();          // nlohmann's own error for the wrong kind
    T v{};
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // The limits of a 64-bit type are no doubles; 2^bits bounds them exactly.
            constexpr int bits = std::numeric_limits<T>::digits;
            const double above = std::ldexp(1.0, bits);
            const double below = std::is_signed_v<T> ? -above : 0.0;
            if (d != std::trunc(d) || d < below || d >= above) throw FieldRefused(field);
            v = static_cast<T>(d);
        } else if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                throw FieldRefused(field);
            v = static_cast<T>(u);
        } else {
            const auto i = j.get<std::int64_t>();
            if (i < static_cast<std::int64_t>(std::numeric_limits<T>::lowest()) ||
                (i > 0 && static_cast<std::uint64_t>(i) >
                              static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                throw FieldRefused(field);
            v = static_cast<T>(i);
        }
    } else {
        const double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
            throw FieldRefused(field);
        v = static_cast<T>(d);
    }
    if (!range.contains(static_cast<double>(v))) throw FieldRefused(field);
    return v;
}

namespace detail {
enum class Shape { Other, Array, List, Table };
template <class T>
inline constexpr Shape kShape = Shape::Other;
template <class T, std::size_t N>
inline constexpr Shape kShape<std::array<T, N>> = Shape::Array;
template <class T>
inline constexpr Shape kShape<std::vector<T>> = Shape::List;
template <class T, class Less>
inline constexpr Shape kShape<std::map<std::string, T, Less>> = Shape::Table;
}  // namespace detail

// Reads any field's value: numbers, and containers of them, through loadNumber; everything else
// through the from_json found next to its type.
template <class T>
void loadValue(const nlohmann::json& j, T& v, const char* field, Range range = {}) {
    using detail::Shape;
    constexpr Shape shape = detail::kShape<T>;
    if constexpr (std::is_same_v<T, bool> || (shape == Shape::Other && !std::is_arithmetic_v<T>)) {
        j.get_to(v);
    } else if constexpr (std::is_arithmetic_v<T>) {
        v = loadNumber<T>(j, field, range);
    } else if constexpr (shape == Shape::Array) {
        if (!j.is_array()) j.get_to(v);  // nlohmann's own error for the wrong kind
        if (j.size() != v.size()) throw FieldRefused(field);
        for (std::size_t i = 0; i < v.size(); ++i)
            loadValue(j[i], v[i], field, range);
    } else if constexpr (shape == Shape::List) {
        if (!j.is_array()) j.get_to(v);
        T out(j.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            loadValue(j[i], out[i], field, range);
        v = std::move(out);
    } else {
        if (!j.is_object()) j.get_to(v);
        T out;
        for (const auto& [key, value] : j.items())
            loadValue(value, out[key], field, range);
        v = std::move(out);
    }
}

// How a field's value becomes JSON and back. The default is nlohmann's conversion (to_json and
// from_json found next to the type), with numbers checked; a field picks another form where
// the dump's names ask.
template <class T>
struct AsJson {
    static nlohmann::json write(const T& v) { return v; }
    static void read(const nlohmann::json& j, T& v, const char* field, Range range) {
        loadValue(j, v, field, range);
    }
};

// A flag kept as a bool and written as 1 or 0, as every flag of the game is.
struct AsFlag {
    static nlohmann::json write(bool v) { return v ? 1 : 0; }
    static void read(const nlohmann::json& j, bool& v) { v = loadNumber<double>(j, "flag") != 0; }
};

// One member of a record under its name. `name` is its key in the snapshot; `dumped` its key in
// the state dump, or null when the dump leaves it out.
template <class Record, class T, class Codec = AsJson<T>>
struct Field {
    const char* name;
    T Record::*member;
    const char* dumped = name;
    Range range{};                      // numbers only
    bool (*check)(const T&) = nullptr;  // anything else the value must satisfy

    constexpr Field savedOnly() const {
        Field f = *this;
        f.dumped = nullptr;
        return f;
    }
    constexpr Field dumpedAs(const char* key) const {
        Field f = *this;
        f.dumped = key;
        return f;
    }
    constexpr Field within(double min, double max) const { return within(Range{min, max}); }
    constexpr Field within(Range r) const {
        Field f = *this;
        f.range = r;
        return f;
    }
    constexpr Field checkedBy(bool (*valid)(const T&)) const {
        Field f = *this;
        f.check = valid;
        return f;
    }

    void dump(const Record& r, nlohmann::json& out) const {
        if (dumped) out[dumped] = Codec::write(r.*member);
    }
    void save(const Record& r, nlohmann::json& out) const { out[name] = Codec::write(r.*member); }
    void load(Record& r, const nlohmann::json& in) const {
        T value{};
        if constexpr (std::is_same_v<Codec, AsJson<T>>) {
            Codec::read(in.at(name), value, name, range);
        } else {
            Codec::read(in.at(name), value);
            if constexpr (std::is_arithmetic_v<T>)
                if (!range.contains(static_cast<double>(value))) throw FieldRefused(name);
        }
        if (check && !check(value)) throw FieldRefused(name);
        r.*member = std::move(value);
    }
};

template <class Record, class T>
constexpr Field<Record, T> field(const char* name, T Record::*member) {
    return {name, member};
}
template <class Record>
constexpr Field<Record, bool, AsFlag> flag(const char* name, bool Record::*member) {
    return {name, member};
}

// A value the record shows under a name of its own that never changes (a table's size); a
// snapshot holding another value is refused.
template <class T>
struct Constant {
    const char* name;
    T value;
    template <class Record>
    void dump(const Record&, nlohmann::json& out) const {
        out[name] = value;
    }
    template <class Record>
    void save(const Record&, nlohmann::json& out) const {
        out[name] = value;
    }
    template <class Record>
    void load(Record&, const nlohmann::json& in) const {
        if (in.at(name) != nlohmann::json(value)) throw FieldRefused(name);
    }
};
template <class T>
Constant(const char*, T) -> Constant<T>;

// The fields of a record that is a member of this one, written beside this one's own.
template <class Record, class Part, class Table>
struct Inlined {
    Part Record::*part;
    Table table;

    void dump(const Record& r, nlohmann::json& out) const { table.dump(r.*part, out); }
    void save(const Record& r, nlohmann::json& out) const { table.save(r.*part, out); }
    void load(Record& r, const nlohmann::json& in) const { table.load(r.*part, in); }
};
template <class Record, class Part, class Table>
constexpr Inlined<Record, Part, Table> inlined(Part Record::*part, Table table) {
    return {part, table};
}

// A value made from the record and read back into it by two functions of its own, for what is
// no single member (one part of a member, a table shaped by another member). `dumped` as in Field.
template <class Write, class Read>
struct Computed {
    const char* name;
    Write write;
    Read read;
    bool dumped = true;

    template <class Record>
    void dump(const Record& r, nlohmann::json& out) const {
        if (dumped) out[name] = write(r);
    }
    template <class Record>
    void save(const Record& r, nlohmann::json& out) const {
        out[name] = write(r);
    }
    template <class Record>
    void load(Record& r, const nlohmann::json& in) const {
        read(r, in.at(name));
    }
};
template <class Write, class Read>
constexpr Computed<Write, Read> computed(const char* name, Write write, Read read) {
    return {name, write, read};
}
template <class Write, class Read>
constexpr Computed<Write, Read> savedOnly(Computed<Write, Read> c) {
    c.dumped = false;
    return c;
}

// The fields of one record, in the order they are read back.
template <class Record, class... Entries>
class FieldTable {
  public:
    constexpr explicit FieldTable(Entries... entries) : entries_(entries...) {}

    // The fields the state dump shows, under their dump names.
    void dump(const Record& r, nlohmann::json& out) const {
        std::apply([&](const auto&... e) { (e.dump(r, out), ...); }, entries_);
    }
    // Every field, for the snapshot.
    void save(const Record& r, nlohmann::json& out) const {
        std::apply([&](const auto&... e) { (e.save(r, out), ...); }, entries_);
    }
    nlohmann::json save(const Record& r) const {
        nlohmann::json out = nlohmann::json::object();
        save(r, out);
        return out;
    }
    // Reads every field back from a snapshot; throws on a missing, mistyped or refused one.
    void load(Record& r, const nlohmann::json& in) const {
        std::apply([&](const auto&... e) { (e.load(r, in), ...); }, entries_);
    }

  private:
    std::tuple<Entries...> entries_;
};

template <class Record, class... Entries>
constexpr FieldTable<Record, Entries...> fieldTable(Entries... entries) {
    return FieldTable<Record, Entries...>(entries...);
}

// A rectangle whose every side lies within `kPlaces`.
inline bool placedRect(const Rect& r) {
    return kPlaces.contains(r.left) && kPlaces.contains(r.top) && kPlaces.contains(r.right) &&
           kPlaces.contains(r.bottom);
}

// The engine's small value types, as JSON arrays.
inline void to_json(nlohmann::json& j, const Vec2& v) {
    j = {v.x, v.y};
}
inline void from_json(const nlohmann::json& j, Vec2& v) {
    v = {loadNumber<double>(j.at(0), "point"), loadNumber<double>(j.at(1), "point")};
}
inline void to_json(nlohmann::json& j, const Rect& r) {
    j = {r.left, r.top, r.right, r.bottom};
}
inline void from_json(const nlohmann::json& j, Rect& r) {
    auto side = [&](std::size_t i) { return loadNumber<double>(j.at(i), "rectangle"); };
    r = {side(0), side(1), side(2), side(3)};
}
inline void to_json(nlohmann::json& j, const Color& c) {
    j = {c.r, c.g, c.b, c.a};
}
inline void from_json(const nlohmann::json& j, Color& c) {
    auto part = [&](std::size_t i) { return loadNumber<std::uint8_t>(j.at(i), "colour"); };
    c = {part(0), part(1), part(2), part(3)};
}

}  // namespace aircup
