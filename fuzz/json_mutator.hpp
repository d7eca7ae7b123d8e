#pragma once

// A mutator that knows JSON: it changes one value of a parsed document (a number to one that
// breaks arithmetic, a string to another the document uses, an array shortened or grown, an
// object missing a key) and writes the document out again. Byte mutations rarely get past the
// parser; these reach the checks behind it.

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace aircup::fuzz {

// Numbers that break sizes, physics and casts: signs, zero, tiny, huge, the edges of the
// integer types a record may hold, and the edge of what a double holds.
inline constexpr double kInterestingNumbers[] = {
    0,     -0.0,       1,           -1,          0.5,         1e-3,        1e-30,
    12,    255,        256,         65536,       -32769,      1e6,         1e12,
    1e25,  1e300,      -1e300,      1.7e308,     -1.7e308,    2147483648., -2147483649.,
    4294967296., 9007199254740993., 18446744073709551616.};

class JsonMutation {
  public:
    explicit JsonMutation(unsigned seed) : rng_(seed) {}

    // Changes one value of `doc` in place.
    void apply(nlohmann::json& doc) {
        nodes_.clear();
        strings_.clear();
        numbers_.clear();
        collect(doc);
        nlohmann::json& node = *nodes_[pick(nodes_.size())];
        if (pick(16) == 0) return retype(node);
        switch (node.type()) {
            case nlohmann::json::value_t::number_integer:
            case nlohmann::json::value_t::number_unsigned:
            case nlohmann::json::value_t::number_float:
                return number(node);
            case nlohmann::json::value_t::string:
                return text(node);
            case nlohmann::json::value_t::array:
                return array(node);
            case nlohmann::json::value_t::object:
                return object(node);
            default:
                return retype(node);
        }
    }

  private:
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::size_t(rng_() % n); }

    void collect(nlohmann::json& j) {
        nodes_.push_back(&j);
        if (j.is_string()) strings_.push_back(j.get<std::string>());
        if (j.is_number()) numbers_.push_back(j);
        if (j.is_structured())
            for (auto& child : j)
                collect(child);
    }

    void number(nlohmann::json& n) {
        const double v = n.get<double>();
        switch (pick(6)) {
            case 0:
                n = kInterestingNumbers[pick(std::size(kInterestingNumbers))];
                return;
            case 1:
                n = v * std::pow(10.0, double(int(pick(61)) - 30));
                return;
            case 2:
                n = -v;
                return;
            case 3:
                n = v + double(int(pick(21)) - 10);
                return;
            case 4:
                if (!numbers_.empty()) n = numbers_[pick(numbers_.size())];
                return;
            default:
                // A whole number next to it, as an integer rather than a real.
                if (std::fabs(v) < 1e18) n = std::int64_t(v) + std::int64_t(pick(3)) - 1;
                return;
        }
    }

    void text(nlohmann::json& s) {
        std::string t = s.get<std::string>();
        switch (pick(5)) {
            case 0:
                if (!strings_.empty()) t = strings_[pick(strings_.size())];
                break;
            case 1:
                t.clear();
                break;
            case 2:
                if (!t.empty()) t[pick(t.size())] = char(pick(256));
                break;
            case 3:
                t += t;
                break;
            default:
                t.push_back(char(pick(256)));
                break;
        }
        s = t;
    }

    // A copy of any value of the document (it may hold the one it goes into).
    nlohmann::json anyValue() { return *nodes_[pick(nodes_.size())]; }

    void array(nlohmann::json& a) {
        if (a.empty()) return a.push_back(anyValue());
        switch (pick(5)) {
            case 0:
                a.erase(a.begin() + std::ptrdiff_t(pick(a.size())));
                return;
            case 1:
                a.push_back(nlohmann::json(a[pick(a.size())]));
                return;
            case 2:
                std::swap(a[pick(a.size())], a[pick(a.size())]);
                return;
            case 3:
                a.erase(a.begin() + std::ptrdiff_t(pick(a.size())), a.end());
                return;
            default:
                a.push_back(anyValue());
                return;
        }
    }

    void object(nlohmann::json& o) {
        if (o.empty()) return;
        auto it = o.begin();
        std::advance(it, std::ptrdiff_t(pick(o.size())));
        switch (pick(3)) {
            case 0:
                o.erase(it);
                return;
            case 1:
                it.value() = anyValue();
                return;
            default: {
                nlohmann::json copy = it.value();
                o[it.key() + "x"] = std::move(copy);
                return;
            }
        }
    }

    void retype(nlohmann::json& j) {
        switch (pick(5)) {
            case 0:
                j = nullptr;
                return;
            case 1:
                j = kInterestingNumbers[pick(std::size(kInterestingNumbers))];
                return;
            case 2:
                j = strings_.empty() ? std::string() : strings_[pick(strings_.size())];
                return;
            case 3:
                j = nlohmann::json::array();
                return;
            default:
                j = pick(2) == 0;
                return;
        }
    }

    std::mt19937_64 rng_;
    std::vector<nlohmann::json*> nodes_;
    std::vector<std::string> strings_;
    std::vector<nlohmann::json> numbers_;
};

// libFuzzer's custom mutator: a JSON document gets one to three structural changes; anything
// else, and one time in eight, gets libFuzzer's own byte mutations.
inline std::size_t mutateJson(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                              unsigned seed) {
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || seed % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    JsonMutation mutation(seed);
    for (unsigned i = 0, n = 1 + seed / 8 % 3; i < n; ++i)
        mutation.apply(doc);
    const std::string out = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace aircup::fuzz
