#pragma once

#include "design/design_result.h"

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

// One number that changes when any number of a design changes in its last bit: FNV-1a over the
// bit patterns of every scalar, list and count the design carries, in a fixed order.
class DesignFingerprint {
public:
    explicit DesignFingerprint(const fractonix::DesignResult& r)
    {
        add({r.xD, r.xB_op, r.zF, r.F, r.q, r.Rmin, r.Rmin_feed_pinch, r.xpinch, r.ypinch,
             r.xtangent, r.ytangent, r.xint[0], r.xint[1], r.Eo, r.xB_check, r.xB, r.D, r.B, r.L,
             r.V, r.Lb, r.Vb, r.Dplate_max, r.Qc, r.Qr});
        add({static_cast<double>(r.Nequil), static_cast<double>(r.Na),
             static_cast<double>(r.FTray), r.valid ? 1.0 : 0.0});
        for (const std::vector<double>* list :
             {&r.xpe, &r.ype, &r.xp, &r.yp, &r.xT, &r.yT, &r.TT, &r.xpe_after, &r.ype_after,
              &r.Dplate, &r.Li, &r.Vi})
            add(*list);
    }

    std::uint64_t value() const { return hash_; }

private:
    void add(std::span<const double> values)
    {
        for (double v : values) {
            std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
            for (int byte = 0; byte < 8; ++byte, bits >>= 8) {
                hash_ ^= bits & 0xffu;
                hash_ *= 0x100000001b3u;
            }
        }
        add_length(values.size());
    }
    void add(std::initializer_list<double> values) { add(std::span(values.begin(), values.size())); }
    void add(const std::vector<double>& values) { add(std::span<const double>(values)); }
    void add_length(std::size_t n)
    {
        hash_ ^= n;
        hash_ *= 0x100000001b3u;
    }

    std::uint64_t hash_ = 0xcbf29ce484222325u;
};
