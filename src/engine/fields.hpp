#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/geometry.hpp"

// A saved record's fields are written down once, in a table of names and members, and the
// state dump, the snapshot and its loading all walk that one table. A key therefore cannot be
// written under one name and read under another, and a check on what may be loaded sits beside
// the field it guards.

namespace aircup {

// The numbers a field may be loaded with; any number unless the table narrows it.
struct Range {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    constexpr bool contains(double v) const { return v >= min && v <= max; }
};

// A field that a loaded record does not satisfy: the load is refused.
class FieldRefused : public std::runtime_error {
  public:
    explicit FieldRefused(const char* field)
        : std::runtime_error(std::string(field) + " holds what the game never saves") {}
};

// How a field's value becomes JSON and back. The default is nlohmann's conversion (to_json and
// from_json found next to the type); a field picks another form where the dump's names ask.
template <class T>
struct AsJson {
    static nlohmann::json write(const T& v) { return v; }
    static void read(const nlohmann::json& j, T& v) { j.get_to(v); }
};

// A flag kept as a bool and written as 1 or 0, as every flag of the game is.
struct AsFlag {
    static nlohmann::json write(bool v) { return v ? 1 : 0; }
    static void read(const nlohmann::json& j, bool& v) { v = j.get<int>() != 0; }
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
    constexpr Field within(double min, double max) const {
        Field f = *this;
        f.range = {min, max};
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
        Codec::read(in.at(name), value);
        if constexpr (std::is_arithmetic_v<T>)
            if (!range.contains(static_cast<double>(value))) throw FieldRefused(name);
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

// The engine's small value types, as JSON arrays.
inline void to_json(nlohmann::json& j, const Vec2& v) {
    j = {v.x, v.y};
}
inline void from_json(const nlohmann::json& j, Vec2& v) {
    v = {j.at(0).get<double>(), j.at(1).get<double>()};
}
inline void to_json(nlohmann::json& j, const Rect& r) {
    j = {r.left, r.top, r.right, r.bottom};
}
inline void from_json(const nlohmann::json& j, Rect& r) {
    r = {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>(),
         j.at(3).get<double>()};
}
inline void to_json(nlohmann::json& j, const Color& c) {
    j = {c.r, c.g, c.b, c.a};
}
inline void from_json(const nlohmann::json& j, Color& c) {
    c = {j.at(0).get<std::uint8_t>(), j.at(1).get<std::uint8_t>(), j.at(2).get<std::uint8_t>(),
         j.at(3).get<std::uint8_t>()};
}

}  // namespace aircup
