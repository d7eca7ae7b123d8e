#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "tournament/catalogue.hpp"

namespace aircup {

// A nation's name as the tournament tables hold it. The name is the key everywhere; behind it
// sits the catalogue position, so that a table lookup during simulation is an array index
// instead of a string search. The empty name "" stands for "no nation yet" (an unknown bronze
// nation); a text that is no nation's name reads as "" too.
class TeamName {
  public:
    constexpr TeamName() = default;
    TeamName(std::string_view name);
    TeamName(const char* name) : TeamName(std::string_view(name)) {}
    TeamName(const std::string& name) : TeamName(std::string_view(name)) {}
    // The nation at catalogue position 0..31.
    static constexpr TeamName atCatalogue(int position) {
        TeamName t;
        t.position_ = static_cast<std::int8_t>(position);
        return t;
    }

    bool empty() const { return position_ < 0; }
    // Catalogue position 0..31, or -1 for "".
    int position() const { return position_; }
    std::string_view name() const { return empty() ? std::string_view() : nation().name; }
    operator std::string_view() const { return name(); }
    std::string str() const { return std::string(name()); }
    // The catalogue entry; only for a team that is not "".
    const Nation& nation() const { return kCatalogue[position_]; }

    friend constexpr bool operator==(TeamName, TeamName) = default;

  private:
    std::int8_t position_ = -1;
};

std::ostream& operator<<(std::ostream& out, TeamName team);

// A map from every nation name to a value. Looking up "" lands in a slot of its own, so a lookup
// never fails and never touches a real nation's value.
template <class T>
class NationMap {
  public:
    T& operator[](TeamName team) { return values_[slot(team)]; }
    const T& operator[](TeamName team) const { return values_[slot(team)]; }
    void fill(const T& value) { values_.fill(value); }

  private:
    static std::size_t slot(TeamName team) {
        return team.empty() ? kNations : static_cast<std::size_t>(team.position());
    }
    std::array<T, kNations + 1> values_{};
};

}  // namespace aircup
