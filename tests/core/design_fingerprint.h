#pragma once

#include "design/design_result.h"
#include "numeric/number_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

// Every number a design carries, by name, in a fixed order: the scalars, the counts, then each
// per-stage list. A field of one group hashes together with its group, so that the
// fingerprint below stays the one the pinned designs were recorded with.
struct DesignField {
    std::string name;
    std::vector<double> values; // one for a scalar
    int group;                  // fields of one group are hashed as one run of numbers
};

inline std::vector<DesignField> design_fields(const fractonix::DesignResult& r)
{
    std::vector<DesignField> fields;
    const auto scalars = {std::pair<const char*, double>{"xD", r.xD}, {"xB_op", r.xB_op},
                          {"zF", r.zF}, {"F", r.F}, {"q", r.q}, {"Rmin", r.Rmin},
                          {"Rmin_feed_pinch", r.Rmin_feed_pinch}, {"xpinch", r.xpinch},
                          {"ypinch", r.ypinch}, {"xtangent", r.xtangent},
                          {"ytangent", r.ytangent}, {"xint[0]", r.xint[0]},
                          {"xint[1]", r.xint[1]}, {"Eo", r.Eo}, {"xB_check", r.xB_check},
                          {"xB", r.xB}, {"D", r.D}, {"B", r.B}, {"L", r.L}, {"V", r.V},
                          {"Lb", r.Lb}, {"Vb", r.Vb}, {"Dplate_max", r.Dplate_max},
                          {"Qc", r.Qc}, {"Qr", r.Qr}};
    for (const auto& [name, v] : scalars) fields.push_back({name, {v}, 0});
    const auto counts = {std::pair<const char*, double>{"Nequil", r.Nequil}, {"Na", r.Na},
                         {"FTray", r.FTray}, {"valid", r.valid ? 1.0 : 0.0}};
    for (const auto& [name, v] : counts) fields.push_back({name, {v}, 1});
    int group = 2;
    for (const auto& [name, list] :
         {std::pair<const char*, const std::vector<double>*>{"xpe", &r.xpe}, {"ype", &r.ype},
          {"xp", &r.xp}, {"yp", &r.yp}, {"xT", &r.xT}, {"yT", &r.yT}, {"TT", &r.TT},
          {"xpe_after", &r.xpe_after}, {"ype_after", &r.ype_after}, {"Dplate", &r.Dplate},
          {"Li", &r.Li}, {"Vi", &r.Vi}})
        fields.push_back({name, *list, group++});
    return fields;
}

// One number that changes when any number of a design changes in its last bit: FNV-1a over the
// bit patterns of every field, each group followed by its length.
inline std::uint64_t fingerprint(const std::vector<DesignField>& fields)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    const auto mix = [&hash](std::uint64_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3u;
    };
    for (std::size_t i = 0; i < fields.size();) {
        std::size_t length = 0;
        const int group = fields[i].group;
        for (; i < fields.size() && fields[i].group == group; ++i) {
            for (double v : fields[i].values) {
                std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
                for (int byte = 0; byte < 8; ++byte, bits >>= 8) mix(bits & 0xffu);
            }
            length += fields[i].values.size();
        }
        mix(length);
    }
    return hash;
}

class DesignFingerprint {
public:
    explicit DesignFingerprint(const fractonix::DesignResult& r) : hash_(fingerprint(design_fields(r))) {}
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_;
};

// A value as text that reads back to the same bits: the shortest round-trip decimal, and a NaN
// by its bit pattern, since a NaN's sign and payload would otherwise be lost.
inline std::string exact_text(double v)
{
    if (!std::isnan(v)) return fractonix::numeric::format_shortest(v);
    char text[40];
    std::snprintf(text, sizeof text, "nan:%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return text;
}

inline double exact_value(const std::string& text)
{
    if (text.starts_with("nan:"))
        return std::bit_cast<double>(static_cast<std::uint64_t>(std::strtoull(text.c_str() + 4, nullptr, 16)));
    return std::strtod(text.c_str(), nullptr);
}

// One line per field: its name, then its values.
inline void write_fields(std::ostream& out, const std::vector<DesignField>& fields)
{
    for (const DesignField& f : fields) {
        out << f.name;
        for (double v : f.values) out << ' ' << exact_text(v);
        out << '\n';
    }
}

// The recorded values of `layout`'s fields, read by name; a field the record lacks is empty.
inline std::vector<DesignField> read_fields(std::istream& in, std::vector<DesignField> layout)
{
    std::map<std::string, std::vector<double>> recorded;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        std::string name, word;
        words >> name;
        std::vector<double>& values = recorded[name];
        while (words >> word) values.push_back(exact_value(word));
    }
    for (DesignField& f : layout) f.values = recorded[f.name];
    return layout;
}

// The first field of `actual` whose bits differ from `expected`, named with both values
// ("xT[3]: expected 0.57, got 0.58", "xp: expected 49 values, got 51"); nothing when all agree.
inline std::optional<std::string> first_difference(const std::vector<DesignField>& expected,
                                                   const std::vector<DesignField>& actual)
{
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        const DesignField& e = expected[i];
        const DesignField& a = actual[i];
        const bool scalar = e.group < 2;
        for (std::size_t k = 0; k < e.values.size() && k < a.values.size(); ++k) {
            if (std::bit_cast<std::uint64_t>(e.values[k]) != std::bit_cast<std::uint64_t>(a.values[k]))
                return (scalar ? e.name : e.name + "[" + std::to_string(k) + "]") +
                       ": expected " + exact_text(e.values[k]) + ", got " + exact_text(a.values[k]);
        }
        if (e.values.size() != a.values.size())
            return e.name + ": expected " + std::to_string(e.values.size()) + " values, got " +
                   std::to_string(a.values.size());
    }
    return std::nullopt;
}
